// The hall's list rules: filters, sort orders and header clicks, the focus
// position after a reload, columns, and the markup of a project row.

#include "core/hall/HallRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zer::hall {
namespace {

// Builds a row with lottery 28 and play 3 fixed, plus whichever identity fields the test passes.
TProjectInfo Row(int id, std::string proid = "", std::string fname = "") {
  TProjectInfo r;
  r.id = id;
  r.lotid = 28;
  r.pid = 3;
  r.proid = std::move(proid);
  r.fname = std::move(fname);
  return r;
}

// Turns an order of row indices into row ids, so the expectations read as ids rather than
// positions.
std::vector<int> Ids(const TProjectInfos& rows, const std::vector<int>& order) {
  std::vector<int> ids;
  for (int i : order) ids.push_back(rows[static_cast<size_t>(i)].id);
  return ids;
}

std::vector<int> All(const TProjectInfos& rows) {
  std::vector<int> order;
  for (size_t i = 0; i < rows.size(); ++i) order.push_back(static_cast<int>(i));
  return order;
}

// One row per hall state: open, full, cancelled (and full), guaranteed, demo's.
TProjectInfos StateRows() {
  TProjectInfos rows = {Row(1, "A1", "alice"), Row(2, "A2", "alice"), Row(3, "A3", "bob"),
                        Row(4, "A4", "bob"), Row(5, "A5", "demo")};
  rows[1].ismy = 1;
  // This row is both cancelled and full, so kFilterFull must leave it out and kFilterCancelled
  // must keep it.
  rows[2].isrt = 1;
  rows[2].ismy = 1;
  rows[3].isbd = 1;
  // The amounts sit just either side of 1000 to test the boundary of the amount boxes.
  rows[0].am = 999.99;
  rows[1].am = 1000;
  rows[2].am = 5000;
  rows[3].am = 10;
  rows[4].am = 1000.01;
  return rows;
}

// The over box keeps amounts of 1000 or more and the under box keeps lower ones. Both combine with
// the state kind. Guaranteed rows also count as open, and an unknown kind such as 99 matches no
// row.
TEST(HallFilter, EachStateKindAndTheAmountBoxes) {
  const TProjectInfos rows = StateRows();
  struct Case {
    int kind;
    bool over, under;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {kFilterFull, false, false, {2}},
      {kFilterOpen, false, false, {1, 4, 5}},
      {kFilterCancelled, false, false, {3}},
      {kFilterGuaranteed, false, false, {4}},
      {kFilterMine, false, false, {5}},
      {kFilterAll, false, false, {1, 2, 3, 4, 5}},
      // Exactly 1000 yuan is "千元以上", not "千元以下".
      {kFilterAll, true, false, {2, 3, 5}},
      {kFilterAll, false, true, {1, 4}},
      {kFilterOpen, true, false, {5}},
      {kFilterOpen, false, true, {1, 4}},
      {99, false, false, {}},
  };
  for (const Case& c : cases) {
    THallFilter f;
    f.kind = c.kind;
    f.over = c.over;
    f.under = c.under;
    f.userName = "demo";
    EXPECT_EQ(Ids(rows, FilterRows(rows, All(rows), f)), c.ids)
        << "kind " << c.kind << " over " << c.over << " under " << c.under;
  }
}

// The initiator name must equal the user name exactly: a difference in letter case or a trailing
// blank makes the row someone else's.
TEST(HallFilter, MyProjectsNeedTheExactName) {
  TProjectInfos rows = {Row(1, "A1", "Demo"), Row(2, "A2", "demo"), Row(3, "A3", "demo ")};
  THallFilter f;
  f.kind = kFilterMine;
  f.userName = "demo";
  EXPECT_EQ(Ids(rows, FilterRows(rows, All(rows), f)), std::vector<int>{2});
  f.userName.clear();  // nobody logged in: no row is "mine" unless its name is empty
  EXPECT_TRUE(FilterRows(rows, All(rows), f).empty());
}

// The box is used only while searching is set. It is trimmed and matched without letter case
// against both the project number and the initiator name. An empty or blank box matches nothing.
TEST(HallFilter, SearchIsOneShotCaseBlindAndEmptyFindsNothing) {
  TProjectInfos rows = {Row(1, "DLT0001", "lucky"), Row(2, "DLT0002", "张三"),
                        Row(3, "DLT1234", "LuckyStar"), Row(4, "X9", "bob")};
  struct Case {
    std::string text;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"LUCKY", {1, 3}},  // capitals find small letters
      {"  star ", {3}},   // trimmed
      {"dlt12", {3}},     // project numbers too
      {"张", {2}},        // Chinese text as it is
      {"", {}},           // an empty box finds nothing
      {"   ", {}},        //
      {"nobody", {}},     //
  };
  for (const Case& c : cases) {
    THallFilter f;
    f.kind = kFilterAll;
    f.searching = true;
    f.search = c.text;
    EXPECT_EQ(Ids(rows, FilterRows(rows, All(rows), f)), c.ids) << "'" << c.text << "'";
    f.searching = false;  // every other rebuild ignores the box
    EXPECT_EQ(FilterRows(rows, All(rows), f).size(), rows.size());
  }
}

