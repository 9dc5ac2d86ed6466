#pragma once
// Draws: the numbers of a closed issue are published and every ticketed
// project of the issue is settled in the same transaction: its prize is worked
// out over its bets and paid to its subscribers by their shares.

#include <cstdint>
#include <optional>
#include <string>

namespace zer::sandbox {

class Db;

struct DrawReport {
  std::string numbers;  // as published
  int projects = 0;     // settled
  int winning = 0;      // of them with a prize
  int64_t prizeFen = 0;
  int chasePeriods = 0;
};

// Draws the issue; a refusal for the caller when it cannot be drawn (unknown,
// still on sale, drawn already, numbers malformed), and nothing changes then.
std::optional<std::string> DrawIssue(Db& db, int lotid, const std::string& exp,
                                     const std::string& numbers, const std::string& now,
                                     DrawReport& report);

// Pays a project's prize to its subscribers in proportion to their shares,
// each part cut to the fen and the remainder to the initiator; records the
// prize and the award situation.
void PayPrize(Db& db, int64_t projectId, int64_t prizeFen, int64_t winBets, const std::string& zjqk,
              const std::string& now);

}  // namespace zer::sandbox
