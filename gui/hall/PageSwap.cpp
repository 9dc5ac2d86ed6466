/*
 * Draws the page links of a paged grid and turns a clicked link back into a page. PageLinksText
 * and PageOfAnchor are free functions over 0-based page indexes. TPageSwap holds the count, the
 * size and the current index, redraws its label on each change and then calls OnPageChange so the
 * owner can fill its grid.
 */
#include "gui/hall/PageSwap.h"

#include "core/common/velFunctions.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/HtmlMarkup.h"

namespace zer {
namespace {

constexpr int kLongFormFrom = 11;  // more pages than this: the short form with "..."

QString PlainLink(int page) {
  return QStringLiteral("<A href=\"%1\">%2</A>  ").arg(page).arg(page);
}

QString CurrentLink(int page) {
  return QStringLiteral("<A href=\"%1\"><FONT color=\"#FF0000\">%2</Font></A>  ")
      .arg(page)
      .arg(page);
}

}  // namespace

// With up to 11 pages, every page gets a link. Past that, the text shows the first page, the last
// page and a window around the current one. For example, index 9 of 30 pages gives 1 ... 5 6 7 8
// 9, then 10 in red, then 11 to 15 ... 30.
QString PageLinksText(int pageIndex, int pageCount) {
  QString text;
  if (pageCount <= kLongFormFrom) {
    for (int k = 1; k <= pageCount; ++k) text += k == pageIndex + 1 ? CurrentLink(k) : PlainLink(k);
    return text + QStringLiteral(" 共 %1 页").arg(pageCount);
  }
  // The first link's anchor is 0 and the last link's is -1; PageOfAnchor maps these to the first
  // and last page.
  text = QStringLiteral("<A href=\"0\">1</A>  ... ");
  for (int k = std::max(pageIndex - 4, 1); k <= pageIndex; ++k) text += PlainLink(k);
  text += CurrentLink(pageIndex + 1);
  for (int k = pageIndex + 2; k <= std::min(pageIndex + 6, pageCount); ++k) text += PlainLink(k);
  return text + QStringLiteral("... <A href=\"-1\">%1</A> 共 %2 页").arg(pageCount).arg(pageCount);
}

int PageOfAnchor(const QString& anchor, int pageCount) {
  // An anchor that is not a number becomes 0 and so leads to the first page.
  const int n = StrToIntDef(anchor.toStdString(), 0);
  if (n == 0) return 0;
  if (n == -1) return pageCount - 1;
  return n - 1;
}

// The page count rounds up: 120 items at 50 a page give (120+49)/50 = 3 pages. A page size of zero
// or less gives 0 pages.
TPageSwap::TPageSwap(int left, QWidget* panel, int pageSize, int itemCount, int top)
    : pageLabel_(new HtmlLabel(panel)),
      pageCount_(pageSize > 0 ? (itemCount + pageSize - 1) / pageSize : 0),
      pageSize_(pageSize),
      itemCount_(itemCount) {
  pageLabel_->setObjectName(QStringLiteral("PageLabel"));
  pageLabel_->setTextColor(ColorFromNumber(8862239));
  pageLabel_->setGeometry(left, top, 400, pageLabel_->fontMetrics().height() + 4);
  connect(pageLabel_, &HtmlLabel::anchorClicked, this, &TPageSwap::AnchorClicked);
  pageLabel_->show();
  Draw();
}

// If the panel already freed the label, the QPointer reads null and the delete does nothing.
TPageSwap::~TPageSwap() {
  delete pageLabel_;
}

void TPageSwap::GoToPage(int index) {
  pageIndex_ = index;
  Changed();
}

void TPageSwap::AnchorClicked(const QString& anchor) {
  pageIndex_ = PageOfAnchor(anchor, pageCount_);
  Changed();
}

void TPageSwap::Draw() {
  pageLabel_->setText(PageLinksText(pageIndex_, pageCount_));
}

// The label is redrawn before the callback, so the owner already sees the new page marked.
void TPageSwap::Changed() {
  Draw();
  if (OnPageChange) OnPageChange(*this);
}

}  // namespace zer
