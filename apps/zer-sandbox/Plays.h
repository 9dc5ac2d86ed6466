#pragma once
// The lotteries and plays the service sells.

#include <string>
#include <vector>

namespace zer::sandbox {

constexpr int kSuperLotto = 28;
constexpr int kSingleMatchLottery = 9;

enum class PlayKind {
  Compound,    // code texts checked and priced by the service
  SingleBets,  // a file of single bets, one a line
  Match,       // football single-match choices
};

struct PlayInfo {
  int lotid;
  int pid;
  const char* name;
  PlayKind kind;
  int priceYuan;    // per bet
  int hallPid;      // the hall list that shows it (the additional-bet plays join their base)
  int codePlay;     // the compound play whose code form a bet of this play has
  bool additional;  // the additional bet (追加): more for the first three prizes
  int matchIndex;   // football: the play index of the match list, else -1

  bool Compound() const { return kind == PlayKind::Compound; }
};

const PlayInfo* FindPlay(int lotid, int pid);
std::vector<const PlayInfo*> PlaysOf(int lotid);
// Plays listed in the hall of hallPid.
std::vector<int> HallPlays(int lotid, int hallPid);
std::string LotteryName(int lotid);
// The lotteries whose issues follow the service's draw calendar.
std::vector<int> CalendarLotteries();

}  // namespace zer::sandbox
