/*
 * Checks the lottery lookup tables. Id 10005 maps to base lottery 5, while 28 maps to itself.
 * PlaySubsetOf swaps the caller's play list for the subset's known plays: for 28 it returns false,
 * and for 10028 it returns true, both times leaving the list as it was. The other checks cover
 * play membership, chase support and play mapping per lottery.
 */
#include <gtest/gtest.h>

#include "core/common/LotteryTables.h"

using namespace zer;

TEST(LotteryTables, BaseIdsAndSubsets) {
  EXPECT_EQ(BaseLotteryId(10005), 5);
  EXPECT_EQ(BaseLotteryId(28), 28);
  std::vector<int> plays = {99};
  EXPECT_TRUE(PlaySubsetOf(10005, plays));
  EXPECT_EQ(plays, (std::vector<int>{23, 63}));
  plays = {99};
  EXPECT_FALSE(PlaySubsetOf(28, plays));
  EXPECT_EQ(plays, (std::vector<int>{99}));
  EXPECT_TRUE(PlaySubsetOf(10028, plays));
  EXPECT_EQ(plays, (std::vector<int>{99}));
}

TEST(LotteryTables, PlaysAndChases) {
  struct Case {
    int lottery, play;
    bool expected;
  } cases[] = {{28, 1, true},      {28, 101, true}, {28, 3, false},
               {1, 123, true},     {9, 777, true},  {10005, 23, true},
               {10005, 63, false}, {99, 1, false},  {20, 1, true}};
  for (const Case& c : cases)
    EXPECT_EQ(IsPlayOfLottery(c.lottery, c.play), c.expected) << c.lottery << "/" << c.play;
  EXPECT_TRUE(CanChase(10005));
  EXPECT_FALSE(CanChase(10001));
  EXPECT_TRUE(IsChaseDetailLottery(28));
  EXPECT_FALSE(IsChaseDetailLottery(12));
  EXPECT_TRUE(IsSpecialDrawLottery(27));
  EXPECT_EQ(MapPlayForLottery(1, 3), 4);
  EXPECT_EQ(MapPlayForLottery(0, 3), 3);
}

// FindPairByKeys returns the position of the first row whose first two fields equal the keys in
// that order, and copies its other four fields out: 3+4+5+6 = 18. With no match it returns -1 and
// leaves a1 as it was.
TEST(LotteryTables, FindPairByKeys) {
  const std::vector<TPairRecord> table = {
      {1, 2, 3, 4, 5, 6}, {1, 2, 9, 9, 9, 9}, {7, 8, 1, 1, 1, 1}};
  int a1 = -1, a2 = -1, b1 = -1, b2 = -1;
  EXPECT_EQ(FindPairByKeys(table, 1, 2, a1, a2, b1, b2), 0);
  EXPECT_EQ(a1 + a2 + b1 + b2, 18);
  a1 = -1;
  EXPECT_EQ(FindPairByKeys(table, 2, 1, a1, a2, b1, b2), -1);
  EXPECT_EQ(a1, -1);
}
