#pragma once
// The page navigator under a paged grid: a row of page links in a label it puts
// on the owner's panel; the owner fills its grid when OnPageChange fires.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace zer {

class HtmlLabel;

// The label text for the current page (0-based) of pageCount pages.
QString PageLinksText(int pageIndex, int pageCount);
// The 0-based page an anchor of that text leads to.
int PageOfAnchor(const QString& anchor, int pageCount);

class TPageSwap : public QObject {
  Q_OBJECT
 public:
  TPageSwap(int left, QWidget* panel, int pageSize, int itemCount, int top);
  ~TPageSwap() override;

  std::function<void(TPageSwap& sender)> OnPageChange;

  HtmlLabel* PageLabel() const { return pageLabel_; }
  int PageCount() const { return pageCount_; }
  int PageSize() const { return pageSize_; }
  int ItemCount() const { return itemCount_; }
  int PageIndex() const { return pageIndex_; }

  void GoToPage(int index);

 private:
  void AnchorClicked(const QString& anchor);
  void Draw();
  void Changed();

  QPointer<HtmlLabel> pageLabel_;  // the panel may free it first
  int pageCount_ = 0;
  int pageSize_ = 0;
  int itemCount_ = 0;
  int pageIndex_ = 0;
};

}  // namespace zer
