/*
 * Tests TPickModel, the ball grid of a pick window, together with the free functions that lay out
 * each play's balls, turn picks into code text, count bets, clear rows and build basket entries.
 * The helpers find a ball's index by group and number, and they build a model the way the frame
 * does: banker mode first, then one AddBall for each TBallPlace of BallLayout. Each test then
 * drives the model only through Press with a button. It checks selection, banker flags, group
 * texts, restored state and the refusal messages of the basket and random functions.
 */
#include "core/lotto/PickModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zer {
namespace {

// The index of the ball with that number in that group.
int BallOf(const TPickModel& m, int group, int number) {
  // Linear search over every ball. On no match the test is marked failed but keeps running, and -1
  // is returned; Press(-1) is a no-op that returns 0, as shown further down.
  for (int i = 0; i < m.Count(); ++i)
    if (m.Ball(i).group == group && m.Ball(i).number == number) return i;
  ADD_FAILURE() << "no ball " << number << " in group " << group;
  return -1;
}

// Front numbers live in groups 0-3 by tens, back numbers in 4 (1-6) and 5 (7-12).
int Front(const TPickModel& m, int n) {
  // Example: 17 is above 10 and at most 20, so it is looked up in group 1; 35 falls through every
  // test and is looked up in group 3.
  return BallOf(m, n <= 10 ? 0 : n <= 20 ? 1 : n <= 30 ? 2 : 3, n);
}
int Back(const TPickModel& m, int n) {
  // Back number 6 is searched in group 4 and back number 7 in group 5.
  return BallOf(m, n <= 6 ? 4 : 5, n);
}

// The balls of a play as the frame adds them; banker mode in banker/drag play.
TPickModel Laid(int play) {
  TPickModel m;
  // Banker mode must be set on the model for the right button to make bankers; in the basic play
  // the right button only picks.
  m.SetDanMode(play == kBankerPlay);
  // Balls are added in layout order, so a ball's model index equals its index in BallLayout; the
  // extra play cases rely on this when they press index 0, 4 or 7 directly.
  for (const TBallPlace& p : BallLayout(play)) m.AddBall(p.number, p.group, p.column);
  return m;
}

TEST(PickModel, LeftTogglesRightMakesBankersOnlyInBankerMode) {
  TPickModel m = Laid(kBankerPlay);
  const int three = Front(m, 3);
  // Press returns 1 when a ball is turned on or changes role, -1 when it is turned off, and 0 when
  // nothing changes.
  EXPECT_EQ(m.Press(three, TPickButton::Left), 1);
  EXPECT_EQ(m.LastIndex(), three);
  EXPECT_EQ(m.Press(three, TPickButton::Left), -1);
  EXPECT_FALSE(m.IsSelected(three));
  EXPECT_EQ(m.LastIndex(), three) << "turning a ball off keeps the last one turned on";

  // A right click makes a picked ball a banker, a left click makes it a drag again.
  m.Press(three, TPickButton::Left);
  // After this the ball is a banker and no longer selected, so for this ball the two flags never
  // hold together.
  EXPECT_EQ(m.Press(three, TPickButton::Right), 1);
  EXPECT_TRUE(m.IsBanker(three));
  EXPECT_FALSE(m.IsSelected(three));
  EXPECT_EQ(m.Press(three, TPickButton::Left), 1);
  EXPECT_TRUE(m.IsSelected(three));
  EXPECT_FALSE(m.IsBanker(three));
  // Buttons other than left and right are ignored, and the pick stays as it was.
  EXPECT_EQ(m.Press(three, TPickButton::Other), 0);
  EXPECT_TRUE(m.IsSelected(three));

  TPickModel basic = Laid(kBasicPlay);
  const int seven = Front(basic, 7);
  EXPECT_EQ(basic.Press(seven, TPickButton::Right), 1);
  EXPECT_TRUE(basic.IsSelected(seven)) << "without banker mode the right button picks";
  EXPECT_FALSE(basic.IsBanker(seven));

  // Indexes outside the balls and disabled balls change nothing.
  EXPECT_EQ(m.Press(-1, TPickButton::Left), 0);
  // Count() is one past the last index; the IsSelected query at that index answers false rather
  // than failing.
  EXPECT_EQ(m.Press(m.Count(), TPickButton::Left), 0);
  EXPECT_FALSE(m.IsSelected(m.Count()));
  m.SetEnabled(Front(m, 9), false);
  EXPECT_EQ(m.Press(Front(m, 9), TPickButton::Left), 0);
}

TEST(PickModel, GroupTextsAndClearSelectionKeepBankers) {
  TPickModel m = Laid(kBankerPlay);
  m.Press(Front(m, 17), TPickButton::Left);
  m.Press(Front(m, 3), TPickButton::Left);
  m.Press(Front(m, 5), TPickButton::Right);
  // Each group has its own text, with numbers zero-padded to two digits: 3 is in group 0 and 17 in
  // group 1. 5 was made a banker, so it shows only in BankerText.
  EXPECT_EQ(m.SelectedText(0), "03");
  EXPECT_EQ(m.SelectedText(1), "17");
  EXPECT_EQ(m.BankerText(0), "05");
  EXPECT_EQ(m.SelectedText(2), "");
  // Normal picks of every group are dropped while the banker 05 is kept.
  m.ClearSelection();
  EXPECT_EQ(m.SelectedText(0), "");
  EXPECT_EQ(m.SelectedText(1), "");
  EXPECT_EQ(m.BankerText(0), "05");
  // A disabled ball's pick is not part of the text.
  m.SetEnabled(Front(m, 5), false);
  EXPECT_EQ(m.BankerText(0), "");
}

TEST(PickModel, RestorePutsEveryPickBackAsItWas) {
  TPickModel m = Laid(kBankerPlay);
  m.Press(Front(m, 1), TPickButton::Right);
  m.Press(Front(m, 2), TPickButton::Left);
  // State() returns a value comparable with ==; it is saved before the changes so that Restore can
  // bring back both picks and bankers.
  const TPickState before = m.State();
  // The code text is saved too, to show that a restored model produces identical output.
  const std::string text = PickCodeText(m, kBankerPlay);
  // Removing a banker and picking another ball: both come back.
  m.Press(Front(m, 1), TPickButton::Right);
  m.Press(Front(m, 30), TPickButton::Left);
  m.Restore(before);
  EXPECT_EQ(m.State(), before);
  EXPECT_EQ(PickCodeText(m, kBankerPlay), text);
  // Restore also brings back the last index: 2 was the last ball turned on before the snapshot,
  // while 30 was turned on after it.
  EXPECT_EQ(m.LastIndex(), Front(m, 2));
  // A state of another layout is ignored.
  TPickModel extra = Laid(kExtraPlay);
  // The extra layout has 12 balls against the 47 of the banker layout, so the snapshot does not
  // fit and Restore leaves this model as it was.
  extra.Press(0, TPickButton::Left);
  const TPickState extraState = extra.State();
  extra.Restore(before);
  EXPECT_EQ(extra.State(), extraState);
}

TEST(PickModel, LayoutsOfThePlays) {
  // The basic layout holds the 35 front balls first and then the 12 back balls, 47 in all.
  const std::vector<TBallPlace> basic = BallLayout(kBasicPlay);
  ASSERT_EQ(basic.size(), 47U);
  EXPECT_EQ(basic[0].x, 15);
  EXPECT_EQ(basic[0].y, 36);
  // Balls of a row are 33 units apart, so the tenth ball, index 9, sits at 15 + 297 = 312.
  EXPECT_EQ(basic[9].x, 15 + 33 * 9);
  EXPECT_EQ(basic[34].number, 35);
  // The fourth front row, 31 to 35, is at y 144, three steps of 36 below the first row; 35 is its
  // fifth ball, column 4.
  EXPECT_EQ(basic[34].y, 144);
  EXPECT_EQ(basic[34].column, 4);
  EXPECT_EQ(basic[35].number, 1);
  EXPECT_EQ(basic[35].group, 4);
  // The back rows start lower: 1 to 6 at y 220 and 7 to 12 at y 256, one 36 step further down.
  EXPECT_EQ(basic[35].y, 220);
  EXPECT_EQ(basic[46].number, 12);
  EXPECT_EQ(basic[46].group, 5);
  EXPECT_EQ(basic[46].y, 256);
  // Colours depend on the play: the same last ball gets back colours in the basic play and front
  // colours in the banker play.
  EXPECT_EQ(basic[46].colours, TBallColours::Back);
  EXPECT_EQ(BallLayout(kBankerPlay)[46].colours, TBallColours::Front);

  const std::vector<TBallPlace> extra = BallLayout(kExtraPlay);
  // The extra play has only 12 balls in two groups: 1 to 6 in group 0 and 7 to 12 in group 1,
  // whose row is at y 72.
  ASSERT_EQ(extra.size(), 12U);
  EXPECT_EQ(extra[6].number, 7);
  EXPECT_EQ(extra[6].group, 1);
  EXPECT_EQ(extra[6].y, 72);
  EXPECT_EQ(extra[6].colours, TBallColours::Back);
  // A play number without a layout gives an empty vector, not an error.
  EXPECT_TRUE(BallLayout(3).empty());

  // TabPlay maps a tab index to its play number: tabs 0, 1 and 2 give 1, 100 and 135, and a tab
  // past the last gives 0.
  EXPECT_EQ(TabPlay(0), 1);
  EXPECT_EQ(TabPlay(1), 100);
  EXPECT_EQ(TabPlay(2), 135);
  EXPECT_EQ(TabPlay(3), 0);
}

// One row of the table below: the numbers pressed for each area and button, the text PickCodeText
// must produce, and the bet count that PickBetCount derives back from that text.
struct PickCase {
  int play;
  std::vector<int> front;         // normal picks (extra play: its numbers)
  std::vector<int> frontBankers;  // right button
  std::vector<int> back;
  std::vector<int> backBankers;
  std::string text;
  int bets;
};

TEST(PickModel, CodeTextAndBetsOfEachPlay) {
  // Text forms: basic is front|back and is empty only when nothing is picked, banker always shows
  // [D:][T:] for both areas, and extra is a plain list. Bets: six front and three back give C(6,5)
  // x C(3,2) = 6 x 3 = 18. Two front bankers leave 3 of 5 drags, C(5,3) = 10, times C(3,2) = 3
  // back, 30. Bankers 01 and 02 with four drags give C(4,3) x C(2,2) = 4. Three extra numbers give
  // 3 and one gives 0, consistent with choosing 2 of them.
  const PickCase cases[] = {
      {kBasicPlay, {33, 1, 12, 20, 5}, {}, {9, 3}, {}, "01,05,12,20,33|03,09", 1},
      {kBasicPlay, {}, {}, {3, 9}, {}, "|03,09", 0},
      {kBasicPlay, {1, 5}, {}, {}, {}, "01,05|", 0},
      {kBasicPlay, {}, {}, {}, {}, "", 0},
      {kBasicPlay, {1, 2, 3, 4, 5, 6}, {}, {1, 2, 3}, {}, "01,02,03,04,05,06|01,02,03", 18},
      {kBankerPlay,
       {1, 8, 22, 30, 34},
       {3, 17},
       {2, 5, 11},
       {},
       "[D:03,17][T:01,08,22,30,34]|[D:][T:02,05,11]",
       10 * 3},
      {kBankerPlay, {}, {}, {}, {}, "[D:][T:]|[D:][T:]", 0},
      {kBankerPlay, {3, 4, 5, 6}, {1, 2}, {1, 2}, {}, "[D:01,02][T:03,04,05,06]|[D:][T:01,02]", 4},
      {kExtraPlay, {2, 7, 11}, {}, {}, {}, "02,07,11", 3},
      {kExtraPlay, {12}, {}, {}, {}, "12", 0},
  };
  // Each case builds a fresh model, so picks never carry over between rows.
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.text);
    TPickModel m = Laid(c.play);
    if (c.play == kExtraPlay) {
      // Extra play balls are looked up directly by group, since Front and Back assume the basic
      // grouping.
      for (int n : c.front) m.Press(BallOf(m, n <= 6 ? 0 : 1, n), TPickButton::Left);
    } else {
      for (int n : c.front) m.Press(Front(m, n), TPickButton::Left);
      for (int n : c.frontBankers) m.Press(Front(m, n), TPickButton::Right);
      for (int n : c.back) m.Press(Back(m, n), TPickButton::Left);
      for (int n : c.backBankers) m.Press(Back(m, n), TPickButton::Right);
    }
    EXPECT_EQ(PickCodeText(m, c.play), c.text);
    EXPECT_EQ(PickBetCount(c.play, c.text), c.bets);
  }
  // The text would be exactly one basic bet, five front and two back, yet an unknown play number
  // still gives 0.
  EXPECT_EQ(PickBetCount(98, "01,02,03,04,05|01,02"), 0) << "only the tabs' plays count";
}

