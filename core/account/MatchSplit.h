#pragma once
// A football single-match purchase split into the bets it stands for, and the
// prize of each winning combination.
//
// Pass type "m串n": every choice of m matches (bankers in each) is one ticket
// of n combinations: "m串1" is the m matches together; otherwise the n
// combinations are all groups of one size k (the smallest k ≥ 2 with C(m, k) =
// n, e.g. 4串6 is six pairs, 4串4 four triples) or of every size from some a up
// to m (e.g. 3串4 is three pairs and the triple, 2串3 two singles and the
// pair). "单关" is 1串1. With duplicates removed a group of matches counts once.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/account/MatchCoding.h"

namespace zer {

// Larger pass types are no pass type of the game.
inline constexpr int kMaxPassMatches = 15;
// A split lists at most this many combinations (a big pick has millions).
inline constexpr size_t kMaxCombinations = 2000;
// The game pays this part of the 2-yuan stake times the product of the odds.
inline constexpr double kSingleMatchReturnRate = 0.65;
inline constexpr double kBetPrice = 2;

struct TPassType {
  int m = 0;
  int n = 0;
  std::vector<int> sizes;  // the group sizes of one ticket, ascending
};
// Nothing when the text is no pass type: not "单关", not digits, one or more
// non-digits and digits, or no group sizes that give n combinations.
std::optional<TPassType> ParsePassType(std::string_view gname);

struct TMatchCombination {
  std::vector<size_t> rows;  // indexes into the purchase rows, ascending
  double bets = 0;           // the product of the rows' choice counts
};

struct TMatchSplit {
  std::optional<TPassType> pass;
  std::vector<TMatchCombination> combinations;
  double bets = 0;         // of the listed combinations
  bool truncated = false;  // more combinations exist than are listed
};
TMatchSplit SplitMatchPurchase(const TBdPurchase& purchase, size_t limit = kMaxCombinations);

// The choices of a combination joined as "3:[胜,平] × 5:[负]".
std::string CombinationText(const TBdPurchase& purchase, const TMatchCombination& combination);

struct TWinningCombination {
  TMatchCombination combination;
  std::vector<std::vector<size_t>> hits;  // the hit choices of each row of the combination
  double winningBets = 0;
  double odds = 0;   // the product of the rows' odds (1 for a row without odds)
  double prize = 0;  // winning bets × 2 × odds × return rate × multiple
};

struct TMatchPrize {
  std::vector<TWinningCombination> wins;
  double total = 0;
};
// The winning combinations of a drawn project's split.
TMatchPrize MatchPrize(const TBdPurchase& purchase, const TMatchSplit& split, bool drawn);

// The choices that hit of a winning combination: "3:胜 × 5:1:0".
std::string WinningText(const TBdPurchase& purchase, const TWinningCombination& win);

}  // namespace zer