// FilterRows keeps indices in the order it was given, not sorted by index.
TEST(HallFilter, KeepsTheGivenOrder) {
  TProjectInfos rows = {Row(1), Row(2), Row(3)};
  THallFilter f;
  EXPECT_EQ(Ids(rows, FilterRows(rows, {2, 0, 1}, f)), (std::vector<int>{3, 1, 2}));
}

// Rows that differ in one field at a time.
TProjectInfos SortRows() {
  TProjectInfos rows;
  const char* names[] = {"bob", "Alice", "张三", "alice", "李四"};
  for (int i = 0; i < 5; ++i) {
    TProjectInfo r = Row(i + 1, "P" + std::to_string(5 - i), names[i]);
    // Multiplying by 7, 3, 2 and 4 modulo 5 gives each field five distinct values, in a different
    // order for each field, as listed in the sort cases.
    r.am = (i * 7) % 5 * 100.0;
    r.pm = 1 + (i * 3) % 5;
    r.rq = (i * 2) % 5 * 20;
    r.an = 10 + (i * 4) % 5;
    r.bs = 1 + (i + 2) % 5;
    r.gname = names[(i + 1) % 5];
    rows.push_back(r);
  }
  return rows;
}

// Each even key sorts ascending and the odd key after it sorts descending. For example, the
// amounts 0, 200, 400, 100, 300 of ids 1 to 5 give 1, 4, 2, 5, 3 under key 4. Key 0 is ascending
// proid, and proid runs P5 down to P1 as the id rises.
TEST(HallSort, EveryKeyAscendingAndDescending) {
  const TProjectInfos rows = SortRows();
  // GBK puts "李" (C0EE) before "张" (D5C5), and capitals before small letters.
  struct Case {
    int key;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {0, {5, 4, 3, 2, 1}},  {1, {1, 2, 3, 4, 5}},   // proid P1..P5
      {2, {2, 4, 1, 5, 3}},  {3, {3, 5, 1, 4, 2}},   // fname
      {4, {1, 4, 2, 5, 3}},  {5, {3, 5, 2, 4, 1}},   // am 0,200,400,100,300
      {6, {1, 3, 5, 2, 4}},  {7, {4, 2, 5, 3, 1}},   // pm 1,4,2,5,3
      {8, {1, 4, 2, 5, 3}},  {9, {3, 5, 2, 4, 1}},   // rq 0,40,80,20,60
      {10, {1, 5, 4, 3, 2}}, {11, {2, 3, 4, 5, 1}},  // an 10,14,13,12,11
      {14, {4, 5, 1, 2, 3}}, {15, {3, 2, 1, 5, 4}},  // bs 3,4,5,1,2
      {16, {1, 3, 5, 4, 2}}, {17, {2, 4, 5, 3, 1}},  // gname Alice,张三,alice,李四,bob
  };
  for (const Case& c : cases) EXPECT_EQ(Ids(rows, SortedOrder(rows, c.key)), c.ids) << c.key;
}

