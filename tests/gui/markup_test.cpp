// The markup the windows write: anchors, colours, and clicks on real links.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/HtmlMarkup.h"

namespace zer {
namespace {

// A point of the area whose anchor is the given one (the scan stands in for the user's eye).
template <typename AnchorAt>
QPoint FindAnchor(const QRect& area, const QString& anchor, AnchorAt anchorAt) {
  // Every second pixel is fine enough to hit link text and keeps the scan short; (-1, -1) means no
  // point of the area carries the anchor.
  for (int y = area.top(); y <= area.bottom(); y += 2)
    for (int x = area.left(); x <= area.right(); x += 2)
      if (anchorAt(QPoint(x, y)) == anchor) return {x, y};
  return {-1, -1};
}

TEST(AnchorOfTag, TextBetweenTheFirstPairOfQuotes) {
  const struct {
    const char16_t* tag;
    const char16_t* anchor;
  } cases[] = {
      {u"a herf =\"1\"", u"1"},  // misspelt attribute still counts
      {u"A href=\"0|12|张三\"", u"0|12|张三"},
      {u"a href=\"x\" title=\"y\"", u"x"},  // only the first pair
      {u"A", u""},                          // plain text link
      {u"a href=x", u""},                   // unquoted: no anchor
      {u"a href=\"open", u""},              // unpaired quote
      {u"a href=\"\"", u""},
  };
  // AnchorOfTag returns the text between the first two quotes of a tag, whatever the attribute is
  // called; with no quotes or no closing quote the anchor is empty.
  for (const auto& c : cases)
    EXPECT_EQ(AnchorOfTag(QString::fromUtf16(c.tag)), QString::fromUtf16(c.anchor))
        << QString::fromUtf16(c.tag).toStdString();
}

TEST(MarkupColor, ConstantsNamesAndNumbers) {
  // Names with the cl prefix match in any case: clred and clMaroon both resolve.
  EXPECT_EQ(MarkupColor(u"clred"), QColor(255, 0, 0));
  EXPECT_EQ(MarkupColor(u"clMaroon"), QColor(128, 0, 0));
  EXPECT_EQ(MarkupColor(u"#E00000"), QColor(0xE0, 0, 0));
  EXPECT_EQ(MarkupColor(u"blue"), QColor(0, 0, 255));
  EXPECT_FALSE(MarkupColor(u"clNoSuchColour").isValid());
  // ColorFromNumber reads the lowest byte as red: 8862239 is 0x873A1F, giving red 0x1F = 31, green
  // 0x3A = 58 and blue 0x87 = 135; 16447989 is 0xFAF9F5, giving 245, 249, 250.
  EXPECT_EQ(ColorFromNumber(8862239), QColor(31, 58, 135));
  EXPECT_EQ(ColorFromNumber(16447989), QColor(245, 249, 250));
}

TEST(MarkupToRichText, RewritesAnchorsColoursBlanksAndBreaks) {
  const struct {
    const char16_t* markup;
    const char16_t* rich;
  } cases[] = {
      {u"(<a herf =\"1\">刷新</a>)", u"(<a href=\"1\">刷新</a>)"},
      {u"<FONT color=\"clred\">(保)</Font>", u"<font color=\"#ff0000\">(保)</font>"},
      {u"<font color=clBlue size=2>x</font>", u"<font color=\"#0000ff\" size=\"2\">x</font>"},
      {u"1  2", u"1 &nbsp;2"},
      {u"a\r\nb\rc", u"a<br>b<br>c"},
      {u"<P align=\"left\"><BR>x</P>", u"<p align=\"left\"><br>x</p>"},
      {u"R&D &amp; 1 < 2", u"R&amp;D &amp; 1 &lt; 2"},
      {u"<A>plain</A>", u"<a>plain</a>"},
      {u"<FONT color=\"#FFFFFF\" bgcolor=\"#E93234\">   </FONT>",
       u"<font color=\"#ffffff\" style=\"background-color:#e93234\"> &nbsp;&nbsp;</font>"},
      // Names that could break out of a tag: the tag is shown as text, the attribute dropped.
      {u"<b\"onclick=x>t", u"&lt;b&quot;onclick=x&gt;t"},
      {u"<a<b>x", u"&lt;a&lt;b&gt;x"},
      {u"<>", u"&lt;&gt;"},
      {u"</x\">", u"&lt;/x&quot;&gt;"},
      {u"<font x\"y=\"1\" color=red>", u"<font color=\"#ff0000\">"},
  };
  // Tags and colours come out lower-case and attributes quoted; a run of spaces becomes one space
  // plus an &nbsp; per further space, CR LF or a lone CR becomes <br>, and a bare & or < is
  // escaped while an existing &amp; stays.
  for (const auto& c : cases)
    EXPECT_EQ(MarkupToRichText(QString::fromUtf16(c.markup)), QString::fromUtf16(c.rich))
        << QString::fromUtf16(c.markup).toStdString();
}

TEST(HtmlLabel, ClickOnALinkRaisesItsAnchor) {
  HtmlLabel label;
  label.resize(400, 20);
  label.setText(
      QStringLiteral("可用余额: 12.50元 (<a herf =\"1\">刷新</a>)(<a herf =\"2\">不显示</a>)"));
  label.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
  // plainText drops the tags but keeps the link texts.
  EXPECT_EQ(label.plainText(), QStringLiteral("可用余额: 12.50元 (刷新)(不显示)"));

  QSignalSpy spy(&label, &HtmlLabel::anchorClicked);
  // The point is found by asking the label which anchor lies there, so the click lands on the link
  // wherever the font puts it.
  const QPoint second =
      FindAnchor(label.rect(), QStringLiteral("2"), [&](QPoint p) { return label.anchorAt(p); });
  ASSERT_NE(second, QPoint(-1, -1));
  QTest::mouseClick(&label, Qt::LeftButton, {}, second);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("2"));

