#pragma once
// A label showing the windows' HTML dialect (see HtmlMarkup.h); a click on a link
// raises anchorClicked with the link's anchor.

#include <QStringList>
#include <QTextDocument>
#include <QWidget>

namespace zer {

class HtmlLabel : public QWidget {
  Q_OBJECT
 public:
  explicit HtmlLabel(QWidget* parent = nullptr);

  // The markup as lines; shown one line under the other.
  const QStringList& lines() const { return lines_; }
  Q_INVOKABLE QStringList markupLines() const { return lines_; }
  QString text() const { return lines_.join(QLatin1Char('\n')); }
  void setText(const QString& markup);  // one line (breaks inside it stay)
  void clear();
  void addLine(const QString& markup);

  void setTextColor(const QColor& color);
  void setAlignment(Qt::Alignment alignment);

  // The anchor of the link under a point of the widget, empty when none.
  QString anchorAt(const QPoint& pos) const;
  // The rich text as laid out (for tests of what is drawn).
  Q_INVOKABLE QString plainText() const { return doc_.toPlainText(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }

 signals:
  void anchorClicked(const QString& anchor);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();

  QStringList lines_;
  QTextDocument doc_;
  QColor color_;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  QString pressedAnchor_;
};

}  // namespace zer
