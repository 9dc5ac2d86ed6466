// The statement's rules: its kinds, the date ranges it asks for, the cells of a
// row, and the detail links, including links a service should never send.
#include <gtest/gtest.h>

#include "core/account/RecordCells.h"
#include "core/account/StatementRules.h"

using namespace zer;
using std::chrono::days;

namespace {

// Day builds a calendar date from year, month and day so each case can state its date literally;
// it returns a year_month_day where a TDate is expected, so TDate must convert from that type.
TDate Day(int y, unsigned m, unsigned d) {
  return std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m},
                                     std::chrono::day{d}};
}

}  // namespace

// The kinds must come back in exactly this order with these codes. TradeKindCode takes a position
// in the list, not a code, and any position outside 0..11 yields 0, the code of the first entry.
TEST(StatementRules, TwelveKindsInTheBoxOrder) {
  const std::vector<std::pair<std::string, int>> expected = {
      {"全部", 0},       {"购买彩票", 1},  {"扣除预付款", 30}, {"冻结预付款", 38},
      {"购买软件", 136}, {"服务费", 281},  {"添加预付款", 20}, {"解除冻结预付款", 42},
      {"撤单返款", 46},  {"奖金派送", 52}, {"暂时冻结", 301},  {"解除暂时冻结", 303}};
  std::vector<std::pair<std::string, int>> kinds;
  for (const TTradeKind& k : TradeKinds()) kinds.emplace_back(k.text, k.code);
  EXPECT_EQ(kinds, expected);
  // Codes are unique and code 38 sits at position 3 of the expected list, so kFrozenKindIndex must
  // be 3.
  EXPECT_EQ(TradeKinds()[kFrozenKindIndex].code, 38);
  for (int index : {-1, 12, 1000}) EXPECT_EQ(TradeKindCode(index), 0) << index;
  EXPECT_EQ(TradeKindCode(11), 303);
}

// The two flags are independent. warn depends only on the span: it is set when to lies more than
// 90 days after from, so 91 warns and 90 does not, even for a range that starts in the future.
// query is set only when from is no later than tomorrow and not after to.
TEST(StatementRules, RangeDecision) {
  const TDate today = Day(2024, 3, 10);
  const struct {
    const char* name;
    TDate from, to;
    bool warn, query;
  } cases[] = {
      {"today", today, today, false, true},
      {"90 days", today - days{90}, today, false, true},
      {"91 days warn and still query", today - days{91}, today, true, true},
      {"a year back", today - days{365}, today, true, true},
      {"from tomorrow", today + days{1}, today + days{1}, false, true},
      {"from tomorrow + 1", today + days{2}, today + days{2}, false, false},
      {"long range starting in the future warns only", today + days{2}, today + days{200}, true,
       false},
      {"from after to", today, today - days{1}, false, false},
      {"to in the future", today - days{3}, today + days{30}, false, true},
  };
  for (const auto& c : cases) {
    const TRangeDecision d = DecideRange({c.from, c.to}, today);
    EXPECT_EQ(d.warn, c.warn) << c.name;
    EXPECT_EQ(d.query, c.query) << c.name;
  }
}

TEST(StatementRules, OpeningRangesAndDates) {
  // The frozen view is expected to start 61 days before 1 March 2024; that count includes the 29
  // days of February 2024.
  const TDate today = Day(2024, 3, 1);
  EXPECT_EQ(TodayRange(today).from, today);
  EXPECT_EQ(TodayRange(today).to, today);
  EXPECT_EQ(DateText(FrozenViewRange(today).from), "2023-12-31");  // across a leap February
  EXPECT_EQ(DateText(FrozenViewRange(today).to), "2024-03-01");
  EXPECT_EQ(DateText(Day(2024, 2, 29)), "2024-02-29");
  // LongRangeWarning puts the given contact number into a fixed message, with a full stop straight
  // after the number.
  EXPECT_EQ(
      LongRangeWarning("400-000-0000"),
      "为了减轻服务器查询压力，用户只能查询近3个月内的帐户明细。如需要查询全部明细，请联系网站"
      "客服：400-000-0000.");
}

// SetTodaySource swaps the clock that Today() reads and returns the one it replaced, so a test can
// pin a date and then put the old source back. The last check relies on the real date never being
// the pinned one.
TEST(StatementRules, TodayFollowsItsSource) {
  const TDate pinned = Day(2001, 9, 9);
  const TTodaySource previous = SetTodaySource([pinned] { return pinned; });
  EXPECT_EQ(Today(), pinned);
  SetTodaySource(previous);
  EXPECT_NE(Today(), pinned);
}

// With inout 0 the amount fills the income cell at index 3 and the expense cell stays empty. Money
// cells are a yuan sign and two decimals, so 1100.5 shows as ￥1100.50. The fee cell is empty
// because hm is left unset here.
TEST(StatementRules, CellsShowIncomeOrExpenseAndTheFeeAboveZero) {
  TUserTradeInfo income;
  income.time = "2024-03-10 12:00:00";
  income.pc = "A1";
  income.sn = "添加预付款";
  income.inout = 0;
  income.pm = 100;
  income.hp = 1100.5;
  income.con = "账户充值";
  EXPECT_EQ(StatementCells(income),
            (std::array<std::string, 8>{"2024-03-10 12:00:00", "A1", "添加预付款", "￥100.00", "",
                                        "", "￥1100.50", "账户充值"}));

  TUserTradeInfo expense = income;
  // inout 3 moves the amount into the expense cell at index 4, and 24.005 is expected to show as
  // ￥24.00. A fee above zero fills cell 5.
  expense.inout = 3;
  expense.pm = 24.005;
  expense.hm = 0.5;
  // The type text is HTML-escaped in its cell, so any markup in it shows as plain text.
  expense.sn = "<b>购买</b>";
  const auto cells = StatementCells(expense);
  EXPECT_EQ(cells[2], "&lt;b&gt;购买&lt;/b&gt;");
  EXPECT_EQ(cells[3], "");
  EXPECT_EQ(cells[4], "￥24.00");
  EXPECT_EQ(cells[5], "￥0.50");
  // A negative fee, like a fee of zero, leaves the fee cell empty.
  expense.hm = -1;
  EXPECT_EQ(StatementCells(expense)[5], "");
}

