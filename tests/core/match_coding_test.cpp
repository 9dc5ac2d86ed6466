// Football single-match projects: choice coding per play, purchase rows with
// bankers, which choices hit, the frames' rows and summary, the split into
// combinations and the prize of the winning ones.

#include <gtest/gtest.h>

#include <string>

#include "core/account/MatchCoding.h"
#include "core/account/MatchSplit.h"

namespace zer {
namespace {

// Each play has its own choice texts. Play 34 takes single result words, 40 a goal count with 7+
// coded 8, 41 the combined texts, 42 scores with three other-score choices, and 51 dash-joined
// pairs. Unknown texts give nullopt, except in play 40, where an unreadable count gives 0. Play 35
// has no coding at all.
TEST(MatchCoding, ChoiceTextsOfEachPlay) {
  const struct {
    int play;
    const char* text;
    std::optional<int> code;
  } cases[] = {
      {34, "胜", 2},
      {34, "平", 1},
      {34, "负", 0},
      {34, "3", std::nullopt},
      {34, "", std::nullopt},
      {40, "7+", 8},
      {40, "7", 7},
      {40, "0", 0},
      {40, "x", 0},
      {41, "上+单", 1},
      {41, "下+双", 4},
      {41, "单", std::nullopt},
      {42, "胜其他", 1},
      {42, "1:0", 2},
      {42, "平其他", 11},
      {42, "0:0", 12},
      {42, "负其他", 16},
      {42, "2:4", 25},
      {42, "5:0", std::nullopt},
      {51, "胜-胜", 1},
      {51, "平-负", 6},
      {51, "负-负", 9},
      {51, "胜胜", std::nullopt},
      {35, "胜", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchChoiceCode(c.play, c.text), c.code) << c.play << c.text;
  // The index orders the plays 34, 41, 42, 40 and 51 as 0 to 4, which is not numeric order, and
  // gives -1 for any other play.
  EXPECT_EQ(MatchPlayIndex(34), 0);
  EXPECT_EQ(MatchPlayIndex(41), 1);
  EXPECT_EQ(MatchPlayIndex(42), 2);
  EXPECT_EQ(MatchPlayIndex(40), 3);
  EXPECT_EQ(MatchPlayIndex(51), 4);
  EXPECT_EQ(MatchPlayIndex(28), -1);
}

// Each play reads its own result field and odds field of the match; an unknown play gives an empty
// result and odds 0.
TEST(MatchCoding, ResultAndOddsFieldsOfEachPlay) {
  TBDSearchInfo m;
  m.sf = "胜";
  m.jq = "3";
  m.ds = "上+单";
  m.bf = "2:1";
  m.bq = "胜-胜";
  m.zcrate = 1.5;
  m.jqrate = 3.5;
  m.dsrate = 2.5;
  m.bfrate = 9.5;
  m.bqrate = 4.5;
  const struct {
    int play;
    const char* result;
    double odds;
  } cases[] = {{34, "胜", 1.5},  {40, "3", 3.5},     {41, "上+单", 2.5},
               {42, "2:1", 9.5}, {51, "胜-胜", 4.5}, {1, "", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(MatchResultText(m, c.play), c.result);
    EXPECT_EQ(MatchOdds(m, c.play), c.odds);
  }
}

// Matches split at '/', and empty entries are skipped. A number without a colon gets no choices, a
// colon with nothing after it gives one empty choice, and a non-numeric number becomes 0. The last
// case checks the caps: 500 matches of 101 empty choices each are cut to kMaxChosenMatches and
// kMaxChoicesPerMatch.
TEST(MatchCoding, CodeTextsParseWithinBounds) {
  auto parsed = ParseChosenMatches("3:[胜,平]/5:[负]//7:/8/x:[a]");
  ASSERT_EQ(parsed.size(), 5U);
  EXPECT_EQ(parsed[0].number, 3);
  EXPECT_EQ(parsed[0].choices, (std::vector<std::string>{"胜", "平"}));
  EXPECT_EQ(parsed[1].choices, (std::vector<std::string>{"负"}));
  EXPECT_EQ(parsed[2].number, 7);
  EXPECT_EQ(parsed[2].choices, (std::vector<std::string>{""}));
  EXPECT_EQ(parsed[3].number, 8);
  EXPECT_TRUE(parsed[3].choices.empty());
  EXPECT_EQ(parsed[4].number, 0);
  EXPECT_EQ(ParseChosenMatches("1:[1:0,2:0]")[0].choices, (std::vector<std::string>{"1:0", "2:0"}))
      << "a score's colon belongs to the choice";
  EXPECT_TRUE(ParseChosenMatches("").empty());
  EXPECT_TRUE(ParseChosenMatches("///").empty());

  std::string many;
  for (int i = 0; i < 500; ++i) many += std::to_string(i) + ":[" + std::string(100, ',') + "]/";
  parsed = ParseChosenMatches(many);
  EXPECT_EQ(parsed.size(), kMaxChosenMatches);
  EXPECT_EQ(parsed[0].choices.size(), kMaxChoicesPerMatch);
}

// Three matches of play 34 with results, odds and names.
struct Fixture {
  TSingleProjectInfo p;
  TBdSearchInfos matches;
  ArrayGameRecord games;
  // Match i has handicap i - 2, giving -1, 0 and 1. Match 3 has results "0" and odds 0, which the
  // grid shows as undrawn. The game list names both sides of match 1, only the home side of match
  // 2, and lists 4 instead of 3.
  Fixture() {
    p.lotid = 9;
    p.pid = 34;
    p.exp = "24051";
    p.code = "1:[胜,平]/2:[负]/3:[胜]";
    p.gname = "2串1";
    p.bs = 2;
    p.am = 12;
    for (int i = 1; i <= 3; ++i) {
      TBDSearchInfo m;
      m.ordernum = i;
      m.rq = i - 2;
      m.bcresult = i == 3 ? "0" : "1:0";
      m.result = i == 3 ? "0" : "2:1";
      m.sf = i == 2 ? "负" : "胜";
      m.zcrate = i == 3 ? 0 : 1.5 * i;
      matches.push_back(m);
    }
    games = {{1, "曼联", "切尔西"}, {2, "阿森纳", ""}, {4, "罗马", "拉齐奥"}};
  }
};

// Rows follow the code's order. A match with an unnamed side, or one missing from the game list,
// gets the cancelled title. Banker entries are walked alongside the rows: an entry is used up when
// its match's row comes, and marks that row only if it names exactly the row's choices. An entry
// out of row order therefore blocks the entries after it. rr 1 sets noDuplicates.
TEST(MatchPurchase, RowsTakeResultsNamesAndBankers) {
  Fixture f;
  f.p.dm = "1:[胜]/3:[胜]";
  TBdPurchase purchase = BuildMatchPurchase(f.p, f.matches, f.games);
  ASSERT_EQ(purchase.rows.size(), 3U);
  const TBdMyPurchase& first = purchase.rows[0];
  EXPECT_EQ(first.title, "曼联 VS 切尔西");
  EXPECT_EQ(purchase.rows[1].title, "对阵取消") << "a side without a name";
  EXPECT_EQ(purchase.rows[2].title, "对阵取消") << "not in the list";
  EXPECT_EQ(first.rq, -1);
  EXPECT_EQ(first.choiceCodes, (std::vector<std::optional<int>>{2, 1}));
  EXPECT_EQ(first.resultCode, 2);
  EXPECT_EQ(first.odds, 1.5);
  EXPECT_FALSE(first.banker) << "the banker entry names other choices";
  EXPECT_FALSE(purchase.rows[1].banker);
  EXPECT_TRUE(purchase.rows[2].banker) << "the next entry waits for its match";

  f.p.dm = "3:[胜]/1:[胜,平]";  // out of order: the first entry blocks the second
  purchase = BuildMatchPurchase(f.p, f.matches, f.games);
  EXPECT_FALSE(purchase.rows[0].banker);
  EXPECT_TRUE(purchase.rows[2].banker);
  f.p.dm = "1:[胜,平]";
  EXPECT_TRUE(BuildMatchPurchase(f.p, f.matches, f.games).rows[0].banker);
  f.p.rr = 1;
  EXPECT_TRUE(BuildMatchPurchase(f.p, f.matches, f.games).noDuplicates);
}

// A choice hits when its code equals the row's result code. A row without odds hits nothing until
// the project counts as drawn, and then every choice hits.
TEST(MatchPurchase, HitRuleAndColours) {
  Fixture f;
  TBdPurchase purchase = BuildMatchPurchase(f.p, f.matches, f.games);
  const auto& rows = purchase.rows;
  EXPECT_TRUE(ChoiceHits(rows[0], 0, false));
  EXPECT_FALSE(ChoiceHits(rows[0], 1, false));
  EXPECT_TRUE(ChoiceHits(rows[1], 0, false));
  EXPECT_FALSE(ChoiceHits(rows[2], 0, false)) << "no odds, not drawn";
  EXPECT_TRUE(ChoiceHits(rows[2], 0, true)) << "no odds, drawn: every choice hits";

  // The bets frame shows number, title, handicap, the two results, odds, the choices coloured red
  // where they hit and black otherwise, and a last column of ×.
  EXPECT_EQ(
      MatchGridRow(rows[0], f.p, TMatchFrame::Bets),
      (TMatchGridRow{"1", "曼联 VS 切尔西", "-1", "1:0", "2:1", "1.5",
                     "<FONT color=\"#FF0000\">胜</FONT>,<FONT color=\"black\">平</FONT>", "×"}));
  // The award frame formats the odds with two decimals, so 3.0 becomes 3.00.
  EXPECT_EQ(MatchGridRow(rows[1], f.p, TMatchFrame::Award)[5], "3.00") << "lottery 9 in the award";
  // An undrawn match shows placeholders for both results and the odds, and its choice stays black.
  const TMatchGridRow undrawn = MatchGridRow(rows[2], f.p, TMatchFrame::Award);
  EXPECT_EQ(undrawn[3], "-:-");
  EXPECT_EQ(undrawn[4], "-:-");
  EXPECT_EQ(undrawn[5], "-");
  EXPECT_EQ(undrawn[6], "<FONT color=\"black\">胜</FONT>");
  // State 1 with prize money makes the project drawn, so the match without odds shows odds 1 and
  // its choice now hits.
  f.p.state = 1;
  f.p.gm = 10;
  const TMatchGridRow drawn = MatchGridRow(rows[2], f.p, TMatchFrame::Bets);
  EXPECT_EQ(drawn[5], "1");
  EXPECT_EQ(drawn[6], "<FONT color=\"#FF0000\">胜</FONT>");

  // The choice "7+" of play 40 hits when the result is "7+".
  Fixture goals;
  goals.p.pid = 40;
  goals.p.code = "1:[7+,6]";
  goals.matches[0].jq = "7+";
  goals.matches[0].jqrate = 12;
  const TBdMyPurchase row = BuildMatchPurchase(goals.p, goals.matches, goals.games).rows[0];
  EXPECT_TRUE(ChoiceHits(row, 0, false));
  EXPECT_FALSE(ChoiceHits(row, 1, false));

  // A result the play does not know never counts, not even against an unknown choice.
  Fixture unknown;
  unknown.p.code = "1:[3]";
  unknown.matches[0].sf = "3";
  EXPECT_FALSE(ChoiceHits(BuildMatchPurchase(unknown.p, unknown.matches, {}).rows[0], 0, true));
}

// A code entry for a match not in the list gives a row with empty results and odds. Names, results
// and choices taken from the service are HTML-escaped before they enter the markup.
TEST(MatchPurchase, MissingMatchesAndMarkupInServiceTexts) {
  Fixture f;
  f.p.code = "9:[胜]/1:[<b>]";
  f.games[0].Home = "<script>x()</script>";
  f.matches[0].bcresult = "<i>";
  TBdPurchase purchase = BuildMatchPurchase(f.p, f.matches, f.games);
  const TMatchGridRow missing = MatchGridRow(purchase.rows[0], f.p, TMatchFrame::Bets);
  EXPECT_EQ(missing, (TMatchGridRow{"9", "对阵取消", "", "", "", "",
                                    "<FONT color=\"black\">胜</FONT>", "×"}));
  const TMatchGridRow marked = MatchGridRow(purchase.rows[1], f.p, TMatchFrame::Bets);
  EXPECT_EQ(marked[1], "&lt;script&gt;x()&lt;/script&gt; VS 切尔西");
  EXPECT_EQ(marked[3], "&lt;i&gt;");
  EXPECT_EQ(marked[6], "<FONT color=\"black\">&lt;b&gt;</FONT>");
}

// The summary escapes the pass type and shows 是 for rr 1, the multiple, the money with two
// decimals and a link. The award frame adds the prize and a second link.
TEST(MatchPurchase, SummaryLinesAndDrawnState) {
  Fixture f;
  f.p.gname = "<b>";
  f.p.rr = 1;
  f.p.gm = 7.5;
  EXPECT_EQ(
      MatchSummaryLine(f.p, TMatchFrame::Bets),
      "<br> 过关方式:<FONT color=\"#FF0000\">&lt;b&gt;</FONT> 去除重复:<FONT "
      "color=\"#FF0000\">是</FONT> 投注倍数:<FONT color=\"#FF0000\">2倍</FONT> 投注金额:<FONT "
      "color=\"#FF0000\">12.00元</FONT> <A href =\"1\">拆分明细</A>");
  EXPECT_EQ(
      MatchSummaryLine(f.p, TMatchFrame::Award),
      "<br> 过关方式:<FONT color=\"#FF0000\">&lt;b&gt;</FONT> 去除重复:<FONT "
      "color=\"#FF0000\">是</FONT> 投注倍数:<FONT color=\"#FF0000\">2倍</FONT> 投注金额:<FONT "
      "color=\"#FF0000\">12.00元</FONT> 中奖金额:<FONT color=\"#FF0000\">7.50元</FONT><br><br>"
      "                <A href =\"1\">拆分明细</A> <A Href=\"2\">奖金明细</A>");
  // Drawn needs state 1 and either a nonzero sgdcount or prize money; state 0 is undrawn even with
  // both set.
  const struct {
    int state, sgdcount;
    double gm;
    bool drawn;
  } cases[] = {{0, 1, 5, false}, {1, 0, 0, false}, {1, 1, 0, true}, {1, 0, 0.5, true}};
  for (const auto& c : cases) {
    f.p.state = c.state;
    f.p.sgdcount = c.sgdcount;
    f.p.gm = c.gm;
    EXPECT_EQ(IsMatchProjectDrawn(f.p), c.drawn);
  }
}

// A pass type is m matches with n tickets, written with 串 or x, and sizes lists the combination
// sizes those tickets cover: 3串4 is 3 pairs and 1 triple, so sizes {2, 3}. Rejected are an n that
// m does not allow (3串5), missing parts, trailing text, m of 0 or 16, and overflowing numbers.
TEST(MatchSplit, PassTypes) {
  const struct {
    const char* gname;
    int m, n;
    std::vector<int> sizes;  // empty: not a pass type
  } cases[] = {
      {"单关", 1, 1, {1}},
      {"3串1", 3, 1, {3}},
      {"3x1", 3, 1, {3}},
      {"2串3", 2, 3, {1, 2}},
      {"3串3", 3, 3, {2}},
      {"3串4", 3, 4, {2, 3}},
      {"3串7", 3, 7, {1, 2, 3}},
      {"4串4", 4, 4, {3}},
      {"4串6", 4, 6, {2}},
      {"4串11", 4, 11, {2, 3, 4}},
      {"5串10", 5, 10, {2}},
      {"6串22", 6, 22, {4, 5, 6}},
      {"6串63", 6, 63, {1, 2, 3, 4, 5, 6}},
      {"3串5", 0, 0, {}},
      {"串1", 0, 0, {}},
      {"3串", 0, 0, {}},
      {"31", 0, 0, {}},
      {"3串1x", 0, 0, {}},
      {"16串1", 0, 0, {}},
      {"0串1", 0, 0, {}},
      {"9999999串1", 0, 0, {}},
      {"", 0, 0, {}},
  };
  for (const auto& c : cases) {
    const std::optional<TPassType> pass = ParsePassType(c.gname);
    if (c.sizes.empty()) {
      EXPECT_FALSE(pass.has_value()) << c.gname;
      continue;
    }
    ASSERT_TRUE(pass.has_value()) << c.gname;
    EXPECT_EQ(pass->m, c.m) << c.gname;
    EXPECT_EQ(pass->n, c.n) << c.gname;
    EXPECT_EQ(pass->sizes, c.sizes) << c.gname;
  }
}

// Builds rows numbered from 1, each holding the given count of identical choices, with optional
// banker flags, and sets the multiple to 1.
TBdPurchase Purchase(const std::string& pass, std::vector<size_t> choiceCounts,
                     std::vector<bool> bankers = {}, bool noDuplicates = false) {
  TBdPurchase purchase;
  purchase.passType = pass;
  purchase.noDuplicates = noDuplicates;
  purchase.multiple = 1;
  for (size_t i = 0; i < choiceCounts.size(); ++i) {
    TBdMyPurchase row;
    row.number = static_cast<int>(i + 1);
    row.choices.assign(choiceCounts[i], "胜");
    row.banker = i < bankers.size() && bankers[i];
    purchase.rows.push_back(row);
  }
  return purchase;
}

// Reduces a split to each combination's row indices, so the groups compare as plain vectors.
std::vector<std::vector<size_t>> Groups(const TMatchSplit& split) {
  std::vector<std::vector<size_t>> groups;
  for (const auto& c : split.combinations) groups.push_back(c.rows);
  return groups;
}

// For 2串1 of three rows every pair is a combination, and its bets are the product of the choice
// counts: 2×1 + 2×3 + 1×3 = 11. A banker row must be in every combination, so only the pairs
// holding row 2 remain.
TEST(MatchSplit, CombinationsOfThePassTypeWithBankersAndDuplicates) {
  TMatchSplit split = SplitMatchPurchase(Purchase("2串1", {2, 1, 3}));
  EXPECT_EQ(Groups(split), (std::vector<std::vector<size_t>>{{0, 1}, {0, 2}, {1, 2}}));
  EXPECT_EQ(split.bets, 2 + 6 + 3);

  split = SplitMatchPurchase(Purchase("2串1", {2, 1, 3}, {false, false, true}));
  EXPECT_EQ(Groups(split), (std::vector<std::vector<size_t>>{{0, 2}, {1, 2}})) << "the banker";

  split = SplitMatchPurchase(Purchase("2串3", {1, 1}));
  EXPECT_EQ(Groups(split), (std::vector<std::vector<size_t>>{{0}, {1}, {0, 1}}));

  // 4 matches of 3串4: each triple is a ticket of its 3 pairs and itself.
  split = SplitMatchPurchase(Purchase("3串4", {1, 1, 1, 1}));
  EXPECT_EQ(split.combinations.size(), 16U);
  // With duplicates removed, the 12 pairs spread over the four triples shrink to the 6 distinct
  // ones, kept alongside the 4 triples.
  split = SplitMatchPurchase(Purchase("3串4", {1, 1, 1, 1}, {}, true));
  EXPECT_EQ(split.combinations.size(), 6U + 4U) << "each pair once";

  // No combinations come from fewer rows than the pass type needs, from more bankers than a
  // combination holds, or from an unknown pass type; the last also leaves pass empty.
  EXPECT_TRUE(SplitMatchPurchase(Purchase("4串1", {1, 1, 1})).combinations.empty());
  EXPECT_TRUE(
      SplitMatchPurchase(Purchase("2串1", {1, 1, 1}, {true, true, true})).combinations.empty());
  EXPECT_FALSE(SplitMatchPurchase(Purchase("3串5", {1, 1, 1})).pass.has_value());

  // 单关 makes each row a ticket on its own, giving 3 + 2 bets, and CombinationText writes a
  // combination back in code form.
  split = SplitMatchPurchase(Purchase("单关", {3, 2}));
  ASSERT_EQ(Groups(split), (std::vector<std::vector<size_t>>{{0}, {1}}));
  EXPECT_EQ(split.bets, 5);
  EXPECT_EQ(CombinationText(Purchase("单关", {2}), split.combinations[0]), "1:[胜,胜]");
}

// The limit caps the combinations and sets truncated. With duplicates removed the count is only
// bounded by the limit, not equal to it.
TEST(MatchSplit, LargePicksStopAtTheLimit) {
  const TMatchSplit big = SplitMatchPurchase(Purchase("8串1", std::vector<size_t>(60, 32)), 100);
  EXPECT_EQ(big.combinations.size(), 100U);
  EXPECT_TRUE(big.truncated);
  const TMatchSplit dup =
      SplitMatchPurchase(Purchase("6串57", std::vector<size_t>(40, 1), {}, true), 50);
  EXPECT_TRUE(dup.truncated);
  EXPECT_LE(dup.combinations.size(), 50U);
}

TEST(MatchSplit, PrizeOfWinningCombinations) {
  Fixture f;
  f.p.state = 1;
  f.p.gm = 1;
  f.p.bs = 2;
  const TBdPurchase purchase = BuildMatchPurchase(f.p, f.matches, f.games);
  const TMatchSplit split = SplitMatchPurchase(purchase);
  ASSERT_EQ(split.combinations.size(), 3U);  // 2串1 of 3 matches
  const TMatchPrize prize = MatchPrize(purchase, split, true);
  // Every pair wins: match 1 at 1.5 (one hit of two), 2 at 3.0, 3 without odds at 1.
  ASSERT_EQ(prize.wins.size(), 3U);
  EXPECT_DOUBLE_EQ(prize.wins[0].odds, 4.5);
  // The prize of a win is 2 × its odds × 0.65 × the multiple bs of 2, and the total sums this over
  // the three winning pairs.
  EXPECT_DOUBLE_EQ(prize.wins[0].prize, 2 * 4.5 * 0.65 * 2);
  EXPECT_EQ(WinningText(purchase, prize.wins[0]), "1:[胜] × 2:[负]");
  EXPECT_DOUBLE_EQ(prize.wins[1].odds, 1.5);
  EXPECT_DOUBLE_EQ(prize.total, 2 * 0.65 * 2 * (4.5 + 1.5 + 3.0));
  EXPECT_TRUE(MatchPrize(purchase, split, false).wins.empty());

  // Changing match 2's result to 胜 makes its 负 choice miss, so every pair holding row 1 (match 2)
  // loses.
  Fixture lost = f;
  lost.matches[1].sf = "胜";
  const TBdPurchase losing = BuildMatchPurchase(lost.p, lost.matches, lost.games);
  const TMatchPrize some = MatchPrize(losing, SplitMatchPurchase(losing), true);
  ASSERT_EQ(some.wins.size(), 1U) << "only the pair without match 2";
  EXPECT_EQ(some.wins[0].combination.rows, (std::vector<size_t>{0, 2}));
}

}  // namespace
}  // namespace zer
