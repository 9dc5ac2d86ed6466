/*
 * Shows markup lines as Qt rich text drawn from one QTextDocument. Each setter stores its value
 * and calls rebuild, which converts every line with MarkupToRichText, wraps them in one aligned,
 * coloured div and lays the document out again. Painting and link lookup both read that document,
 * so a click is reported only when the press and the release find the same anchor.
 */
#include "gui/widgets/HtmlLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>

#include "gui/widgets/HtmlMarkup.h"

namespace zer {

HtmlLabel::HtmlLabel(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  doc_.setDocumentMargin(0);
  rebuild();
}

void HtmlLabel::setText(const QString& markup) {
  lines_ = QStringList{markup};
  rebuild();
}

void HtmlLabel::clear() {
  lines_.clear();
  rebuild();
}

void HtmlLabel::addLine(const QString& markup) {
  lines_.append(markup);
  rebuild();
}

void HtmlLabel::setTextColor(const QColor& color) {
  color_ = color;
  rebuild();
}

void HtmlLabel::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  rebuild();
}

// The document's default font is refreshed here, which is why a font change rebuilds.
void HtmlLabel::rebuild() {
  doc_.setDefaultFont(font());
  QStringList rich;
  rich.reserve(lines_.size());
  for (const QString& line : lines_) rich.append(MarkupToRichText(line));
  QString style;
  if (color_.isValid()) style = QStringLiteral("color:%1;").arg(color_.name());
  // AlignHCenter is tested first, so AlignCenter gives "center"; justify and left both give
  // "left".
  const char* align = (alignment_ & Qt::AlignHCenter) ? "center"
                      : (alignment_ & Qt::AlignRight) ? "right"
                                                      : "left";
  doc_.setHtml(QStringLiteral("<div align=\"%1\" style=\"%2\">%3</div>")
                   .arg(QLatin1String(align), style, rich.join(QStringLiteral("<br>"))));
  // Before the widget has a width, -1 lets the text take its natural width instead of wrapping at
  // zero.
  doc_.setTextWidth(width() > 0 ? width() : -1);
  updateGeometry();
  update();
}

QString HtmlLabel::anchorAt(const QPoint& pos) const {
  return doc_.documentLayout()->anchorAt(pos);
}

// A copy of the content with no text width, so the hint is the unwrapped size rather than the size
// at the current width.
QSize HtmlLabel::sizeHint() const {
  QTextDocument probe;
  probe.setDefaultFont(font());
  probe.setDocumentMargin(0);
  probe.setHtml(doc_.toHtml());
  return probe.size().toSize();
}

void HtmlLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = palette();
  if (color_.isValid()) context.palette.setColor(QPalette::Text, color_);
  doc_.documentLayout()->draw(&painter, context);
}

void HtmlLabel::resizeEvent(QResizeEvent*) {
  doc_.setTextWidth(width());
}

void HtmlLabel::mouseMoveEvent(QMouseEvent* event) {
  setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor
                                                            : Qt::PointingHandCursor);
}

void HtmlLabel::mousePressEvent(QMouseEvent* event) {
  pressedAnchor_ =
      event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
}

// Only the left button over the same non-empty anchor the press found counts; a press on one link
// and a release on another raise nothing.
void HtmlLabel::mouseReleaseEvent(QMouseEvent* event) {
  const QString anchor = anchorAt(event->position().toPoint());
  const bool click =
      event->button() == Qt::LeftButton && !anchor.isEmpty() && anchor == pressedAnchor_;
  pressedAnchor_.clear();
  if (click) emit anchorClicked(anchor);
}

void HtmlLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) rebuild();
  QWidget::changeEvent(event);
}

}  // namespace zer
