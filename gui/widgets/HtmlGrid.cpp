/*
 * A read-only table whose cells hold markup, converted by MarkupToRichText and drawn as rich text
 * by a custom delegate, with an optional run of pictures drawn left of the text. Cells are
 * addressed column first, unlike Qt's row-first calls, and items are created on first write. The
 * delegate's layout is recomputed on each paint and reused by anchorAt, so hovering and clicks
 * find the same links the user sees; a left click on one emits anchorClicked. The first fixedRows
 * rows are painted in the button colour and never highlighted.
 */
#include "gui/widgets/HtmlGrid.h"

#include <QAbstractTextDocumentLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>

#include "gui/widgets/HtmlMarkup.h"

namespace zer {
namespace {

// Markup and pictures live in custom item roles; DisplayRole holds only the plain text derived
// from the markup.
constexpr int kMarkupRole = Qt::UserRole + 1;
constexpr int kPicturesRole = Qt::UserRole + 2;
constexpr int kPadding = 2;

QList<QPixmap> PicturesOf(const QModelIndex& index) {
  return index.data(kPicturesRole).value<QList<QPixmap>>();
}

// The cell's text area (after its pictures) and its laid-out document.
void LayoutCell(const QModelIndex& index, const QRect& cellRect, const QFont& font,
                QTextDocument& doc, QRect& textRect) {
  int left = cellRect.left() + kPadding;
  // The text starts after the padding and every picture. For example, a cell at x 10 with two
  // 16-pixel pictures puts its text at x 44.
  for (const QPixmap& picture : PicturesOf(index)) left += picture.width();
  textRect = QRect(QPoint(left, cellRect.top()), cellRect.bottomRight());
  doc.setDefaultFont(font);
  doc.setDocumentMargin(0);
  const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
  // The horizontal alignment becomes the align attribute of a wrapping div. Centre wins over
  // right, and anything else is left.
  const char* align = (alignment & Qt::AlignHCenter) ? "center"
                      : (alignment & Qt::AlignRight) ? "right"
                                                     : "left";
  doc.setHtml(QStringLiteral("<div align=\"%1\">%2</div>")
                  .arg(QLatin1String(align), MarkupToRichText(index.data(kMarkupRole).toString())));
  // The width is the text area minus the padding, never negative, so narrow cells still lay out.
  doc.setTextWidth(std::max(0, textRect.width() - kPadding));
  const int spare = textRect.height() - static_cast<int>(doc.size().height());
  // Vertical placement uses the room left below the text. A 30-pixel cell with an 18-pixel
  // document has 12 spare, so centred text moves down 6 and bottom-aligned text moves down 12;
  // top-aligned or overflowing text stays at the top.
  if (spare > 0 && !(alignment & Qt::AlignTop))
    textRect.setTop(textRect.top() + ((alignment & Qt::AlignBottom) ? spare : spare / 2));
}

class MarkupDelegate : public QStyledItemDelegate {
 public:
  explicit MarkupDelegate(HtmlGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    painter->save();
    const QVariant background = index.data(Qt::BackgroundRole);
    // Fixed rows always take the button colour and ignore any cell colour; other rows use their
    // own background when one is set.
    if (index.row() < grid_->fixedRows())
      painter->fillRect(option.rect, option.palette.button());
    else if (background.isValid())
      painter->fillRect(option.rect, background.value<QBrush>());
    // A translucent highlight keeps the cell's colour visible under a selection.
    if ((option.state & QStyle::State_Selected) && index.row() >= grid_->fixedRows()) {
      QColor highlight = option.palette.highlight().color();
      highlight.setAlpha(60);
      painter->fillRect(option.rect, highlight);
    }
    int x = option.rect.left() + kPadding;
    for (const QPixmap& picture : PicturesOf(index)) {
      painter->drawPixmap(x, option.rect.top() + (option.rect.height() - picture.height()) / 2,
                          picture);
      x += picture.width();
    }
    QTextDocument doc;
    QRect textRect;
    LayoutCell(index, option.rect, option.font, doc, textRect);
    painter->setClipRect(option.rect);
    painter->translate(textRect.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = option.palette;
    doc.documentLayout()->draw(painter, context);
    painter->restore();
  }

 private:
  HtmlGrid* grid_;
};

}  // namespace

HtmlGrid::HtmlGrid(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new MarkupDelegate(this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setEditTriggers(NoEditTriggers);
  setMouseTracking(true);
  setWordWrap(true);
}

void HtmlGrid::setFixedRows(int count) {
  fixedRows_ = count;
  viewport()->update();
}

QTableWidgetItem* HtmlGrid::itemFor(int col, int row) {
  QTableWidgetItem* it = item(row, col);
  // New items are selectable but not editable and start left-aligned and vertically centred. This
  // matches what cellAlignment reports for cells without an item.
  if (!it) {
    it = new QTableWidgetItem;
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    it->setData(Qt::TextAlignmentRole, int(Qt::AlignLeft | Qt::AlignVCenter));
    setItem(row, col, it);
  }
  return it;
}

QString HtmlGrid::cells(int col, int row) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->data(kMarkupRole).toString() : QString();
}

void HtmlGrid::setCells(int col, int row, const QString& markup) {
  if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
  QTableWidgetItem* it = itemFor(col, row);
  it->setData(kMarkupRole, markup);
  // The plain form serves sorting, search and accessibility.
  QTextDocument doc;
  doc.setHtml(MarkupToRichText(markup));
  it->setData(Qt::DisplayRole, doc.toPlainText());
}

void HtmlGrid::clearCell(int col, int row) {
  // Empties the text and pictures but keeps the item, so its colour and alignment stay. Cells
  // without an item are left alone.
  if (QTableWidgetItem* it = item(row, col)) {
    it->setData(kMarkupRole, QString());
    it->setData(Qt::DisplayRole, QString());
    it->setData(kPicturesRole, QVariant());
  }
}

void HtmlGrid::clearRows(int firstRow, int lastRow) {
  // Bounds are clamped to the grid, so a range past either end clears only the rows that exist.
  for (int row = std::max(firstRow, 0); row <= lastRow && row < rowCount(); ++row)
    for (int col = 0; col < columnCount(); ++col) clearCell(col, row);
}

void HtmlGrid::setCellAlignment(int col, int row, Qt::Alignment alignment) {
  if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
  // A purely horizontal value gains vertical centring; for example, AlignRight is stored as
  // AlignRight | AlignVCenter.
  if (!(alignment & Qt::AlignVertical_Mask)) alignment |= Qt::AlignVCenter;
  itemFor(col, row)->setData(Qt::TextAlignmentRole, int(alignment));
}

Qt::Alignment HtmlGrid::cellAlignment(int col, int row) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? Qt::Alignment(it->data(Qt::TextAlignmentRole).toInt())
            : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void HtmlGrid::setCellColor(int col, int row, const QColor& color) {
  if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
  itemFor(col, row)->setBackground(color);
}

void HtmlGrid::setRowColor(int row, const QColor& color) {
  for (int col = 0; col < columnCount(); ++col) setCellColor(col, row, color);
}

QColor HtmlGrid::cellColor(int col, int row) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->background().color() : QColor();
}

void HtmlGrid::addCellPicture(int col, int row, const QPixmap& picture) {
  if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
  QTableWidgetItem* it = itemFor(col, row);
  QList<QPixmap> pictures = it->data(kPicturesRole).value<QList<QPixmap>>();
  pictures.append(picture);
  it->setData(kPicturesRole, QVariant::fromValue(pictures));
}

int HtmlGrid::cellPictureCount(int col, int row) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? static_cast<int>(it->data(kPicturesRole).value<QList<QPixmap>>().size()) : 0;
}