TEST(PickModel, ClearButtons) {
  // Front: bankers and drags of the front rows; back of the basic play: normal picks only.
  TPickModel m = Laid(kBankerPlay);
  m.Press(Front(m, 1), TPickButton::Right);
  m.Press(Front(m, 2), TPickButton::Left);
  m.Press(Back(m, 1), TPickButton::Right);
  m.Press(Back(m, 2), TPickButton::Left);
  // After this the back still reads [D:01][T:02]; ClearBackPicks in the banker play then empties
  // both back lists.
  ClearFrontPicks(m, kBankerPlay);
  EXPECT_EQ(PickCodeText(m, kBankerPlay), "[D:][T:]|[D:01][T:02]");
  ClearBackPicks(m, kBankerPlay);
  EXPECT_EQ(PickCodeText(m, kBankerPlay), "[D:][T:]|[D:][T:]");

  TPickModel basic = Laid(kBasicPlay);
  basic.Press(Front(basic, 1), TPickButton::Left);
  basic.Press(Back(basic, 2), TPickButton::Left);
  basic.Press(Back(basic, 9), TPickButton::Left);
  basic.SetGroupBanker(5, true);  // a banker the basic layout cannot make by clicks
  ClearBackPicks(basic, kBasicPlay);
  EXPECT_EQ(PickCodeText(basic, kBasicPlay), "01|");
  // Group 5 as banker marks all six balls 7 to 12, and ClearBackPicks in the basic play leaves
  // them. Only the normal picks 2 and 9 went, and the front 01 stays.
  EXPECT_EQ(basic.BankerText(5), "07,08,09,10,11,12");

  TPickModel extra = Laid(kExtraPlay);
  extra.Press(0, TPickButton::Left);
  extra.Press(7, TPickButton::Left);
  // In the extra play the back clear empties both groups: index 0, number 1, and index 7, number
  // 8, are both gone.
  ClearBackPicks(extra, kExtraPlay);
  EXPECT_EQ(PickCodeText(extra, kExtraPlay), "");
}