// A record link is accepted only as exactly five decimal integers joined by '|'. A leading minus
// is allowed (-1), but a plus, blanks, a trailing separator or newline, hex, a fraction, an empty
// field or a value too large for its field (99999999999) makes it fail.
TEST(StatementRules, RecordLinksAreExactlyFiveIntegers) {
  const auto link = ParseRecordLink("28|135|2|7|0");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->lottery, 28);
  EXPECT_EQ(link->play, 135);
  EXPECT_EQ(link->sort, 2);
  EXPECT_EQ(link->record, 7);
  EXPECT_EQ(link->item, 0);
  EXPECT_EQ(ParseRecordLink("-1|0|0|0|0")->lottery, -1);
  for (const char* hostile :
       {"", "|", "28|135|2|7", "28|135|2|7|0|1", "28|135|x|7|0", "28||2|7|0", " 28|135|2|7|0",
        "28|135|2|7|0 ", "28|135|2|7|0\n", "99999999999|1|1|1|1", "+1|1|1|1|1", "1.5|1|1|1|1",
        "0x1|1|1|1|1", "28|135|2|7|0|", "javascript:alert(1)", "28,135,2,7,0"})
    EXPECT_FALSE(ParseRecordLink(hostile)) << hostile;
}

// DetailMarkup keeps an anchor only when its href is a valid five-part record link. It rewrites
// that anchor as an uppercase A with href as its only attribute and closes it if it was left open.
// Other anchors keep just their text, stray closing tags vanish, and everything else is
// HTML-escaped. DetailPlainText drops every anchor tag and leaves the rest unescaped.
TEST(StatementRules, DetailKeepsOnlyRecordLinksAndShowsTheRestAsText) {
  const struct {
    const char* con;
    const char* markup;
    const char* plain;
  } cases[] = {
      {"追号撤销解冻 ZH1 <a href=\"28|1|2|5|0\">详情</a>",
       "追号撤销解冻 ZH1 <A href=\"28|1|2|5|0\">详情</A>", "追号撤销解冻 ZH1 详情"},
      {"<A HREF=\"28|1|1|42|0\" onclick=\"x()\">看</A>", "<A href=\"28|1|1|42|0\">看</A>", "看"},
      {"<a href=\"javascript:alert(1)\">点我</a>", "点我", "点我"},
      {"<a href=\"28|1|1|42\">四个数</a>", "四个数", "四个数"},
      {"<a>无目标</a>", "无目标", "无目标"},
      {"<a href=\"28|1|1|42|0\">未闭合", "<A href=\"28|1|1|42|0\">未闭合</A>", "未闭合"},
      {"多余</a>结尾", "多余结尾", "多余结尾"},
      {"<b>粗</b> & <img src=x onerror=y>",
       "&lt;b&gt;粗&lt;/b&gt; &amp; &lt;img src=x onerror=y&gt;",
       "<b>粗</b> & <img src=x onerror=y>"},
      {"1 < 2 > 0", "1 &lt; 2 &gt; 0", "1 < 2 > 0"},
      {"<abbr>不是链接</abbr>", "&lt;abbr&gt;不是链接&lt;/abbr&gt;", "<abbr>不是链接</abbr>"},
      {"<a href=\"1|2|3|4|5\"><a href=\"6|7|8|9|10\">二</a>",
       "<A href=\"1|2|3|4|5\"></A><A href=\"6|7|8|9|10\">二</A>", "二"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DetailMarkup(c.con), c.markup) << c.con;
    EXPECT_EQ(DetailPlainText(c.con), c.plain) << c.con;
  }
}

// PageRows gives the half-open row range [first, end) of one page, clamped to count. For 45 rows
// at 20 per page, page 2 is 40..45 and page 3 is empty at 45..45. A negative page or a zero size
// gives 0..0. StoredIndexOrFirst keeps a remembered index only if it lies in 0..count-1 and
// otherwise returns 0, which is also the result when count is 0.
TEST(RecordCells, PagesAndRememberedIndexes) {
  const struct {
    size_t count;
    int page, size;
    size_t first, end;
  } pages[] = {{0, 0, 20, 0, 0},    {1, 0, 20, 0, 1},    {20, 0, 20, 0, 20}, {21, 1, 20, 20, 21},
               {45, 2, 20, 40, 45}, {45, 3, 20, 45, 45}, {45, -1, 20, 0, 0}, {45, 0, 0, 0, 0}};
  for (const auto& p : pages) {
    const TPageRows rows = PageRows(p.count, p.page, p.size);
    EXPECT_EQ(rows.first, p.first) << p.count << "/" << p.page;
    EXPECT_EQ(rows.end, p.end) << p.count << "/" << p.page;
  }
  EXPECT_EQ(StoredIndexOrFirst(2, 3), 2);
  EXPECT_EQ(StoredIndexOrFirst(3, 3), 0);
  EXPECT_EQ(StoredIndexOrFirst(-1, 3), 0);
  EXPECT_EQ(StoredIndexOrFirst(0, 0), 0);
}
