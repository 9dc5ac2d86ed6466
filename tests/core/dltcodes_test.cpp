/*
 * Checks the DLT code helpers on TDLTPlay: Combin; the checkers and bet counters for compound
 * codes (five of 1..35 and two of 1..12), for lists of two to twelve numbers from 1..12 and for
 * banker/drag codes; the splitter and writer of the four banker/drag lists; the random pickers;
 * and the shared BaseCodes basket. Checkers report validity plus counts or a rule code, and bet
 * counters price a code with Combin. The random pickers are checked for shape over many rounds,
 * since their output varies.
 */
#include "core/lotto/dltCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/common/velFunctions.h"

namespace zer {
namespace {

TEST(Combin, SmallValuesAndTruncationTo32Bits) {
  // Worked: k above n gives 0, a negative k gives 1, a negative n gives 0, and C(35,30) equals
  // C(35,5) = 324632. C(40,20) = 137846528820 keeps its low 32 bits: 137846528820 - 32 x
  // 4294967296 = 407575348.
  struct Case {
    int n, k, expected;
  } cases[] = {
      {5, 5, 1},
      {4, 5, 0},
      {12, 2, 66},
      {7, 0, 1},
      {0, 0, 1},
      {35, 5, 324632},
      {35, 30, 324632},
      {6, -1, 1},
      {2, -30, 1},
      {-3, 0, 0},
      // 2333606220 does not fit: the low 32 bits remain.
      {34, 17, -1961361076},
      {40, 20, 407575348},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "C(" << c.n << "," << c.k << ")");
    EXPECT_EQ(TDLTPlay::Combin(c.n, c.k), c.expected);
  }
}

// Builds 01,02,...,high with two-digit pieces.
std::string AllNumbers(int high) {
  std::string out;
  for (int i = 1; i <= high; ++i) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "%02d", i);
    out += (i > 1 ? "," : "") + std::string(buf);
  }
  return out;
}

