// Chase records: the state filter, the period cells of every lottery and
// state, the plan's texts, the period links, and the two code formats.
#include <gtest/gtest.h>

#include "core/account/ChaseRules.h"

using namespace zer;

namespace {

// Builds a plan whose mpid is state * 10 + playtype, so the ids a filter returns show which plans
// passed: Plan(100) gets 1001 and Plan(0, 23) gets 23.
TSuperAddRec Plan(int state, int playtype = 1) {
  TSuperAddRec p;
  p.state = state;
  p.playtype = playtype;
  p.mpid = state * 10 + playtype;
  return p;
}

// Collects mpids in input order, so the comparisons also check that filtering keeps that order.
std::vector<int> Ids(const TSuperAddRecs& plans) {
  std::vector<int> ids;
  for (const TSuperAddRec& p : plans) ids.push_back(p.mpid);
  return ids;
}

// Expected markup for the cancel link of period 77 and for the view link of lottery 28, play 135,
// project 9; their href texts are the forms ParsePeriodLink reads below.
const std::string kCancel = "<A href=\"0|77\">取消</A>";
const std::string kView = "<A href=\"1|28|135|9\">查看方案</A>";
const std::string kRed = "<FONT color=\"#FF0000\">已撤单</font>";

}  // namespace

TEST(ChaseRules, StateFilterByLottery) {
  const TSuperAddRecs plans = {Plan(0), Plan(1), Plan(2), Plan(100), Plan(5)};
  // Worked: for lottery 28, Running keeps states 0 and 5 (ids 1 and 51), while lottery 12 also
  // keeps 2 and 100; Finished keeps states 1, 2, 100 and 5 for both lotteries.
  const struct {
    int lottery;
    TChaseFilter filter;
    std::vector<int> ids;
  } cases[] = {
      {28, TChaseFilter::All, {1, 11, 21, 1001, 51}},
      {28, TChaseFilter::Running, {1, 51}},
      {12, TChaseFilter::Running, {1, 21, 1001, 51}},  // lottery 12 still runs in state 2
      {28, TChaseFilter::Finished, {11, 21, 1001, 51}},
      {12, TChaseFilter::Finished, {11, 21, 1001, 51}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Ids(FilterPlans(c.lottery, c.filter, plans)), c.ids)
        << c.lottery << "/" << static_cast<int>(c.filter);
  // All four plans are in state 0, so each id is the play type. Lottery 10005 keeps plays 23 and
  // 63, lottery 5 keeps only 24, and 10028 keeps all four, including 23 + 256.
  const TSuperAddRecs plays = {Plan(0, 23), Plan(0, 24), Plan(0, 63), Plan(0, 23 + 256)};
  EXPECT_EQ(Ids(FilterPlans(10005, TChaseFilter::All, plays)), (std::vector<int>{23, 63}));
  EXPECT_EQ(Ids(FilterPlans(5, TChaseFilter::All, plays)), std::vector<int>{24});
  EXPECT_EQ(Ids(FilterPlans(10028, TChaseFilter::All, plays)).size(), 4u);
}

TEST(ChaseRules, PeriodCellsByLotteryAndState) {
  TSuperAddDetail p;
  p.id = 77;
  p.lottype = 28;
  p.playtype = 135;
  p.pid = 9;
  p.exp = "2024031";
  p.beishu = 2;
  p.expmoney = 4.5;
  p.proid = "P9";
  p.getmoney = 12;
  p.isjprize = 1;
  const std::string prize = "奖金: <FONT color=\"#FF0000\">￥12.00</font>";
  // Cells 4, 5 and 6 hold the state text, the stop cell and the prize. For lotteries 27 and 29 the
  // tested values -201, -250 and -299 give the red cancelled mark, -101, -150 and -198 give the
  // waiting text, and 100 is finished, while -300, -199 and 1 leave all three cells empty. With
  // cstate 0 the stop cell is the cancel link while allowcancel is 0; once allowcancel is set,
  // lottery 28 shows the view link and the others a plain text.
  const struct {
    int lottery, cstate, allowcancel;
    std::string state, stop, prize;
  } cases[] = {
      {12, 0, 0, "未完成", kCancel, ""},
      {12, 0, 1, "未完成", "出票中", ""},
      {12, -1, 0, kRed, "", ""},
      {12, 1, 0, "已完成", "P9", prize},
      {12, 10, 0, "等待系统撤单", "", ""},
      {12, 2, 0, "", "", ""},
      {27, 0, 0, "未完成", kCancel, ""},
      {29, 0, 3, "未完成", "出票中", ""},
      {27, -250, 0, kRed, "", ""},
      {29, -201, 0, kRed, "", ""},
      {29, -299, 0, kRed, "", ""},
      {27, -300, 0, "", "", ""},
      {27, -150, 0, "等待系统撤单", "", ""},
      {29, -101, 0, "等待系统撤单", "", ""},
      {29, -198, 0, "等待系统撤单", "", ""},
      {29, -199, 0, "", "", ""},
      {27, 100, 0, "已完成", "P9", prize},
      {27, 1, 0, "", "", ""},
      {28, 0, 0, "未完成", kCancel, ""},
      {28, 0, 1, "未完成", kView, ""},
      {28, -250, 0, kRed, "", ""},
      {28, 1, 0, "已完成", kView, ""},
      {28, 2, 0, kRed, "", ""},
      {28, 100, 0, "", "", ""},
      {28, -1, 0, "", "", ""},
  };
  for (const auto& c : cases) {
    p.cstate = c.cstate;
    p.allowcancel = c.allowcancel;
    // The third argument turns links on; the check after the loop turns them off.
    const auto cells = PeriodCells(p, c.lottery, true);
    EXPECT_EQ(cells[4], c.state) << c.lottery << "/" << c.cstate;
    EXPECT_EQ(cells[5], c.stop) << c.lottery << "/" << c.cstate;
    EXPECT_EQ(cells[6], c.prize) << c.lottery << "/" << c.cstate;
  }
  // Cells 0 to 3 carry the period, the multiple, the money and the open code. With no open code
  // assigned, cell 3 shows a fixed text, and with links off cell 5 holds the bare label instead of
  // the anchor.
  p.cstate = 1;
  const auto cells = PeriodCells(p, 28, false);
  EXPECT_EQ(cells[0], "2024031");
  EXPECT_EQ(cells[1], "2");
  EXPECT_EQ(cells[2], "4.5");
  EXPECT_EQ(cells[3], "未开奖");
  EXPECT_EQ(cells[5], "查看方案") << "no link while no project window exists";
}

TEST(ChaseRules, PrizeTexts) {
  TSuperAddDetail p;
  p.cstate = 1;
  p.opencode = "01,02<x>";
  p.isjprize = 1;
  p.getmoney = 0;
  // A won period with a zero prize shows the amount without the red font used for 12.00 above; the
  // open code is HTML-escaped.
  EXPECT_EQ(PeriodCells(p, 12, true)[6], "奖金: ￥0.00");
  EXPECT_EQ(PeriodCells(p, 12, true)[3], "01,02&lt;x&gt;");
  p.isjprize = 0;
  p.getmoney = 5;
  // With isjprize 0 the prize cell shows the waiting text whatever getmoney holds.
  EXPECT_EQ(PeriodCells(p, 12, true)[6], "等待开奖");
}

TEST(ChaseRules, PeriodAndPlanLinks) {
  const auto cancel = ParsePeriodLink("0|77");
  ASSERT_TRUE(cancel);
  EXPECT_EQ(std::get<TCancelPeriod>(*cancel).periodId, 77);
  const auto view = ParsePeriodLink("1|28|135|9");
  ASSERT_TRUE(view);
  EXPECT_EQ(std::get<TViewProject>(*view).lottery, 28);
  EXPECT_EQ(std::get<TViewProject>(*view).play, 135);
  EXPECT_EQ(std::get<TViewProject>(*view).id, 9);
  // Cancel links take exactly two fields and view links exactly four. A wrong count, an unknown
  // kind, a kind paired with the other kind's count, non-digits and a trailing space are all
  // refused.
  for (const char* hostile : {"", "0", "0|", "0|77|1", "1|28|135", "0|28|135|9", "1|28|135|9|1",
                              "0|x", "2|28|135|9x", "0|77 "})
    EXPECT_FALSE(ParsePeriodLink(hostile)) << hostile;
  // Plan links accept only a bare integer.
  EXPECT_EQ(ParsePlanLink("15"), 15);
  for (const char* hostile : {"", "15|1", "1e3", "15 ", "abc"})
    EXPECT_FALSE(ParsePlanLink(hostile)) << hostile;
}

TEST(ChaseRules, PlanTexts) {
  TSuperAddRec plan;
  plan.mpid = 15;
  plan.proid = "ZH<15>";
  plan.playname = "复式";
  plan.allmoney = 10;
  plan.sucmoney = 4.5;
  plan.expnum = 5;
  plan.sucnum = 2;
  plan.cancelnum = 1;
  plan.isstop = 1;
  plan.state = 0;
  plan.code = "01,02,03,04,05|06,07$02,03,04,05,06|07,08";
  const std::string red = "<FONT color=\"#FF0000\">";
  // Lottery 28 shows mpid on the number line while lottery 12 shows the escaped proid. The user
  // name is escaped and money is printed with two decimals and a unit.
  EXPECT_EQ(PlanDetailMarkup(plan, "张<三>", 28),
            "追号用户:" + red + "张&lt;三&gt;</FONT><BR>追号编号:" + red +
                "15</FONT><BR>玩        法:" + red + "复式</FONT><BR>追号总额:" + red +
                "10.00 元</FONT><BR>已追总额:" + red + "4.50 元</FONT><BR>追号期数:" + red +
                "5 期</FONT><BR>");
  EXPECT_NE(PlanDetailMarkup(plan, "u", 12).find(red + "ZH&lt;15&gt;</FONT>"), std::string::npos);
  // isstop 1 and state 0 map to the yes text and the running text; after the change, 0 and 2 map
  // to the no text and the finished text.
  EXPECT_EQ(PlanDetail2Markup(plan), "已追期数:" + red + "2 期</FONT><BR>取消期数:" + red +
                                         "1 期</FONT><BR>中奖后是否停止追号:" + red +
                                         "是</FONT><BR>进行状态:" + red + "进行中</FONT>");
  plan.state = 2;
  plan.isstop = 0;
  EXPECT_NE(PlanDetail2Markup(plan).find(red + "否</FONT>"), std::string::npos);
  EXPECT_NE(PlanDetail2Markup(plan).find(red + "已完成</FONT>"), std::string::npos);

  // Each $-piece goes on its own CRLF line after the header. Lottery 28 keeps codes as they are,
  // 29 expands play tags and 32 expands banker codes, which the last two tests check in detail.
  EXPECT_EQ(PlanCodeText(plan, 28), "投注内容:\r\n01,02,03,04,05|06,07\r\n02,03,04,05,06|07,08");
  plan.code = "[111]12$[104]12345";
  EXPECT_EQ(PlanCodeText(plan, 29), "投注内容:\r\n[大小单双]小大\r\n[五星复式]12345");
  plan.code = "*,1,*,3$01[*,3,*]01[1,*,0]";
  EXPECT_EQ(PlanCodeText(plan, 32), "投注内容:\r\n02,04|1,3\r\n01,02(胆),03|1,3,0");

  plan.code = "[111]45";
  // Cell 0 links the escaped proid to mpid, cell 2 shows the formatted code, cell 6 the total
  // money, cell 8 the state linked to mpid (state is still 2 here), and cell 11 the stop flag,
  // still 0.
  const auto cells = PlanCells(plan, 29);
  EXPECT_EQ(cells[0], "<A href=\"15\">ZH&lt;15&gt;</A>");
  EXPECT_EQ(cells[2], "[大小单双]双单");
  EXPECT_EQ(cells[6], "￥10.00");
  EXPECT_EQ(cells[8], "<A href=\"15\">已完成</A>");
  EXPECT_EQ(cells[11], "否");
  // Lottery 28 leaves a tagged code raw.
  EXPECT_EQ(PlanCells(plan, 28)[2], "[111]45");
}

TEST(ChaseRules, FormatPlayTags) {
  // Each bracketed number is replaced by a play name. After tag 111 each digit also becomes a
  // word, so 12 and 45 each turn into two words. Unknown tags such as 119, an empty text and a
  // bare $ pass through unchanged.
  const struct {
    const char* code;
    const char* shown;
  } cases[] = {
      {"[104]12345", "[五星复式]12345"},
      {"[111]1245$[111]12", "[大小单双]小大双单$[大小单双]小大"},
      {"[104]12345$[111]12", "[五星复式]12345$[大小单双]小大"},
      {"[117]12$[124]3", "[ 二星组选单式]12$[五星通选复式]3"},
      {"[115]1$[116]2$[118]3$[105]4", "[混投]1$[二星组选复式]2$[二星组选和值]3$[三星复式]4"},
      {"[119]1", "[119]1"},
      {"", ""},
      {"$", "$"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPlayTags(c.code), c.shown) << c.code;
}

TEST(ChaseRules, FormatBankerCodeWithinBounds) {
  // Each non-* entry at position i puts i, as two digits, in the front list and its value in the
  // back list, merged by position across the groups; entries of the first bracketed list carry the
  // banker mark. So 01[*,3,*]01[1,*,0] gives 01, a banker 02, 03 and the back 1,3,0. A list
  // without brackets numbers its entries the same way, and each $-piece becomes a CRLF line.
  // Malformed inputs such as [ or 01[] still give a front|back pair.
  const struct {
    const char* code;
    const char* shown;
  } cases[] = {
      {"01[*,3,*]01[1,*,0]", "01,02(胆),03|1,3,0"},
      {"*,1,*,3", "02,04|1,3"},
      {"*,1,*,3$01[*,3,*]01[1,*,0]", "02,04|1,3\r\n01,02(胆),03|1,3,0"},
      {"1,2,3,4,5,6,7,8,9,0,1", "01,02,03,04,05,06,07,08,09,10,11|1,2,3,4,5,6,7,8,9,0,1"},
      {"*,*", "|"},
      {"", ""},
      {"$", "|\r\n|"},
      {"[", "|"},
      {"01[", "|"},
      {"01[]", "|"},
      {"]", "01|]"},
      {"01[7]", "01(胆)|7"},
      {"01[7,8]0", "01(胆),02(胆)|7,8"},
      {"01[*,*,5]01[1,2]", "01,02,03(胆)|1,2,5"},
      {"01[*]01[1,2,3]", "01,02,03|1,2,3"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatBankerCode(c.code), c.shown) << c.code;
}