TEST(PickModel, AddToBasketRefusals) {
  // BasketCaption appends a fixed suffix to the tab caption; the result is passed to every AddPick
  // below and copied into accepted codes.
  const std::string caption = BasketCaption("胆拖投注");
  EXPECT_EQ(caption, "胆拖投注(复式)");
  const struct {
    int play;
    std::string code;
    std::string error;
  } refusals[] = {
      {kBasicPlay, "", "请先选择至少一注投注号码!"},
      {kBasicPlay, "01,02|03,04", "请先选择至少一注投注号码!"},
      {kExtraPlay, "05", "请先选择至少一注投注号码!"},
      {kBankerPlay, "[D:01][T:02,03]|[D:][T:01,02]", "前区拖码太少"},
      {kBankerPlay, "[D:][T:01,02,03]|[D:][T:01,02]", "前区拖码太少"},
      {kBankerPlay, "[D:01][T:02,03,04,05,06]|[D:01][T:]", "后区拖码太少"},
      {kBankerPlay, "[D:][T:]|[D:01,02][T:03,04]", "后区胆不能超过1个"},
      {kBankerPlay, "[D:01,02,03,04,05][T:06,07]|[D:][T:01,02]", "前区胆不能超过4个"},
      // 35 front and 12 back numbers: far over 10000 bets.
      {kBasicPlay,
       "01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,"
       "30,31,32,33,34,35|01,02,03,04,05,06,07,08,09,10,11,12",
       "您选择的投注金额不能超过20000元。"},
  };
  // Codes worth zero bets, such as two front numbers in the basic play or one extra number, get
  // the same message as an empty code. Banker codes are refused for 3 front numbers where 5 are
  // needed, a back banker without drags, two back bankers and five front bankers. With an empty
  // front and two back bankers the back banker message wins, so that check comes before the front
  // count.
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.code);
    const TBasketAdd add = AddPick(r.play, r.code, caption);
    EXPECT_TRUE(add.codes.empty());
    EXPECT_EQ(add.error, r.error);
  }
  // An accepted code is copied unchanged into one TCode with play type 135, its bet count of
  // C(4,3) x C(2,2) = 4, and the caption.
  const TBasketAdd add = AddPick(kBankerPlay, "[D:01,02][T:03,04,05,06]|[D:][T:01,02]", caption);
  ASSERT_EQ(add.codes.size(), 1U);
  EXPECT_EQ(add.error, "");
  EXPECT_EQ(add.codes[0].Code, "[D:01,02][T:03,04,05,06]|[D:][T:01,02]");
  EXPECT_EQ(add.codes[0].PlayType, 135);
  EXPECT_EQ(add.codes[0].BetCount, 4);
  EXPECT_EQ(add.codes[0].Caption, caption);
}