// Keys 12 and 13 compare the badge counts as a tuple (aud, au, agd, ag). (0,0,3,0) < (0,9,0,0) <
// (1,0,0,0) < (1,0,0,1), so the ascending order is 4, 2, 1, 3.
TEST(HallSort, BadgeCountsCompareInTheirOrder) {
  TProjectInfos rows = {Row(1), Row(2), Row(3), Row(4)};
  rows[0].aud = 1;                  // (1,0,0,0)
  rows[1].au = 9;                   // (0,9,0,0)
  rows[2].aud = 1, rows[2].ag = 1;  // (1,0,0,1)
  rows[3].agd = 3;                  // (0,0,3,0)
  EXPECT_EQ(Ids(rows, SortedOrder(rows, 12)), (std::vector<int>{4, 2, 1, 3}));
  EXPECT_EQ(Ids(rows, SortedOrder(rows, 13)), (std::vector<int>{3, 1, 2, 4}));
}

// A non-zero order puts a row ahead of all others under every key, and the larger value comes
// first. This holds even for key 1, where proid alone would put id 3 before id 5.
TEST(HallSort, RowsPutOnTopStayFirstUnderEveryKey) {
  TProjectInfos rows = SortRows();
  rows[2].order = 1;
  rows[4].order = 2;
  for (int key = 0; key < kSortKeys; ++key) {
    const std::vector<int> ids = Ids(rows, SortedOrder(rows, key));
    EXPECT_EQ(ids[0], 5) << key;
    EXPECT_EQ(ids[1], 3) << key;
  }
}

// The sort must be stable. With row 150 set aside, the other 199 rows are equal under each key
// tried, so their indices must stay increasing.
TEST(HallSort, EqualRowsKeepTheServiceOrder) {
  TProjectInfos rows;
  for (int i = 0; i < 200; ++i) {
    TProjectInfo r = Row(i, "P", i % 2 ? "same" : "same");
    r.am = 10;
    rows.push_back(r);
  }
  rows[150].am = 5;
  for (int key : {0, 2, 4, 5, 9, 16}) {
    const std::vector<int> order = SortedOrder(rows, key);
    std::vector<int> rest;
    for (int i : order)
      if (i != 150) rest.push_back(i);
    EXPECT_TRUE(std::is_sorted(rest.begin(), rest.end())) << key;
  }
}

// Every third index from 0 holds NaN, which makes 22 of the 64 rows. These must all come first.
// The other 42 amounts are distinct and must strictly ascend, so one NaN in the comparison does
// not break the order.
TEST(HallSort, UnreadableAmountsKeepTheOrderTotal) {
  TProjectInfos rows;
  for (int i = 0; i < 64; ++i) {
    TProjectInfo r = Row(i);
    r.am = i % 3 == 0 ? std::numeric_limits<double>::quiet_NaN() : 64 - i;
    rows.push_back(r);
  }
  const std::vector<int> order = SortedOrder(rows, 4);
  for (size_t k = 0; k < 22; ++k) EXPECT_TRUE(std::isnan(rows[static_cast<size_t>(order[k])].am));
  for (size_t k = 23; k < order.size(); ++k)
    EXPECT_LT(rows[static_cast<size_t>(order[k - 1])].am, rows[static_cast<size_t>(order[k])].am);
}

// The result matches the key's order: -1 means before and 1 means after. Descending key 3 flips
// the sign that key 2 gives, and an unknown key makes every pair equal.
TEST(HallSort, CompareRowsAgreesWithTheOrder) {
  const TProjectInfos rows = SortRows();
  EXPECT_EQ(CompareRows(rows[2], rows[4], 2), 1);   // 张三 after 李四
  EXPECT_EQ(CompareRows(rows[1], rows[3], 2), -1);  // Alice before alice
  EXPECT_EQ(CompareRows(rows[1], rows[3], 3), 1);
  EXPECT_EQ(CompareRows(rows[0], rows[0], 9), 0);
  EXPECT_EQ(CompareRows(rows[0], rows[1], 42), 0);  // no such key: equal
}

