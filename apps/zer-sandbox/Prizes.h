#pragma once
// The Super Lotto prize table and the winning bets of a code: a compound or
// banker/drag code stands for all the single bets it expands into, and its wins
// are counted over those bets.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Plays.h"

namespace zer::sandbox {

// Five front numbers of 1..35 and two back numbers of 1..12, none repeated.
struct DrawnNumbers {
  std::array<int, 5> front{};
  std::array<int, 2> back{};
  uint64_t frontMask = 0;
  uint64_t backMask = 0;
};

// "01,02,03,04,05|06,07": two digits a number; the order does not matter.
std::optional<DrawnNumbers> ParseDrawnNumbers(std::string_view text);
// Ascending, two digits a number.
std::string DrawnText(const DrawnNumbers& numbers);

constexpr int kPrizeTiers = 9;

// Winning bets of a project, by tier (index 0 is the first prize), and of the
// extra play.
struct WinCount {
  std::array<int64_t, kPrizeTiers> tiers{};
  int64_t extra = 0;

  int64_t Bets() const;
  WinCount& operator+=(const WinCount& other);
};

// The tier (1..9) of a bet with that many front and back hits, or 0.
int PrizeTier(int frontHits, int backHits);
// Yuan per bet of a tier, with the additional bet's share when it applies.
int64_t TierYuan(int tier, bool additional);
constexpr int64_t kExtraPlayYuan = 60;

// Adds the wins of one code (a line of a bet file, or one code of a compound
// text) of the play. False when the code cannot be read.
bool CountWins(const PlayInfo& play, std::string_view code, const DrawnNumbers& drawn,
               WinCount& wins);

// The prize of the counted wins at a multiple, in fen.
int64_t PrizeFen(const PlayInfo& play, const WinCount& wins, int64_t multiple);

// The award situation: "一等奖:0;二等奖:1;..." with every tier of the play.
std::string AwardText(const PlayInfo& play, const WinCount& wins);

}  // namespace zer::sandbox
