/*
 * Counts the winning bets of Super Lotto codes against a draw and prices them. Drawn numbers and
 * code numbers are held as bitmasks, with bit n set for number n, so a count of hits is the
 * popcount of an AND. Compound and banker/drag codes are never expanded bet by bet. For each pair
 * of front and back hit counts, the code works out combinatorially how many bets have that pair,
 * maps the pair to a tier and adds the count to a WinCount. PrizeFen and AwardText then turn the
 * WinCount into money and into text.
 */
#include "Prizes.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>

#include "core/lotto/dltCodes.h"

namespace zer::sandbox {

namespace {

// Yuan per bet for tiers 1 to 9, with index 0 holding the first prize.
constexpr int64_t kTierYuan[kPrizeTiers] = {10'000'000, 200'000, 10'000, 3'000, 300,
                                            200,        100,     15,     5};
// The additional bet adds 80% to the first three prizes.
constexpr int kAdditionalTiers = 3;
constexpr int64_t kAdditionalPercent = 80;

constexpr const char* kTierNames[kPrizeTiers] = {"一等奖", "二等奖", "三等奖", "四等奖", "五等奖",
                                                 "六等奖", "七等奖", "八等奖", "九等奖"};

// The numbers of a comma list as bits; false when a piece is no number of 1..top.
bool ListMask(std::string_view list, int top, uint64_t& mask) {
  // Empty pieces, such as those in "1,,2" or after a trailing comma, are skipped, and a repeated
  // number sets its bit only once. An empty list gives mask 0 and returns true. Bit 0 is never
  // set.
  mask = 0;
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view piece = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (piece.empty()) continue;
    int n = 0;
    // The whole piece must parse: "7a" fails the end check, and a leading '+' or a space fails
    // from_chars.
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
    if (error != std::errc() || end != piece.data() + piece.size() || n < 1 || n > top)
      return false;
    mask |= uint64_t{1} << n;
  }
  return true;
}

int Count(uint64_t mask) {
  return std::popcount(mask);
}

int64_t Choose(int n, int k) {
  // Negative arguments give 0 before Combin is reached. This happens when a term's pick - x falls
  // below zero.
  if (k < 0 || n < 0) return 0;
  return TDLTPlay::Combin(n, k);
}

// Bets of size `pick` taken from `pool` numbers, `hits` of them drawn: how many
// of them hold exactly x drawn numbers, for every x.
template <size_t N>
std::array<int64_t, N> HitSpread(int pool, int hits, int pick) {
  // spread[x] = C(hits, x) * C(pool - hits, pick - x). For example, with 7 drags, 3 of them drawn,
  // and a pick of 5, x = 3 gives 1 * C(4, 2) = 6 bets. N is one more than the largest pick: 5
  // front numbers and 2 back numbers.
  std::array<int64_t, N> spread{};
  for (int x = 0; x < static_cast<int>(N); ++x)
    spread[static_cast<size_t>(x)] = Choose(hits, x) * Choose(pool - hits, pick - x);
  return spread;
}

// Every bet of the code: bankers in each bet, the rest picked from the drags.
void AddExpanded(uint64_t frontDan, uint64_t frontTuo, uint64_t backDan, uint64_t backTuo,
                 const DrawnNumbers& drawn, WinCount& wins) {
  // Every bet holds all the bankers, so banker hits are counted once and added to each drag hit
  // count. The drags fill the rest of each bet: 5 front numbers and 2 back numbers minus the
  // bankers. A plain compound passes no bankers.
  int frontDanHits = Count(frontDan & drawn.frontMask);
  int backDanHits = Count(backDan & drawn.backMask);
  auto front =
      HitSpread<6>(Count(frontTuo), Count(frontTuo & drawn.frontMask), 5 - Count(frontDan));
  auto back = HitSpread<3>(Count(backTuo), Count(backTuo & drawn.backMask), 2 - Count(backDan));
  for (int f = 0; f < 6; ++f) {
    for (int b = 0; b < 3; ++b) {
      int64_t bets = front[static_cast<size_t>(f)] * back[static_cast<size_t>(b)];
      // With 2 front banker hits, f = 3 and b = 1 give PrizeTier(5, 1), which is tier 2.
      int tier = PrizeTier(f + frontDanHits, b + backDanHits);
      if (bets > 0 && tier > 0) wins.tiers[static_cast<size_t>(tier - 1)] += bets;
    }
  }
}

}  // namespace

std::optional<DrawnNumbers> ParseDrawnNumbers(std::string_view text) {
  // The fixed layout "NN,NN,NN,NN,NN|NN,NN" is 20 characters with '|' at index 14, and each number
  // starts at a multiple of 3.
  if (text.size() != 20 || text[14] != '|') return std::nullopt;
  DrawnNumbers drawn;
  for (int i = 0; i < 7; ++i) {
    size_t at = static_cast<size_t>(i) * 3;
    char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
    // The separator after number 4 is the '|' already checked, and the last number has no
    // separator, so only numbers 0 to 3 and 5 need a comma.
    if (i < 6 && i != 4 && text[at + 2] != ',') return std::nullopt;
    int n = (a - '0') * 10 + (b - '0');
    uint64_t bit = uint64_t{1} << n;
    if (i < 5) {
      // A number whose bit is already set is a repeat within the front or within the back, and the
      // whole text is refused.
      if (n < 1 || n > 35 || (drawn.frontMask & bit)) return std::nullopt;
      drawn.front[static_cast<size_t>(i)] = n;
      drawn.frontMask |= bit;
    } else {
      if (n < 1 || n > 12 || (drawn.backMask & bit)) return std::nullopt;
      drawn.back[static_cast<size_t>(i - 5)] = n;
      drawn.backMask |= bit;
    }
  }
  // Sorting puts the numbers in ascending order, whatever order the text had, which is the order
  // DrawnText writes.
  std::sort(drawn.front.begin(), drawn.front.end());
  std::sort(drawn.back.begin(), drawn.back.end());
  return drawn;
}

