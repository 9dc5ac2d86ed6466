// My bets: the settled periods, which rows a lottery lists, the totals over
// the page and over everything, the cells of both grids, which window a
// project opens in, and the purchases and statement as CSV files.
#include <gtest/gtest.h>

#include <numeric>

#include "core/account/RecordCsv.h"
#include "core/account/TradeRules.h"

using namespace zer;

namespace {

// Row sets only what the filters and totals read: lottery, play and the three amounts. Every other
// field keeps its default.
TSearchBuyRecord Row(int lotid, int pid, double am = 0, double rgm = 0, double gm = 0) {
  TSearchBuyRecord r;
  r.lotid = lotid;
  r.pid = pid;
  r.am = am;
  r.rgm = rgm;
  r.gm = gm;
  return r;
}

// Plays reduces records to their play ids, in order, so a filter's result can be compared with a
// plain vector.
std::vector<int> Plays(const TSearchBuyRecords& rows) {
  std::vector<int> plays;
  for (const TSearchBuyRecord& r : rows) plays.push_back(r.pid);
  return plays;
}

}  // namespace

// Choices 0..3 map to 7, 15, 30 and 90 days. Any other choice, whether negative or past 3, falls
// back to 7.
TEST(TradeRules, SettledPeriods) {
  EXPECT_EQ(SettledDayCount(0), 7);
  EXPECT_EQ(SettledDayCount(1), 15);
  EXPECT_EQ(SettledDayCount(2), 30);
  EXPECT_EQ(SettledDayCount(3), 90);
  EXPECT_EQ(SettledDayCount(4), 7);
  EXPECT_EQ(SettledDayCount(-1), 7);
}

// Every row here carries lotid 1, so only pid decides what is kept. Kept rows stay in the order
// the reply gave them. Lottery 5 keeps none, lottery 28 keeps all, and 10028 falls back to its
// base lottery's rows.
TEST(TradeRules, LotteriesListTheirOwnPlaysInReplyOrder) {
  TSearchBuyRecords reply;
  for (int pid : {3, 43, 1, 5, 258, 2, 44, -2, 4, 23, 63, 300}) reply.push_back(Row(1, pid));
  const struct {
    int lottery;
    std::vector<int> kept;
  } cases[] = {
      {1, {3, 1, 2, 4}},  // 258 would be 2 in a set of bytes: it never matches
      {10001, {43, 44}},
      {10005, {23, 63}},
      {5, {}},
      {28, {3, 43, 1, 5, 258, 2, 44, -2, 4, 23, 63, 300}},
      // A subset lottery whose plays are not known lists its base lottery's rows.
      {10028, {3, 43, 1, 5, 258, 2, 44, -2, 4, 23, 63, 300}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Plays(KeepLotteryPlays(c.lottery, reply)), c.kept) << c.lottery;
}

// Row i has am 10+i, rgm 1.25, and a gm only on the last row. The first 18 rows give am 180 +
// (0+…+17) = 333, rgm 22.5 and gm 0; all 20 give 390, 25 and 100.5. With its flag true,
// TotalsCells adds a third, coloured cell for gm.
TEST(TradeRules, PageAndOverallTotals) {
  TSearchBuyRecords rows;
  for (int i = 0; i < 20; ++i) rows.push_back(Row(28, 1, 10 + i, 1.25, i == 19 ? 100.5 : 0));
  // The sums below hold only if kTradePageRows is 18, which leaves the last two rows, and the only
  // gm, off the page.
  const std::span<const TSearchBuyRecord> page(rows.data(), kTradePageRows);
  const TTradeTotals pageTotals = SumTrades(page);
  EXPECT_DOUBLE_EQ(pageTotals.am, 18 * 10 + 17 * 18 / 2);
  EXPECT_DOUBLE_EQ(pageTotals.rgm, 18 * 1.25);
  EXPECT_DOUBLE_EQ(pageTotals.gm, 0);
  const TTradeTotals all = SumTrades(rows);
  EXPECT_DOUBLE_EQ(all.am, 20 * 10 + 19 * 20 / 2);
  EXPECT_DOUBLE_EQ(all.gm, 100.5);
  EXPECT_EQ(TotalsCells(all, false), (std::vector<std::string>{"￥390.00", "￥25.00"}));
  EXPECT_EQ(
      TotalsCells(pageTotals, true),
      (std::vector<std::string>{"￥333.00", "￥22.50", "<font color = \"clred\">￥0.00</font>"}));
}

// With flags false, true the nine cells start with a link of lottery, play and id (28|135|42)
// around the escaped project number, and show renqi as a percentage. With true, false there are 11
// cells and the number is unlinked. my 1 and my 0 give two different status texts, allgm shows in
// one colour and gm in another.
TEST(TradeRules, CellsOfBothGrids) {
  TSearchBuyRecord r = Row(28, 135, 60, 6, 0);
  r.id = 42;
  r.proid = "HM<42>";
  r.lotn = "大乐透";
  r.playn = "胆拖";
  r.exp = "2024031";
  r.fn = "<script>";
  r.at = "2024-03-10 10:00:00";
  r.renqi = 35;
  r.allgm = 1234.5;
  r.my = 1;
  EXPECT_EQ(TradeCells(r, false, true),
            (std::vector<std::string>{"<A href=\"28|135|42\">HM&lt;42&gt;</A>", "大乐透", "胆拖",
                                      "2024031", "&lt;script&gt;", "￥60.00", "￥6.00", "35%",
                                      "2024-03-10 10:00:00"}));
  const std::vector<std::string> settled = TradeCells(r, true, false);
  ASSERT_EQ(settled.size(), 11u);
  EXPECT_EQ(settled[0], "HM&lt;42&gt;");
  EXPECT_EQ(settled[7], "满员");
  EXPECT_EQ(settled[8], "<font color = \"clred\">￥1234.50</font>");
  EXPECT_EQ(settled[9], "<font color = \"#1f3a87\">￥0.00</font>");
  r.my = 0;
  EXPECT_EQ(TradeCells(r, true, false)[7], "未满员");
}

// For TradeProjectWindow, ishm 1 opens the joint window except for lottery 1 with play 2 or 4,
// which open the behalf window; every other ishm opens behalf. ProjectWindowOf looks only at ishm,
// so lottery 1 with play 2 still gives joint.
TEST(TradeRules, ProjectWindows) {
  const struct {
    int ishm, lottery, play;
    TProjectWindow trade, other;
  } cases[] = {
      {1, 28, 1, TProjectWindow::Joint, TProjectWindow::Joint},
      {0, 28, 1, TProjectWindow::Behalf, TProjectWindow::Behalf},
      {2, 28, 1, TProjectWindow::Behalf, TProjectWindow::Behalf},
      {1, 1, 2, TProjectWindow::Behalf, TProjectWindow::Joint},
      {1, 1, 4, TProjectWindow::Behalf, TProjectWindow::Joint},
      {1, 1, 1, TProjectWindow::Joint, TProjectWindow::Joint},
      {1, 10001, 2, TProjectWindow::Joint, TProjectWindow::Joint},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TradeProjectWindow(c.ishm, c.lottery, c.play), c.trade)
        << c.ishm << "/" << c.lottery << "/" << c.play;
    EXPECT_EQ(ProjectWindowOf(c.ishm), c.other) << c.ishm;
  }
}

