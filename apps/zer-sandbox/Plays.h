#pragma once
// The lotteries and plays the service sells.

#include <string>
#include <vector>

namespace zer::sandbox {

constexpr int kSuperLotto = 28;

struct PlayInfo {
  int lotid;
  int pid;
  const char* name;
  bool compound;  // codes checked and priced by the service; otherwise single bets by file
  int priceYuan;  // per bet; 0 for single bets (the initiator names the money)
  int hallPid;    // the hall list that shows it (the additional-bet plays join their base)
};

const PlayInfo* FindPlay(int lotid, int pid);
std::vector<const PlayInfo*> PlaysOf(int lotid);
// Plays listed in the hall of hallPid.
std::vector<int> HallPlays(int lotid, int hallPid);
std::string LotteryName(int lotid);

}  // namespace zer::sandbox
