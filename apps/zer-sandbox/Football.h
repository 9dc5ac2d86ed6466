#pragma once
// Football single-match projects (lottery 9): a project picks choices for some
// matches of a period ("1:[胜,平]/3:[负]"), may mark some picks as bankers that
// every bet must hold, and passes either match by match ("单关") or m matches
// at a time ("3串1"). A bet is one choice for each match of one combination; it
// wins when every choice is its match's result, and pays 2 yuan times the odds
// of its choices times 65%.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zer::sandbox {

class Db;
struct MatchResult;

struct MatchPick {
  int order = 0;
  std::vector<std::string> choices;
};

// The picks of a code text of the play; false with a message when a choice is
// not one of the play's, a match is picked twice or is not in the period.
bool ParseMatchPicks(int pid, std::string_view text, std::vector<MatchPick>& picks,
                     std::string& error);

// m of "m串1", 1 for "单关", 0 for anything else.
int PassSize(std::string_view gname);

struct MatchBets {
  int64_t bets = 0;
  int64_t winning = 0;
  int64_t prizeFen = 0;  // at multiple 1
};

// The bets of the picks and, given the period's results, the winning ones and
// their prize. False with a message when the bankers do not fit the pass.
bool CountMatchBets(int pid, const std::vector<MatchPick>& picks,
                    const std::vector<MatchPick>& bankers, int pass,
                    const std::vector<MatchResult>* results, MatchBets& out, std::string& error);

struct NewMatchProject {
  int64_t userId = 0;
  int pid = 0;
  std::string exp, code, dm, gname, title;
  int64_t multiple = 1;
  int64_t shares = 0;  // 0: a share a bet
  int64_t self = 1;
};

// Starts a joint project of the picks; a refusal for the initiator, or its id.
std::optional<std::string> CreateMatchProject(Db& db, const NewMatchProject& order,
                                              const std::string& now, int64_t& id);

// Settles the ticketed projects of a drawn period.
void SettleMatchProjects(Db& db, const std::string& exp, const std::string& now, int& projects,
                         int& winning, int64_t& prizeFen);

}  // namespace zer::sandbox
