#pragma once
// Every money movement of an account: it changes the available (um) and frozen
// (dm) balances together and writes one statement row. Money that enters the
// service (deposits, prizes) and money that leaves it (tickets, software, fees)
// are the statement kinds the totals below add up.

#include <cstdint>
#include <string>

namespace zer::sandbox {

class Db;

// Statement kinds (tid) and what they do to the balances.
enum class Move : int {
  BuyTicket = 1,           // available -> paid out
  DeductFrozen = 30,       // frozen -> paid out
  Freeze = 38,             // available -> frozen
  Deposit = 20,            // paid in -> available
  Unfreeze = 42,           // frozen -> available
  Refund = 46,             // frozen -> available, on a cancellation
  Prize = 52,              // prizes paid -> available
  BuySoftware = 136,       // available -> paid out
  ServiceFee = 281,        // available -> paid out
  FreezeGuarantee = 301,   // available -> frozen
  ReleaseGuarantee = 303,  // frozen -> available
};

// What a statement row points at (GetRecordTarget's kinds).
enum class Target : int { None = 0, Project = 1, Chase = 2 };

struct StatementRef {
  std::string pc;   // order number shown
  std::string con;  // description (may hold a link)
  int lotid = 0;
  int playid = 0;
  Target target = Target::None;
  int64_t targetId = 0;
};

// Applies the movement; false (and nothing changed) when the balance it takes
// from is too small. Amounts of 0 write nothing and succeed.
bool ApplyMove(Db& db, int64_t userId, Move move, int64_t amountFen, const StatementRef& ref,
               const std::string& time);

// available + frozen + paidOut == paidIn + prizes, to the fen, at all times.
struct MoneyTotals {
  int64_t available = 0;
  int64_t frozen = 0;
  int64_t paidIn = 0;
  int64_t prizes = 0;
  int64_t paidOut = 0;
};
MoneyTotals SumMoney(Db& db);

}  // namespace zer::sandbox