// A project link must be exactly three decimal integers joined by '|', and each must fit an int,
// so 2147483648 (one past INT_MAX) fails. Blanks, letters and a trailing separator also fail.
TEST(TradeRules, ProjectLinksAreExactlyThreeIntegers) {
  const auto link = ParseProjectLink("28|135|42");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->lottery, 28);
  EXPECT_EQ(link->play, 135);
  EXPECT_EQ(link->id, 42);
  for (const char* hostile : {"", "28|135", "28|135|42|1", "28|135|4x", "28|135|", "a|b|c",
                              "28|135|42 ", "28|135|2147483648"})
    EXPECT_FALSE(ParseProjectLink(hostile)) << hostile;
}

// Both CSV writers begin with a UTF-8 BOM and a header, end every line with CRLF and print amounts
// with two decimals. A field that starts with '=' or '-' gets a leading apostrophe. A field
// holding a comma, a quote or a line break is wrapped in quotes, with its own quotes doubled.
TEST(RecordCsv, EveryRowWithABomAHeaderAndTwoDecimals) {
  TSearchBuyRecord r = Row(28, 1, 12, 2.5, 7);
  r.proid = "HM1";
  r.lotn = "大乐透";
  r.playn = "复式";
  r.exp = "2024031";
  r.fn = "=HYPERLINK(\"x\")";
  r.at = "2024-03-10 10:00:00";
  r.renqi = 50;
  r.allgm = 70;
  const std::string bom = "\xEF\xBB\xBF";
  EXPECT_EQ(TradesCsv({r}, false),
            bom + "方案编号,彩种,玩法,期号,发起人,方案金额,认购金额,进度,认购时间\r\n" +
                "HM1,大乐透,复式,2024031,\"'=HYPERLINK(\"\"x\"\")\",12.00,2.50,50%,2024-03-10 "
                "10:00:00\r\n");
  r.fn = "张三";
  EXPECT_EQ(
      TradesCsv({r, r}, true),
      bom + "方案编号,彩种,玩法,期号,发起人,方案金额,认购金额,状态,方案奖金,您的奖金,认购时间\r\n" +
          "HM1,大乐透,复式,2024031,张三,12.00,2.50,未满员,70.00,7.00,2024-03-10 10:00:00\r\n" +
          "HM1,大乐透,复式,2024031,张三,12.00,2.50,未满员,70.00,7.00,2024-03-10 10:00:00\r\n");

  TUserTradeInfo in, out;
  in.time = out.time = "2024-03-10 12:00:00";
  in.sn = "添加预付款";
  in.pm = 100;
  in.hp = 100;
  in.con = "充值,网银";
  out.inout = 1;
  out.sn = "购买彩票";
  out.pc = "-5";
  // 0.1 + 0.2 is not exactly 0.3 as a double, yet the two-decimal field shows 0.30. The detail
  // column takes the plain text of the link markup and keeps its inner CRLF inside the quotes.
  out.pm = 0.1 + 0.2;
  out.hm = 1;
  out.hp = 99.7;
  out.con = "购买 <a href=\"28|1|1|9|0\">详情</a>\r\n第二行";
  EXPECT_EQ(StatementCsv({in, out}),
            bom + "交易时间,订单号,交易类型,收入,支出,手续费,余额,明细\r\n" +
                "2024-03-10 12:00:00,,添加预付款,100.00,,,100.00,\"充值,网银\"\r\n" +
                "2024-03-10 12:00:00,'-5,购买彩票,,0.30,1.00,99.70,\"购买 详情\r\n第二行\"\r\n");
  // With no rows the file is just the BOM and the header line.
  EXPECT_EQ(StatementCsv({}), bom + "交易时间,订单号,交易类型,收入,支出,手续费,余额,明细\r\n");
}
