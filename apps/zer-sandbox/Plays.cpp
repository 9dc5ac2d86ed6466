#include "Plays.h"

namespace zer::sandbox {

namespace {

constexpr PlayInfo kPlays[] = {
    {kSuperLotto, 1, "基本玩法复式", true, 2, 1},
    {kSuperLotto, 98, "基本玩法复式追加", true, 3, 1},
    {kSuperLotto, 3, "基本玩法单式", false, 0, 3},
    {kSuperLotto, 99, "基本玩法单式追加", false, 0, 3},
    {kSuperLotto, 100, "附加玩法复式", true, 2, 100},
    {kSuperLotto, 101, "附加玩法单式", false, 0, 101},
    {kSuperLotto, 135, "胆拖玩法复式", true, 2, 135},
    {kSuperLotto, 143, "胆拖玩法复式追加", true, 3, 135},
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
    case 9:
      return "北京单场";
    case 15:
      return "六场半全场";
    case 17:
      return "四场进球";
    default:
      return "彩票" + std::to_string(lotid);
  }
}

}  // namespace zer::sandbox