TEST(CheckFSCode, ValidityCountsAndBets) {
  // Worked: all 35 front and 12 back numbers give C(35,5) x C(12,2) = 324632 x 66 = 21425712 bets.
  // front and back start at -1, so each case shows they are written even when the answer is 0.
  struct Case {
    std::string text;
    bool valid;
    int front, back, bets;
  } cases[] = {
      {"01,02,03,04,05|01,02", true, 5, 2, 1},
      {"01,02,03,04,05,06|01,02,03", true, 6, 3, 18},
      {"05,04,03,02,01|12,11", true, 5, 2, 1},  // order is free
      {"1,2,3,4,5|1,2", true, 5, 2, 1},
      {AllNumbers(35) + "|" + AllNumbers(12), true, 35, 12, 21425712},
      // Only the size rule fails: the counts are still reported.
      {"01,02,03,04,05|", false, 5, 0, 0},
      {"01,02,03,04|01,02", false, 4, 2, 0},
      {"01,02,03,04,05|01", false, 5, 1, 0},
      {"|", false, 0, 0, 0},
      {"|01,02", false, 0, 2, 0},
      // A bad piece or a repeat clears the counts.
      {"01,02,03,04,36|01,02", false, 0, 0, 0},
      {"00,02,03,04,05|01,02", false, 0, 0, 0},
      {"01,02,03,04,05|01,13", false, 0, 0, 0},
      {"01,01,03,04,05|01,02", false, 0, 0, 0},
      {"01,02,03,04,05|02,02", false, 0, 0, 0},
      {"01,02,,04,05|01,02", false, 0, 0, 0},
      {"01,02,03,04,05,|01,02", false, 0, 0, 0},
      {"01,02,03,04,0x|01,02", false, 0, 0, 0},
      {"01,02,03|01,36", false, 0, 0, 0},  // size and range both fail
      // Not exactly two parts.
      {"", false, 0, 0, 0},
      {"01,02,03,04,05", false, 0, 0, 0},
      {"01,02,03,04,05|01,02|03", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int front = -1, back = -1;
    EXPECT_EQ(TDLTPlay::CheckFSCode(c.text, front, back), c.valid);
    EXPECT_EQ(front, c.front);
    EXPECT_EQ(back, c.back);
    EXPECT_EQ(TDLTPlay::GetFSBetCount(c.text), c.bets);
  }
}

TEST(CheckFJCode, ValidityCountAndBets) {
  // Valid lists hold 2..12 distinct numbers from 1..12 and are priced as C(n,2): 3 numbers give 3
  // bets, all 12 give 66.
  struct Case {
    std::string text;
    bool valid;
    int count, bets;
  } cases[] = {
      {"02,07,11", true, 3, 3},
      {"01,02", true, 2, 1},
      {AllNumbers(12), true, 12, 66},
      {"05", false, 0, 0},
      {"", false, 0, 0},
      {AllNumbers(12) + ",01", false, 0, 0},  // 13 pieces
      {"01,13", false, 0, 0},
      {"00,01", false, 0, 0},
      {"01,01", false, 0, 0},
      {"01,02,", false, 0, 0},
      {"01,x2", false, 0, 0},
      {"01|02", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int count = -1;
    EXPECT_EQ(TDLTPlay::CheckFJCode(c.text, count), c.valid);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(TDLTPlay::GetFJBetCount(c.text), c.bets);
  }
}

TEST(SplitDTCode, FourLists) {
  // Square brackets are removed wherever they stand before splitting, so [[D:]]0]1[T:]2 reads as
  // D:01T:2. The text before the first | gives the front lists and the rest gives the back; within
  // each half D: starts the bankers, and a T: ends them and takes the rest as drags.
  struct Case {
    std::string text, frontDan, frontTuo, backDan, backTuo;
  } cases[] = {
      {"[D:03,17][T:01,08,22,30,34]|[D:][T:02,05,11]", "03,17", "01,08,22,30,34", "", "02,05,11"},
      {"[D:01][T:02,03]", "01", "02,03", "", ""},   // no "|": all front
      {"D:01T:02|T:03", "01", "02", "", "03"},      // brackets are optional
      {"[D:01,02]|[D:03]", "01,02", "", "03", ""},  // no "T:": bankers to the end
      {"[T:01,02]|[T:03,04]", "", "01,02", "", "03,04"},
      {"[D:01][T:02]|[D:03][T:04]|[T:05]", "01", "02", "03", "04|T:05"},  // first "|" only
      {"[T:01][D:02]|", "", "01D:02", "", ""},  // a "T:" first leaves no bankers
      {"[[D:]]0]1[T:]2", "01", "2", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Outputs start as x, so each case shows that SplitDTCode overwrites all four, even with empty
    // lists.
    std::string d1 = "x", t1 = "x", d2 = "x", t2 = "x";
    EXPECT_TRUE(TDLTPlay::SplitDTCode(c.text, d1, t1, d2, t2));
    EXPECT_EQ(d1, c.frontDan);
    EXPECT_EQ(t1, c.frontTuo);
    EXPECT_EQ(d2, c.backDan);
    EXPECT_EQ(t2, c.backTuo);
  }
}

TEST(MakeDTCode, WritesTheFourListsAndSplitsBack) {
  const std::string code = TDLTPlay::MakeDTCode("03,17", "01,08,22,30,34", "", "02,05,11");
  EXPECT_EQ(code, "[D:03,17][T:01,08,22,30,34]|[D:][T:02,05,11]");
  std::string d1, t1, d2, t2;
  TDLTPlay::SplitDTCode(code, d1, t1, d2, t2);
  EXPECT_EQ(d1 + "/" + t1 + "/" + d2 + "/" + t2, "03,17/01,08,22,30,34//02,05,11");
}

TEST(CheckDTCode, RuleCodesAndBets) {
  // Rule 0 means every rule holds, and a failure reports one negative rule code; bets are still
  // priced when a rule fails. Worked: one front banker with five drags and one back banker with
  // three drags gives C(5,4) x C(3,1) = 15; three front bankers with two drags and one back banker
  // with two drags gives C(2,2) x C(2,1) = 2 under rule -5; six front bankers ask for C(1,-1),
  // which is 1.
  struct Case {
    std::string text;
    int rule, bets;
  } cases[] = {
      {"[D:01,02][T:03,04,05,06]|[D:][T:01,02]", 0, 4},        // C(4,3) x C(2,2)
      {"[D:][T:01,02,03,04,05,06]|[D:][T:01,02]", 0, 6},       // priced as a compound
      {"[D:01][T:02,03,04,05,06]|[D:01][T:02,03,04]", 0, 15},  // C(5,4) x C(3,1)
      {"[D:01,02,03,04,05][T:06,07]|[D:][T:01,02]", -1, 1},    // rule 1 holds, rule 5 fails
      {"[D:01][T:02,03,04]|[D:][T:01,02]", -5, 0},
      // Front bankers and drags must come to six or more: exactly five is refused.
      {"[D:01,02][T:03,04,05]|[D:][T:01,02]", -5, 1},
      {"[D:01,02,03][T:04,05]|[D:01][T:02,03]", -5, 2},
      {"[D:][T:01,02,03]|[D:][T:01,02]", -6, 0},
      {"[D:01][T:02,03,04,05,06]|[D:01][T:02]", -4, 5},
      {"[D:][T:]|[D:01,02][T:03,04]", -2, 0},  // rules 1, 3 and 4 fail: 4 decides
      {"[D:01,02,03,04][T:05]|[D:][T:01,02]", -3, 1},
      // Six front bankers: C(n, negative) is 1.
      {"[D:01,02,03,04,05,06][T:07]|[D:][T:01,02]", -1, 1},
      // The rules count numbers only; pricing checks ranges and repeats.
      {"[D:][T:91,92,93,94,95]|[D:][T:77,78]", 0, 0},
      {"[D:01,40][T:03,04,05,06]|[D:][T:01,02]", 0, 0},
      {"[D:01,01][T:03,04,05,06]|[D:][T:01,02]", 0, 0},
      {"[D:01,02][T:03,04,05,06]|[D:][T:01,x]", -4, 0},
      {"", -3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TDLTPlay::CheckDTCode(c.text), c.rule);
    EXPECT_EQ(TDLTPlay::GetDTBetCount(c.text), c.bets);
  }
}

// Random pickers: checked over many draws.
constexpr int kRounds = 300;

std::vector<int> Numbers(const std::string& list) {
  return SplitToInts(list, ",");
}

bool Contains(int value, const std::vector<int>& values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Every piece two digits, ascending without repeats, within 1..high.
void ExpectSortedList(const std::string& list, size_t size, int high) {
  const std::vector<std::string> pieces = SplitToStrs(list, ",");
  ASSERT_EQ(pieces.size(), size) << list;
  for (const std::string& piece : pieces) EXPECT_EQ(piece.size(), 2u) << list;
  const std::vector<int> numbers = Numbers(list);
  // adjacent_find with greater_equal finds the first neighbour pair that does not rise, so finding
  // none proves the list ascends strictly, without repeats.
  EXPECT_TRUE(std::adjacent_find(numbers.begin(), numbers.end(), std::greater_equal<int>()) ==
              numbers.end())
      << list;
  EXPECT_GE(numbers.front(), 1) << list;
  EXPECT_LE(numbers.back(), high) << list;
}

// A single bet is exactly five front numbers from 1..35 and two back numbers from 1..12, each list
// ascending with two-digit pieces.
void ExpectSingleBet(const std::string& code) {
  const std::vector<std::string> parts = SplitToStrs(code, "|");
  ASSERT_EQ(parts.size(), 2u) << code;
  ExpectSortedList(parts[0], 5, 35);
  ExpectSortedList(parts[1], 2, 12);
}

TEST(RandomPickers, RandomNumsAreDistinctSortedAndInRange) {
  for (int round = 0; round < kRounds; ++round) {
    // RandomNums(k, n) picks k distinct values from 0..n-1 in ascending order; k equal to n
    // returns every value, and k above n or zero returns an empty list.
    const std::vector<int> nums = TDLTPlay::RandomNums(5, 35);
    ASSERT_EQ(nums.size(), 5u);
    EXPECT_TRUE(std::is_sorted(nums.begin(), nums.end()));
    EXPECT_EQ(std::set<int>(nums.begin(), nums.end()).size(), 5u);
    EXPECT_GE(nums.front(), 0);
    EXPECT_LE(nums.back(), 34);
  }
  std::vector<int> all(12);
  for (int i = 0; i < 12; ++i) all[i] = i;
  EXPECT_EQ(TDLTPlay::RandomNums(12, 12), all);
  EXPECT_TRUE(TDLTPlay::RandomNums(13, 12).empty());
  EXPECT_TRUE(TDLTPlay::RandomNums(0, 12).empty());
}

TEST(RandomPickers, SingleBetsAndBackPairs) {
  // Codes are collected in a set; more than 150 distinct codes in 300 rounds shows that successive
  // picks vary.
  std::set<std::string> seen;
  for (int round = 0; round < kRounds; ++round) {
    const std::string code = TDLTPlay::RandomDSCode();
    ExpectSingleBet(code);
    EXPECT_EQ(TDLTPlay::GetFSBetCount(code), 1) << code;
    seen.insert(code);
    ExpectSortedList(TDLTPlay::RandomBackPair(), 2, 12);
  }
  // Picks in quick succession differ.
  EXPECT_GT(seen.size(), kRounds / 2u);
}

TEST(RandomPickers, BackPairWithKeepsTheGivenNumber) {
  for (int round = 0; round < kRounds; ++round) {
    // The given number may be written with or without a leading zero; the pair holds it as a
    // two-digit piece.
    for (const char* given : {"05", "1", "12"}) {
      const std::string pair = TDLTPlay::RandomBackPairWith(given);
      ExpectSortedList(pair, 2, 12);
      EXPECT_TRUE(Contains(StrToIntDef(given, 0), Numbers(pair))) << pair;
    }
    // Not a number: read as 0, which then stands in the pair.
    const std::string pair = TDLTPlay::RandomBackPairWith("x");
    // Sorted with the other pick, which is at least 1, the 0 comes first, so the pair begins with
    // 00.
    EXPECT_EQ(pair.substr(0, 3), "00,") << pair;
  }
}

TEST(RandomPickers, DDCodeCompletesThePartialPick) {
  // Each partial pick is kept and filled out to a full sorted single bet. A partial without | is
  // read as front numbers, as the 14 case shows, and an empty partial gives a fully random bet.
  struct Case {
    const char* partial;
    std::vector<int> front, back;
  } cases[] = {
      {"01,02|", {1, 2}, {}},
      {"35|12", {35}, {12}},
      {"07,03,21,18,30|09,04", {3, 7, 18, 21, 30}, {4, 9}},
      {"|06", {}, {6}},
      {"", {}, {}},
      {"14", {14}, {}},
  };
  for (int round = 0; round < kRounds; ++round) {
    for (const Case& c : cases) {
      const std::string code = TDLTPlay::RandomDDCode(c.partial);
      SCOPED_TRACE(code);
      ExpectSingleBet(code);
      const std::vector<std::string> parts = SplitToStrs(code, "|");
      for (int n : c.front) EXPECT_TRUE(Contains(n, Numbers(parts[0])));
      for (int n : c.back) EXPECT_TRUE(Contains(n, Numbers(parts[1])));
    }
  }
}

TEST(BaseCodes, OneBasketThatKeepsCopies) {
  // BaseCodes returns the same basket on every call, so it is cleared first and last to keep its
  // codes out of other tests.
  TBaseCodes& basket = BaseCodes();
  EXPECT_EQ(&basket, &BaseCodes());
  EXPECT_TRUE(basket.Listed()) << "counted among the live objects";
  basket.ClearCodes();
  TCode code{"01,02,03,04,05|06,07", 1, "基本玩法(复式)", 1};
  // AddCode stores a copy: changing code afterwards leaves the first entry as it was.
  basket.AddCode(code);
  code.Code = "changed";
  basket.AddCode(code);
  ASSERT_EQ(basket.Codes().size(), 2u);
  EXPECT_EQ(basket.Codes()[0].Code, "01,02,03,04,05|06,07");
  EXPECT_EQ(basket.Codes()[1].Code, "changed");
  basket.ClearCodes();
  EXPECT_TRUE(basket.Codes().empty());
}

}  // namespace
}  // namespace zer
