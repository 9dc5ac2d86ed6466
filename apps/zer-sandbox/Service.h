#pragma once
// The request dispatcher: decodes a posted pack, checks it, and runs the
// operation in one database transaction under the service's lock, after the
// service's timeline has caught up with its clock.

#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Accounts.h"
#include "Clock.h"
#include "Db.h"
#include "Ledger.h"
#include "ServiceKeys.h"
#include "StoredSettings.h"
#include "Timeline.h"

namespace zer::sandbox {

class Service {
 public:
  Service(Db& db, ServiceKeys keys, ServiceLimits limits, std::string baseUrl, int64_t clockOffset);

  // The reply document (UTF-8 XML) for a posted form body.
  std::string Handle(std::string_view body);

  const ServiceKeys& Keys() const { return keys_; }
  const ServiceLimits& Limits() const { return limits_; }
  std::string NowText() const { return TimeText(clock_.Now()); }

  // Runs work on the database under the lock, once everything due by now has
  // happened (the web pages and the sandbox's own endpoints go through it).
  template <typename Work>
  auto WithDb(Work work) {
    std::lock_guard<std::mutex> lock(mutex_);
    CatchUp();
    return work(db_, passwords_);
  }

  // Where the clock is to go: a time, or a number of seconds ahead.
  struct ClockTarget {
    std::optional<std::time_t> at;
    int64_t ahead = 0;
  };
  // A move carries out everything on its way under the service's lock: a year
  // of issues takes a few seconds, more must go in steps.
  static constexpr int64_t kMaxClockMove = 366 * kDay;
  // Moves the clock forward and carries out what falls due on the way; a
  // refusal when the target lies before the service's time or too far after it.
  std::optional<std::string> MoveClock(const ClockTarget& target, std::string& was,
                                       TimelineReport& report);
  // Starts the clock at t whatever it read: for a database without data only.
  void StartClockAt(std::time_t t);

  // Counters for the transport tests and the money check.
  struct Stats {
    int64_t posts = 0;
    std::map<int, int64_t> byType;
    MoneyTotals money;
  };
  Stats Snapshot();
  void CountPost();

 private:
  std::string Run(int tp, std::string_view packGbk);
  TimelineReport CatchUp();
  void SaveClock();

  Db& db_;
  ServiceKeys keys_;
  ServiceLimits limits_;
  std::string baseUrl_;
  ServiceClock clock_;
  std::mutex mutex_;
  PasswordChecker passwords_;
  int64_t posts_ = 0;
  std::map<int, int64_t> byType_;
};

}  // namespace zer::sandbox
