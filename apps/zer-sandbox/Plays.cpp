/*
 * Holds a fixed table of the plays sold, keyed by lottery id and play id, and answers every lookup
 * by a linear scan over it. The pointers that FindPlay and PlaysOf return point into that static
 * table, so they stay valid for the whole run. Lottery names come from a separate switch, which
 * has a numbered fallback for ids it does not list.
 */
#include "Plays.h"

namespace zer::sandbox {

namespace {

using K = PlayKind;

// Each entry follows the field order of PlayInfo: lottery, play, name, kind, yuan per bet, hall
// play, code play, additional flag and match index. The additional plays 98 and 99 cost 3 yuan and
// join the halls of 1 and 3 but read codes like play 1; 143 joins 135 in both.
constexpr PlayInfo kPlays[] = {
    {kSuperLotto, 1, "基本玩法复式", K::Compound, 2, 1, 1, false, -1},
    {kSuperLotto, 98, "基本玩法复式追加", K::Compound, 3, 1, 1, true, -1},
    {kSuperLotto, 3, "基本玩法单式", K::SingleBets, 2, 3, 1, false, -1},
    {kSuperLotto, 99, "基本玩法单式追加", K::SingleBets, 3, 3, 1, true, -1},
    {kSuperLotto, 100, "附加玩法复式", K::Compound, 2, 100, 100, false, -1},
    {kSuperLotto, 101, "附加玩法单式", K::SingleBets, 2, 101, 100, false, -1},
    {kSuperLotto, 135, "胆拖玩法复式", K::Compound, 2, 135, 135, false, -1},
    {kSuperLotto, 143, "胆拖玩法复式追加", K::Compound, 3, 135, 135, true, -1},
    {kSingleMatchLottery, 34, "胜平负", K::Match, 2, 34, 34, false, 0},
    {kSingleMatchLottery, 40, "总进球数", K::Match, 2, 40, 40, false, 3},
    {kSingleMatchLottery, 41, "上下单双", K::Match, 2, 41, 41, false, 1},
    {kSingleMatchLottery, 42, "比分", K::Match, 2, 42, 42, false, 2},
    {kSingleMatchLottery, 51, "半全场", K::Match, 2, 51, 51, false, 4},
};

}  // namespace

const PlayInfo* FindPlay(int lotid, int pid) {
  for (const PlayInfo& play : kPlays)
    if (play.lotid == lotid && play.pid == pid) return &play;
  return nullptr;
}

std::vector<const PlayInfo*> PlaysOf(int lotid) {
  std::vector<const PlayInfo*> plays;
  for (const PlayInfo& play : kPlays)
    if (play.lotid == lotid) plays.push_back(&play);
  return plays;
}

// Collects play ids, not entries. For example, (28, 1) gives {1, 98}, and a hall with no entries
// gives an empty vector.
std::vector<int> HallPlays(int lotid, int hallPid) {
  std::vector<int> plays;
  for (const PlayInfo& play : kPlays)
    if (play.lotid == lotid && play.hallPid == hallPid) plays.push_back(play.pid);
  return plays;
}

std::string LotteryName(int lotid) {
  switch (lotid) {
    case kSuperLotto:
      return "大乐透";
    case 1:
      return "胜负彩";
    case kSingleMatchLottery:
      return "北京单场";
    case 15:
      return "六场半全场";
    case 17:
      return "四场进球";
    default:
      // Ids not listed get a generic name with the id appended, so lotid 5 gives "彩票5".
      return "彩票" + std::to_string(lotid);
  }
}

std::vector<int> CalendarLotteries() {
  return {kSuperLotto, kSingleMatchLottery};
}

}  // namespace zer::sandbox
