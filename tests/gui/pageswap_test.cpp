// The pager's link text and where its links lead.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "gui/hall/PageSwap.h"
#include "gui/widgets/HtmlLabel.h"

namespace zer {
namespace {

// One link with its 1-based page number as both anchor and text, followed by two spaces.
QString Plain(int k) {
  return QStringLiteral("<A href=\"%1\">%1</A>  ").arg(k);
}
// The same link with its number in red, the way the current page is shown.
QString Red(int k) {
  return QStringLiteral("<A href=\"%1\"><FONT color=\"#FF0000\">%1</Font></A>  ").arg(k);
}

TEST(PageLinksText, ShortAndLongForms) {
  const QString first = QStringLiteral("<A href=\"0\">1</A>  ... ");
  // Up to 11 pages are all listed. Past that, the long form starts with a link to page 1, shows
  // the current page with up to 5 on each side (1 to 6 for page 0, 7 to 12 for page 11, 1 to 11
  // for page 5) and ends with a link anchored -1 to the last page.
  const struct {
    int page, count;
    QString text;
  } cases[] = {
      {0, 0, QStringLiteral(" 共 0 页")},
      {0, 3, Red(1) + Plain(2) + Plain(3) + QStringLiteral(" 共 3 页")},
      {10, 11,
       Plain(1) + Plain(2) + Plain(3) + Plain(4) + Plain(5) + Plain(6) + Plain(7) + Plain(8) +
           Plain(9) + Plain(10) + Red(11) + QStringLiteral(" 共 11 页")},
      {0, 12,
       first + Red(1) + Plain(2) + Plain(3) + Plain(4) + Plain(5) + Plain(6) +
           QStringLiteral("... <A href=\"-1\">12</A> 共 12 页")},
      {11, 12,
       first + Plain(7) + Plain(8) + Plain(9) + Plain(10) + Plain(11) + Red(12) +
           QStringLiteral("... <A href=\"-1\">12</A> 共 12 页")},
      {5, 30,
       first + Plain(1) + Plain(2) + Plain(3) + Plain(4) + Plain(5) + Red(6) + Plain(7) + Plain(8) +
           Plain(9) + Plain(10) + Plain(11) + QStringLiteral("... <A href=\"-1\">30</A> 共 30 页")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PageLinksText(c.page, c.count), c.text) << c.page << " of " << c.count;
}

TEST(PageOfAnchor, LinksLeadToZeroBasedPages) {
  const struct {
    const char* anchor;
    int page;
  } cases[] = {{"0", 0}, {"1", 0}, {"7", 6}, {"-1", 11}, {"abc", 0}, {"", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(PageOfAnchor(QString::fromLatin1(c.anchor), 12), c.page) << c.anchor;
}

TEST(TPageSwap, CountsPagesAndGoesWhereItsLinksLead) {
  QWidget panel;
  panel.resize(500, 40);
  // 120 records at 50 per page make 3 pages, the last one partly full; the label is placed at (10,
  // 5).
  TPageSwap pager(10, &panel, 50, 120, 5);
  int changes = 0;
  pager.OnPageChange = [&](TPageSwap&) { ++changes; };
  EXPECT_EQ(pager.PageCount(), 3);
  EXPECT_EQ(pager.PageIndex(), 0);
  EXPECT_EQ(pager.PageLabel()->text(), PageLinksText(0, 3));
  EXPECT_EQ(pager.PageLabel()->geometry().topLeft(), QPoint(10, 5));
  EXPECT_EQ(changes, 0) << "creation does not call the owner";

  pager.GoToPage(2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pager.PageLabel()->text(), PageLinksText(2, 3));
}

TEST(TPageSwap, ClickOnTheLastPageLinkOfTheLongForm) {
  QWidget panel;
  panel.resize(500, 40);
  // 216 records at 18 per page make exactly 12 pages, enough for the long form with its last-page
  // link.
  TPageSwap pager(0, &panel, 18, 18 * 12, 0);
  int changes = 0;
  pager.OnPageChange = [&](TPageSwap& p) {
    ++changes;
    EXPECT_EQ(p.PageIndex(), 11);
  };
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  HtmlLabel* label = pager.PageLabel();
  QPoint at(-1, -1);
  // The scan stops at the first column where the -1 anchor turns up.
  for (int x = 0; x < label->width() && at.x() < 0; ++x)
    for (int y = 0; y < label->height(); ++y)
      if (label->anchorAt(QPoint(x, y)) == QStringLiteral("-1")) {
        at = QPoint(x, y);
        break;
      }
  ASSERT_NE(at, QPoint(-1, -1));
  QTest::mouseClick(label, Qt::LeftButton, {}, at);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pager.PageIndex(), 11);
}

TEST(TPageSwap, SurvivesItsPanel) {
  auto* panel = new QWidget;
  TPageSwap pager(0, panel, 20, 5, 0);
  delete panel;  // frees the label first
  // Once the panel has deleted its child label, the pager reports no label rather than a dangling
  // one.
  EXPECT_EQ(pager.PageLabel(), nullptr);
}

}  // namespace
}  // namespace zer