void HtmlGrid::mergeCells(int col, int row, int colSpan, int rowSpan) {
  // Turns the column-first arguments into Qt's row-first order.
  setSpan(row, col, rowSpan, colSpan);
}

QString HtmlGrid::anchorAt(const QPoint& viewportPos, int* col, int* row) const {
  const QModelIndex index = indexAt(viewportPos);
  // Outside any cell there is no anchor, and col and row are left unchanged.
  if (!index.isValid()) return {};
  if (col) *col = index.column();
  if (row) *row = index.row();
  QTextDocument doc;
  QRect textRect;
  LayoutCell(index, visualRect(index), font(), doc, textRect);
  // Moves the hit point into the document's coordinates, whose origin is the text area's top left
  // as placed by LayoutCell.
  return doc.documentLayout()->anchorAt(viewportPos - textRect.topLeft());
}

void HtmlGrid::mouseMoveEvent(QMouseEvent* event) {
  viewport()->setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor
                                                                        : Qt::PointingHandCursor);
  QTableWidget::mouseMoveEvent(event);
}

void HtmlGrid::mouseReleaseEvent(QMouseEvent* event) {
  // The base class handles selection first; after that, only a left-button release over a link
  // emits anchorClicked.
  QTableWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  int col = -1, row = -1;
  const QString anchor = anchorAt(event->position().toPoint(), &col, &row);
  if (!anchor.isEmpty()) emit anchorClicked(col, row, anchor);
}

}  // namespace zer