TEST(PickModel, RandomPicksAreValidSingleBetsAndRepeatWithTheSeed) {
  for (const int play : {kBasicPlay, kExtraPlay, kBankerPlay}) {
    // Reseeding with the same value must reproduce the same five codes for each play; every code
    // must be exactly one bet and carry the play it was drawn for.
    SeedRandomPicks(7);
    const TBasketAdd first = RandomPicks(play, 5, "x");
    SeedRandomPicks(7);
    const TBasketAdd again = RandomPicks(play, 5, "x");
    ASSERT_EQ(first.codes.size(), 5U);
    for (size_t i = 0; i < first.codes.size(); ++i) {
      EXPECT_EQ(first.codes[i].Code, again.codes[i].Code);
      EXPECT_EQ(PickBetCount(play, first.codes[i].Code), 1) << first.codes[i].Code;
      EXPECT_EQ(first.codes[i].BetCount, 1);
      EXPECT_EQ(first.codes[i].PlayType, play);
    }
  }
}

TEST(PickModel, BankerRandomPicksKeepThePickedNumbers) {
  const struct {
    int play;
    std::vector<int> front, frontBankers, back;
    std::string error;
  } refusals[] = {
      {kBasicPlay, {}, {}, {}, "定胆随机：请您至少选择－个号码为胆!"},
      {kBasicPlay, {1, 2, 3, 4, 5}, {}, {1, 2}, "您选择的号码已经是完整的一注!"},
      {kBasicPlay, {1, 2, 3, 4, 5, 6}, {}, {}, "您选择的号码个数已经超出定胆个数!"},
      {kBasicPlay, {1}, {}, {1, 2, 3}, "您选择的号码个数已经超出定胆个数!"},
      {kBankerPlay, {1, 2}, {}, {}, "定胆随机：请您至少选择－个号码为胆!"},
  };
  // Refusals by input: nothing picked, exactly one full basic bet, more than 5 front or more than
  // 2 back numbers, and a banker play with drags but no banker.
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.error);
    TPickModel m = Laid(r.play);
    for (int n : r.front) m.Press(Front(m, n), TPickButton::Left);
    for (int n : r.frontBankers) m.Press(Front(m, n), TPickButton::Right);
    for (int n : r.back) m.Press(Back(m, n), TPickButton::Left);
    const TBasketAdd add = BankerRandomPicks(m, r.play, 1, "x");
    EXPECT_EQ(add.error, r.error);
    EXPECT_TRUE(add.codes.empty());
  }

  TPickModel basic = Laid(kBasicPlay);
  // In the basic play normal picks are the fixed numbers, so every generated code must start with
  // 01,02.
  basic.Press(Front(basic, 1), TPickButton::Left);
  basic.Press(Front(basic, 2), TPickButton::Left);
  TPickModel banker = Laid(kBankerPlay);
  // In the banker play the right-pressed 09 and back 04 are the fixed numbers, and each generated
  // code must still count as exactly one bet.
  banker.Press(Front(banker, 9), TPickButton::Right);
  banker.Press(Front(banker, 30), TPickButton::Left);  // drags are not kept
  banker.Press(Back(banker, 4), TPickButton::Right);
  TPickModel extra = Laid(kExtraPlay);
  extra.Press(4, TPickButton::Left);  // 05
  // Twenty rounds without reseeding repeat the draws, so the fixed numbers are checked against
  // many different random completions.
  for (int round = 0; round < 20; ++round) {
    for (const TCode& c : BankerRandomPicks(basic, kBasicPlay, 5, "x").codes) {
      EXPECT_EQ(c.Code.rfind("01,02,", 0), 0U) << c.Code;
      EXPECT_EQ(PickBetCount(kBasicPlay, c.Code), 1) << c.Code;
    }
    for (const TCode& c : BankerRandomPicks(banker, kBankerPlay, 1, "x").codes) {
      EXPECT_NE(c.Code.find("09"), std::string::npos) << c.Code;
      EXPECT_EQ(PickBetCount(kBankerPlay, c.Code), 1) << c.Code;
    }
    for (const TCode& c : BankerRandomPicks(extra, kExtraPlay, 1, "x").codes) {
      EXPECT_NE(c.Code.find("05"), std::string::npos) << c.Code;
      EXPECT_EQ(PickBetCount(kExtraPlay, c.Code), 1) << c.Code;
    }
  }
}

}  // namespace
}  // namespace zer