// The first click on a sortable column chooses the first key of its pair. A click while either key
// of the pair is current switches to the other key. Compound plays map columns to keys
// differently: amount keys 4 and 5 are on column 6 there, but on column 4 for other plays.
TEST(HallSort, HeaderClicksToggleBetweenTwoKeys) {
  struct Case {
    bool compound;
    int column, current, next;
  };
  const Case cases[] = {
      {false, 0, 9, 0},
      {false, 0, 0, 1},
      {false, 0, 1, 0},
      {true, 0, 0, 1},
      {false, 1, 9, 2},
      {false, 1, 2, 3},
      {false, 1, 3, 2},
      {false, 2, 9, 12},
      {false, 2, 12, 13},
      {false, 4, 9, 4},
      {false, 4, 4, 5},
      {false, 5, 9, 10},
      {false, 5, 10, 11},
      {false, 6, 6, 7},
      {false, 7, 9, 8},
      {false, 7, 8, 9},
      {true, 6, 9, 4},
      {true, 6, 4, 5},
      {true, 7, 9, 6},
      {true, 8, 9, 8},
      {true, 8, 8, 9},
      {true, 1, 2, 3},
      {true, 2, 13, 12},
      // Columns without a key keep the current one.
      {false, 3, 5, 5},
      {false, 8, 5, 5},
      {false, 9, 5, 5},
      {true, 4, 7, 7},
      {true, 5, 7, 7},
      {true, 9, 7, 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HeaderSortKey(c.current, c.column, c.compound), c.next)
        << "compound " << c.compound << " column " << c.column << " from " << c.current;
}

// Pages hold 50 rows, and row is 1-based within its page. topRow is row minus 12, but never below
// 0. For index 130: page 2, row 31, topRow 19. A negative index is treated as 0.
TEST(HallFocus, PageRowAndScroll) {
  struct Case {
    int index, page, row, top;
  };
  const Case cases[] = {
      {0, 0, 1, 0},  {11, 0, 12, 0},   {12, 0, 13, 1}, {49, 0, 50, 38},
      {50, 1, 1, 0}, {130, 2, 31, 19}, {-3, 0, 1, 0},
  };
  for (const Case& c : cases) {
    const TFocusPosition p = FocusPosition(c.index);
    EXPECT_EQ(p.page, c.page) << c.index;
    EXPECT_EQ(p.row, c.row) << c.index;
    EXPECT_EQ(p.topRow, c.top) << c.index;
  }
}

// The result is a position in the shown order, not a row index. Id 30 is rows[2] but is shown
// first, so the result is 0.
TEST(HallFocus, PositionInTheShownRows) {
  TProjectInfos rows = {Row(10), Row(20), Row(30), Row(20)};
  EXPECT_EQ(ShownIndexOf(rows, {2, 1, 3}, 20), 1);  // first match
  EXPECT_EQ(ShownIndexOf(rows, {2, 1, 3}, 30), 0);
  EXPECT_EQ(ShownIndexOf(rows, {2, 1, 3}, 10), 0);  // not shown: the top
}

// A known play gets ten columns, and play 0 gets none. A width of 0 hides a column, as column 3
// does for plays 101 and 100. A sortable header links "0|column"; the compound content column has
// a bare anchor.
TEST(HallColumns, TitlesWidthsAndHeaderLinks) {
  const std::vector<TColumn> single = Columns(3);
  ASSERT_EQ(single.size(), 10u);
  EXPECT_EQ(single[4].title, "总金额");
  EXPECT_EQ(single[3].width, 30);
  EXPECT_EQ(Columns(101)[1].width, 120);
  EXPECT_EQ(Columns(101)[3].width, 0);
  const std::vector<TColumn> compound = Columns(135);
  EXPECT_EQ(compound[4].title, "方案内容");
  EXPECT_EQ(compound[4].width, 270);
  EXPECT_EQ(Columns(100)[4].width, 300);
  EXPECT_EQ(Columns(100)[3].width, 0);
  EXPECT_TRUE(Columns(0).empty());
  EXPECT_EQ(HeaderMarkup(compound[6], 6), "<A href=\"0|6\">总金额</A>");
  EXPECT_EQ(HeaderMarkup(compound[4], 4), "<A>方案内容</A>");
  // Every sortable header changes the key, every other one keeps it.
  for (int play : {3, 1})
    for (int c = 0; c < kColumns; ++c)
      EXPECT_EQ(HeaderSortKey(-1, c, IsCompoundPlay(play)) != -1, Columns(play)[c].sortable)
          << play << " " << c;
}

// Gives the two name-column widths for a grid width. A grid too narrow gives 0 for both, and play
// 7 gives no value at all.
TEST(HallColumns, NameWidthsFollowTheGrid) {
  EXPECT_EQ(NameColumnWidths(1, 900), std::pair(140, 120));
  EXPECT_EQ(NameColumnWidths(135, 781), std::pair(80, 60));
  EXPECT_EQ(NameColumnWidths(3, 900), std::pair(170, 170));
  EXPECT_EQ(NameColumnWidths(101, 901), std::pair(190, 190));
  EXPECT_EQ(NameColumnWidths(3, 100), std::pair(0, 0));
  EXPECT_EQ(NameColumnWidths(7, 900), std::nullopt);
}

// Links are "kind|id": 1 on the project number and the join cell, 2 on the name, 4 on download.
// The amount drops trailing zeros after "￥", and the row colour depends on whether the row number
// is odd or even and whether the row is on top. Cell 3 depends on pid.
TEST(HallRow, SingleBetCellsAndColours) {
  TProjectInfo r = Row(42, "DLT001", "alice");
  r.am = 160;
  r.an = 20;
  r.pm = 8;
  r.rq = 35;
  r.isbd = 1;
  r.isup = 1;
  TRowView v = RowView(r, 1, 3, "demo");
  EXPECT_EQ(v.cells[0], "<A href=\"1|42\">DLT001</A>");
  EXPECT_EQ(v.cells[1], "<A href=\"2|42\">alice</A><font color=\"clred\">(保)</font>");
  EXPECT_EQ(v.cells[2], "");
  EXPECT_EQ(v.cells[3], "否");
  EXPECT_EQ(v.cells[4], "￥160");
  EXPECT_EQ(v.cells[5], "20");
  EXPECT_EQ(v.cells[6], "￥8");
  EXPECT_EQ(v.cells[7], "35%");
  EXPECT_EQ(v.cells[8], "<A href=\"4|42\">下载</A>");
  EXPECT_EQ(v.cells[9], "<A href=\"1|42\">入伙</A>");
  EXPECT_EQ(v.lines, 1);
  EXPECT_EQ(v.color, 14737632);
  EXPECT_EQ(RowView(r, 2, 3, "demo").color, 15922163);
  r.order = 1;
  EXPECT_EQ(RowView(r, 1, 3, "demo").color, 13165306);
  EXPECT_EQ(RowView(r, 2, 3, "demo").color, 11854586);
  r.pid = 99;
  EXPECT_EQ(RowView(r, 1, 3, "demo").cells[3], "是");
  r.pid = 1;
  EXPECT_EQ(RowView(r, 1, 3, "demo").cells[3], "");
  r.am = 12.5;
  EXPECT_EQ(RowView(r, 1, 3, "demo").cells[4], "￥12.5");
}

// Before upload, only the initiator gets the kind-5 upload link, and the name is matched without
// letter case. After upload, the download link shows unless isshow is 1 and the reader is someone
// else.
TEST(HallRow, BetsLinkByUploadSecrecyAndInitiator) {
  struct Case {
    int isup, isshow;
    std::string user, cell;
  };
  const Case cases[] = {
      {0, 0, "ALICE", "<A href=\"5|7\">上传</A>"},  // the initiator, letter case aside
      {0, 0, "bob", "未上传"},
      {1, 1, "alice", "<A href=\"4|7\">下载</A>"},
      {1, 1, "bob", "未公开"},
      {1, 0, "bob", "<A href=\"4|7\">下载</A>"},
      {0, 0, "", "未上传"},  // nobody logged in
  };
  for (const Case& c : cases) {
    TProjectInfo r = Row(7, "P", "alice");
    r.am = 99.9;
    r.isup = c.isup;
    r.isshow = c.isshow;
    EXPECT_EQ(RowView(r, 1, 3, c.user).cells[8], c.cell) << c.isup << c.isshow << c.user;
  }
}

// Cancelled takes precedence over full. Both states link to the project with kind 1.
TEST(HallRow, StatusLinks) {
  TProjectInfo r = Row(5);
  r.ismy = 1;
  EXPECT_EQ(RowView(r, 1, 1, "").cells[9], "<A href=\"1|5\">满员</A>");
  r.isrt = 1;
  EXPECT_EQ(RowView(r, 1, 1, "").cells[9], "<A href=\"1|5\">已撤单</A>");
}

// For play 135 the content moves into column 4, and amounts and percentage move one cell right.
// Readable banker-drag code becomes labelled lines. Several codes joined by "$", an empty code, or
// a plain code for another play stay on one line.
TEST(HallRow, CompoundCellsAndBankerDragRows) {
  TProjectInfo r = Row(9, "P9", "bob");
  r.pid = 135;
  r.bs = 2;
  r.am = 120;
  r.pm = 6;
  r.rq = 50;
  r.code = "[D:03,17][T:01,08,22]|[D:][T:02,05]";
  TRowView v = RowView(r, 1, 135, "");
  EXPECT_EQ(v.lines, 5);
  EXPECT_THAT(v.cells[4], ::testing::HasSubstr("胆：03,17"));
  EXPECT_THAT(v.cells[4], ::testing::HasSubstr("拖：01,08,22"));
  EXPECT_THAT(v.cells[4], ::testing::HasSubstr("拖：02,05"));
  EXPECT_EQ(v.cells[5], "2");
  EXPECT_EQ(v.cells[6], "￥120");
  EXPECT_EQ(v.cells[7], "￥6");
  EXPECT_EQ(v.cells[8], "50%");
  r.code += "$" + r.code;  // several codes: the raw text in one line
  v = RowView(r, 1, 135, "");
  EXPECT_EQ(v.lines, 1);
  EXPECT_EQ(v.cells[4], r.code);
  r.code.clear();  // bets not shown to this reader
  EXPECT_EQ(RowView(r, 1, 135, "").lines, 1);
  r.code = "01,02,03,04,05,06|01,02";
  r.pid = 98;
  v = RowView(r, 1, 1, "");
  EXPECT_EQ(v.lines, 1);
  EXPECT_EQ(v.cells[3], "是");
  EXPECT_EQ(v.cells[4], r.code);
}

// Each count is clamped to 0..kMaxBadgesEach. The badge cell is a kind-3 link padded with three
// blanks per badge: 1+2+0+1 badges give 12 blanks. The later 18 extra characters come from (1 +
// kMaxBadgesEach) × 3.
TEST(HallRow, BadgesAreCappedAndLinkById) {
  TProjectInfo r = Row(3, "P", "bob");
  r.aud = 1;
  r.au = 2;
  r.agd = 0;
  r.ag = 1;
  TRowView v = RowView(r, 1, 3, "");
  EXPECT_EQ(v.badges, (std::array<int, 4>{1, 2, 0, 1}));
  EXPECT_EQ(v.cells[2], "<A href=\"3|3\">            </A>");
  r.au = 2000000000;
  r.ag = -4;
  v = RowView(r, 1, 3, "");
  EXPECT_EQ(v.badges, (std::array<int, 4>{1, kMaxBadgesEach, 0, 0}));
  EXPECT_EQ(v.cells[2].size(), std::string("<A href=\"3|3\"></A>").size() + 18);
}

// All service text is XML-escaped, including quotes and existing entities. The href holds only the
// kind and the row id 77, and banker-drag parts are escaped after they are parsed.
TEST(HallRow, ServiceTextIsEscapedAndAnchorsHoldOnlyKindAndId) {
  TProjectInfo r = Row(77, "<b>P</b>", "x\"><A href=\"9|1\">|4|5&amp;");
  r.pid = 1;
  r.code = "<img src=x>|01";
  r.isbd = 0;
  const TRowView v = RowView(r, 1, 1, "");
  EXPECT_EQ(v.cells[0], "<A href=\"1|77\">&lt;b&gt;P&lt;/b&gt;</A>");
  EXPECT_EQ(v.cells[1],
            "<A href=\"2|77\">x&quot;&gt;&lt;A href=&quot;9|1&quot;&gt;|4|5&amp;amp;</A>");
  EXPECT_EQ(v.cells[4], "&lt;img src=x&gt;|01");
  TProjectInfo dt = Row(8);
  dt.code = "[D:<i>][T:01]|[D:][T:&]";
  EXPECT_THAT(RowView(dt, 1, 135, "").cells[4], ::testing::HasSubstr("胆：&lt;i&gt;"));
  EXPECT_THAT(RowView(dt, 1, 135, "").cells[4], ::testing::HasSubstr("拖：&amp;"));
}

// Reads "kind|value". A part that is not a number reads as 0, fields after the second are ignored,
// and a lone number is the kind.
TEST(HallAnchors, KindAndValue) {
  struct Case {
    std::string anchor;
    int kind, value;
  };
  const Case cases[] = {{"0|6", 0, 6}, {"1|42", 1, 42}, {"2|42|alice", 2, 42}, {"x|3", 0, 3},
                        {"", 0, 0},    {"5", 5, 0},     {"4|abc", 4, 0}};
  for (const Case& c : cases) {
    const TGridAnchor a = ParseGridAnchor(c.anchor);
    EXPECT_EQ(a.kind, c.kind) << c.anchor;
    EXPECT_EQ(a.value, c.value) << c.anchor;
  }
  // With two rows sharing id 2, FindProject returns the first; an unknown id gives null.
  TProjectInfos rows = {Row(1, "a"), Row(2, "b"), Row(2, "c")};
  ASSERT_NE(FindProject(rows, 2), nullptr);
  EXPECT_EQ(FindProject(rows, 2)->proid, "b");
  EXPECT_EQ(FindProject(rows, 3), nullptr);
}

// The current filter kind is shown in red. Every link's href is its kind, and two blanks follow
// each label. DeadlineLine escapes each time text.
TEST(HallTexts, FilterLabelAndDeadlines) {
  EXPECT_EQ(FilterLabel(1),
            "<A href=\"0\">满员</A>  <A href=\"1\"><FONT color=\"#FF0000\">未满员</Font></A>  "
            "<A href=\"2\">已撤单</A>  <A href=\"3\">保底</A>  <A href=\"4\">我的方案</A>  "
            "<A href=\"5\">全部</A>  ");
  TCloseTime t;
  t.f = "2026-01-01 18:00";
  t.r = "<b>";
  t.u = "x&y";
  EXPECT_EQ(DeadlineLine(t),
            "发起截止时间： <FONT color=\"#FF0000\">2026-01-01 18:00</Font>    认购截止时间： "
            "<FONT color=\"#FF0000\">&lt;b&gt;</Font>  文件上传截止时间： <FONT "
            "color=\"#FF0000\">x&amp;y</Font>");
}

// Lotteries are grouped by their third field. Each of the first four groups gets a header, and the
// rows are -1 separators.
TEST(HallLotteryCombo, GroupsHeadersAndSeparators) {
  using Items = std::vector<std::pair<std::string, int>>;
  auto items = [](const std::vector<THallLottery>& list) {
    Items out;
    for (const TComboItem& i : LotteryComboItems(list)) out.emplace_back(i.text, i.lotteryId);
    return out;
  };
  // The empty list still gives the first header and a closing separator.
  EXPECT_EQ(items({}), (Items{{"---即开---", -1}, {"------------", -1}}));
  EXPECT_EQ(items({{1, "a", 0}, {2, "b", 0}, {28, "大乐透", 1}, {3, "c", 1}, {4, "d", 2}}),
            (Items{{"---即开---", -1},
                   {"a", 1},
                   {"b", 2},
                   {"------------", -1},
                   {"---竞技---", -1},
                   {"大乐透", 28},
                   {"c", 3},
                   {"------------", -1},
                   {"---体彩---", -1},
                   {"d", 4},
                   {"------------", -1}}));
  // Six groups: the lotteries past the fourth group follow without a header.
  const Items many = items(
      {{1, "a", 0}, {2, "b", 1}, {3, "c", 2}, {4, "d", 3}, {5, "e", 4}, {6, "f", 5}, {7, "g", 5}});
  // Four headers, four separators and seven lotteries make 15 rows. The separator after the fourth
  // group comes only after the lotteries that follow it.
  EXPECT_EQ(many.size(), 1u + 7 + 3 * 2 + 1);
  EXPECT_EQ(many.back().first, "------------");
}

}  // namespace
}  // namespace zer::hall