std::string DrawnText(const DrawnNumbers& numbers) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d,%02d,%02d,%02d,%02d|%02d,%02d", numbers.front[0],
                numbers.front[1], numbers.front[2], numbers.front[3], numbers.front[4],
                numbers.back[0], numbers.back[1]);
  return buffer;
}

int64_t WinCount::Bets() const {
  // Extra-play wins count as bets alongside every tier.
  int64_t bets = extra;
  for (int64_t n : tiers) bets += n;
  return bets;
}

WinCount& WinCount::operator+=(const WinCount& other) {
  for (size_t i = 0; i < tiers.size(); ++i) tiers[i] += other.tiers[i];
  extra += other.extra;
  return *this;
}

int PrizeTier(int frontHits, int backHits) {
  // The key is the front hits times ten plus the back hits. For example, 4 front hits and 1 back
  // hit give 41, which is tier 5, and 0 front hits with 2 back hits give 2, which is tier 9.
  switch (frontHits * 10 + backHits) {
    case 52:
      return 1;
    case 51:
      return 2;
    case 50:
      return 3;
    case 42:
      return 4;
    case 41:
      return 5;
    case 32:
      return 6;
    case 40:
      return 7;
    case 31:
    case 22:
      return 8;
    case 30:
    case 12:
    case 21:
    case 2:
      return 9;
    default:
      return 0;
  }
}

int64_t TierYuan(int tier, bool additional) {
  if (tier < 1 || tier > kPrizeTiers) return 0;
  int64_t yuan = kTierYuan[tier - 1];
  // Only tiers 1 to 3 of an additional play gain 80%. Tier 2 becomes 200000 + 160000 = 360000
  // yuan.
  if (additional && tier <= kAdditionalTiers) yuan += yuan * kAdditionalPercent / 100;
  return yuan;
}

bool CountWins(const PlayInfo& play, std::string_view code, const DrawnNumbers& drawn,
               WinCount& wins) {
  // Dispatches on codePlay, so an additional play or a single-bet play reads codes in the form of
  // its base. Plays whose codePlay is not 1, 135 or 100, such as the match plays, return false.
  switch (play.codePlay) {
    case 1: {
      size_t bar = code.find('|');
      uint64_t front = 0, back = 0;
      if (bar == std::string_view::npos || !ListMask(code.substr(0, bar), 35, front) ||
          !ListMask(code.substr(bar + 1), 12, back))
        return false;
      AddExpanded(0, front, 0, back, drawn, wins);
      return true;
    }
    case 135: {
      std::string frontDan, frontTuo, backDan, backTuo;
      uint64_t fd = 0, ft = 0, bd = 0, bt = 0;
      // A code that SplitDTCode cannot split, or any part that is not a valid number list, refuses
      // the whole code.
      if (!TDLTPlay::SplitDTCode(code, frontDan, frontTuo, backDan, backTuo) ||
          !ListMask(frontDan, 35, fd) || !ListMask(frontTuo, 35, ft) ||
          !ListMask(backDan, 12, bd) || !ListMask(backTuo, 12, bt))
        return false;
      AddExpanded(fd, ft, bd, bt, drawn, wins);
      return true;
    }
    case 100: {
      // Each pair of the numbers is a bet; the one pair that is the back draw wins.
      uint64_t numbers = 0;
      if (!ListMask(code, 12, numbers)) return false;
      // Exactly one pair of the chosen numbers can equal the back draw. For example, choosing 3, 5
      // and 9 against a back draw of 5 and 9 adds one win.
      if ((numbers & drawn.backMask) == drawn.backMask) ++wins.extra;
      return true;
    }
    default:
      return false;
  }
}

// Adds 60 yuan for each extra-play win and the tier price for each tier win, then scales by the
// multiple and by 100 to get fen. One tier-5 win at multiple 2 gives 300 * 2 * 100 = 60000 fen.
int64_t PrizeFen(const PlayInfo& play, const WinCount& wins, int64_t multiple) {
  int64_t yuan = wins.extra * kExtraPlayYuan;
  for (int tier = 1; tier <= kPrizeTiers; ++tier)
    yuan += wins.tiers[static_cast<size_t>(tier - 1)] * TierYuan(tier, play.additional);
  return yuan * multiple * 100;
}

std::string AwardText(const PlayInfo& play, const WinCount& wins) {
  std::string text;
  auto entry = [&](const std::string& name, int64_t count) {
    text += name + ":" + std::to_string(count) + ";";
  };
  // Codes of the extra play report only the extra award.
  if (play.codePlay == 100) {
    entry("附加奖", wins.extra);
    return text;
  }
  for (int tier = 0; tier < kPrizeTiers; ++tier)
    entry(kTierNames[tier], wins.tiers[static_cast<size_t>(tier)]);
  // An additional play lists the counts of tiers 1 to 3 a second time under their 追加 names,
  // because those wins also carry the additional share.
  if (play.additional)
    for (int tier = 0; tier < kAdditionalTiers; ++tier)
      entry(std::string("追加") + kTierNames[tier], wins.tiers[static_cast<size_t>(tier)]);
  return text;
}

}  // namespace zer::sandbox
