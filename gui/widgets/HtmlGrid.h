#pragma once
// A string grid whose cells hold the windows' HTML dialect (see HtmlMarkup.h).
// Cells are addressed column first, as the windows describe them; the first
// fixedRows() rows are the header. A click on a link in a cell raises
// anchorClicked(column, row, anchor).

#include <QList>
#include <QPixmap>
#include <QTableWidget>

namespace zer {

class HtmlGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit HtmlGrid(QWidget* parent = nullptr);

  Q_INVOKABLE int fixedRows() const { return fixedRows_; }
  void setFixedRows(int count);

  Q_INVOKABLE QString cells(int col, int row) const;
  void setCells(int col, int row, const QString& markup);
  void clearCell(int col, int row);  // text and pictures
  void clearRows(int firstRow, int lastRow);

  void setCellAlignment(int col, int row, Qt::Alignment alignment);
  Qt::Alignment cellAlignment(int col, int row) const;
  void setCellColor(int col, int row, const QColor& color);
  void setRowColor(int row, const QColor& color);
  QColor cellColor(int col, int row) const;

  // Pictures drawn from the left of the cell, before its text.
  void addCellPicture(int col, int row, const QPixmap& picture);
  int cellPictureCount(int col, int row) const;

  void mergeCells(int col, int row, int colSpan, int rowSpan);
  void unmergeAll() { clearSpans(); }

  // The anchor of the link under a point of the viewport, empty when none.
  QString anchorAt(const QPoint& viewportPos, int* col = nullptr, int* row = nullptr) const;

 signals:
  void anchorClicked(int col, int row, const QString& anchor);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QTableWidgetItem* itemFor(int col, int row);
  int fixedRows_ = 0;
};

}  // namespace zer