  // Outside any link nothing is raised; a right click is no click.
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(2, 5));
  QTest::mouseClick(&label, Qt::RightButton, {}, second);
  EXPECT_EQ(spy.count(), 1);
}

TEST(HtmlLabel, LinesAreKeptAsWritten) {
  HtmlLabel label;
  // addLine keeps each line as written, markup and empty lines included.
  label.addLine(QStringLiteral("<b>a</b>"));
  label.addLine(QString());
  EXPECT_EQ(label.lines(), (QStringList{QStringLiteral("<b>a</b>"), QString()}));
  label.clear();
  EXPECT_TRUE(label.lines().isEmpty());
}

class GridTest : public ::testing::Test {
 protected:
  // Three columns of 150 pixels fill 450 of the 480-pixel width; row 0 is fixed, and the tests use
  // cells of rows 1 to 3.
  void SetUp() override {
    grid.setColumnCount(3);
    grid.setRowCount(4);
    grid.setFixedRows(1);
    grid.resize(480, 200);
    for (int c = 0; c < 3; ++c) grid.setColumnWidth(c, 150);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }
  QPoint Find(const QString& anchor) {
    return FindAnchor(grid.viewport()->rect(), anchor, [&](QPoint p) { return grid.anchorAt(p); });
  }
  HtmlGrid grid;
};

TEST_F(GridTest, ClickOnALinkInACellRaisesColumnRowAndAnchor) {
  // Cells are addressed by column, then row, and cells returns the markup exactly as set.
  grid.setCells(1, 2,
                QStringLiteral("<A href=\"2|77|张三\">张三</A><font color=\"clred\">(保)</font>"));
  grid.setCells(2, 2, QStringLiteral("<A href=\"1|77\">入伙</A>"));
  grid.setCellAlignment(2, 2, Qt::AlignRight);
  EXPECT_EQ(grid.cells(1, 2),
            QStringLiteral("<A href=\"2|77|张三\">张三</A><font color=\"clred\">(保)</font>"));

  QSignalSpy spy(&grid, &HtmlGrid::anchorClicked);
  const QPoint join = Find(QStringLiteral("1|77"));
  ASSERT_NE(join, QPoint(-1, -1));
  // Right alignment puts the link beyond the middle of its 150-pixel column.
  EXPECT_GT(join.x(), grid.columnViewportPosition(2) + 75) << "right-aligned link";
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, join);
  ASSERT_EQ(spy.count(), 1);
  // The signal carries the column, the row and the anchor.
  EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
  EXPECT_EQ(spy.at(0).at(1).toInt(), 2);
  EXPECT_EQ(spy.at(0).at(2).toString(), QStringLiteral("1|77"));

  const QPoint name = Find(QStringLiteral("2|77|张三"));
  ASSERT_NE(name, QPoint(-1, -1));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, name);
  ASSERT_EQ(spy.count(), 2);
  // The name link is in column 1.
  EXPECT_EQ(spy.at(1).at(0).toInt(), 1);
}

TEST_F(GridTest, PicturesPushTheTextRightAndClearWithTheCell) {
  grid.setCells(0, 1, QStringLiteral("<A href=\"3|5|x\">   </A>"));
  const QPoint before = Find(QStringLiteral("3|5|x"));
  QPixmap badge(16, 16);
  badge.fill(Qt::red);
  grid.addCellPicture(0, 1, badge);
  grid.addCellPicture(0, 1, badge);
  EXPECT_EQ(grid.cellPictureCount(0, 1), 2);
  const QPoint after = Find(QStringLiteral("3|5|x"));
  ASSERT_NE(before, QPoint(-1, -1));
  ASSERT_NE(after, QPoint(-1, -1));
  // Two 16-pixel pictures push the link at least 32 pixels right.
  EXPECT_GE(after.x(), before.x() + 32);
  // Clearing rows 1 to 3 takes away the pictures along with the text.
  grid.clearRows(1, 3);
  EXPECT_EQ(grid.cellPictureCount(0, 1), 0);
  EXPECT_TRUE(grid.cells(0, 1).isEmpty());
}

TEST_F(GridTest, MergedCellsShowOneCellAndUnmerge) {
  grid.setCells(0, 1, QStringLiteral("<A href=\"m\">merged</A>"));
  // Column 0, row 1 is merged over 3 columns and 2 rows; columnSpan and rowSpan take the row
  // first.
  grid.mergeCells(0, 1, 3, 2);
  EXPECT_EQ(grid.columnSpan(1, 0), 3);
  EXPECT_EQ(grid.rowSpan(1, 0), 2);
  // A point over the third column of the second merged row still hits the merged cell.
  int col = -1, row = -1;
  // anchorAt reports, through its out-parameters, the cell under the point, here the merged cell's
  // top left.
  grid.anchorAt(QPoint(grid.columnViewportPosition(2) + 5, grid.rowViewportPosition(2) + 5), &col,
                &row);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(row, 1);
  grid.unmergeAll();
  EXPECT_EQ(grid.columnSpan(1, 0), 1);
}

TEST_F(GridTest, OutOfRangeCellsAreIgnored) {
  // Column 5, row 9 and column -1 lie outside the 3 by 4 grid; the grid neither stores them nor
  // grows.
  grid.setCells(5, 1, QStringLiteral("x"));
  grid.setCells(0, 9, QStringLiteral("x"));
  grid.addCellPicture(-1, 0, QPixmap(2, 2));
  EXPECT_TRUE(grid.cells(5, 1).isEmpty());
  EXPECT_EQ(grid.rowCount(), 4);
}

}  // namespace
}  // namespace zer
