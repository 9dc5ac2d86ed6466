#pragma once
// Chase plans: the same codes bought for several issues in a row. Starting a
// plan freezes the money of every period; each period is bought when its issue
// opens (a purchase-on-behalf project paid from the frozen money), settled with
// the draw, or stopped with its money released.

#include <cstdint>
#include <optional>
#include <string>

namespace zer::sandbox {

class Db;

// Period states as the chase windows read them.
enum class PeriodState : int {
  Pending = 0,
  Bought = 1,
  Stopped = 2,             // by the user
  Failed = -201,           // the purchase could not be made; the money went back
  StoppedAfterWin = -202,  // the plan stops after a win
};

// Plan states: 0 runs, anything else is finished.
enum class PlanState : int { Running = 0, Finished = 1, Stopped = 2 };

struct NewChase {
  int64_t userId = 0;
  int lotid = 0;
  int pid = 0;
  std::string code;
  int64_t multiple = 1;
  int periods = 1;
  bool stopAfterWin = false;
  std::string title;
  std::string firstExp;  // empty: the issue on sale
};

struct ChaseStart {
  int64_t mid = 0;
  int bought = 0;
  int failed = 0;
};

// Starts a plan for the user; a refusal for the user when it cannot start.
std::optional<std::string> StartChase(Db& db, const NewChase& plan, const std::string& now,
                                      size_t maxCodeBytes, ChaseStart& started);

// Buys a pending period whose issue has opened; when the issue no longer takes
// projects the period fails and its money is released. True when bought.
bool BuyPeriod(Db& db, int64_t periodId, const std::string& now);

// Periods of a closing issue that were never bought fail. How many.
int FailUnboughtPeriods(Db& db, int lotid, const std::string& exp, const std::string& now);

// After the draw: the drawn numbers and prizes of its bought periods;
// plans that stop after a win stop. How many periods were settled.
int SettleChasePeriods(Db& db, int lotid, const std::string& exp, const std::string& drawn,
                       const std::string& now);

// Stops one pending period (by its id) or every pending period of a plan (by
// the plan's id), releasing exactly their frozen money; a refusal otherwise.
std::optional<std::string> StopChase(Db& db, int64_t userId, int lotid, bool onePeriod, int64_t mid,
                                     int64_t periodId, const std::string& now);

}  // namespace zer::sandbox
