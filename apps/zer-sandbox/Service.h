#pragma once
// The request dispatcher: decodes a posted pack, checks it, and runs the
// operation in one database transaction under the service's lock.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "Accounts.h"
#include "Db.h"
#include "Ledger.h"
#include "ServiceKeys.h"

namespace zer::sandbox {

class Service {
 public:
  Service(Db& db, ServiceKeys keys, std::string baseUrl);

  // The reply document (UTF-8 XML) for a posted form body.
  std::string Handle(std::string_view body);

  const ServiceKeys& Keys() const { return keys_; }

  // Runs work on the database under the lock (the web pages read through it).
  template <typename Work>
  auto WithDb(Work work) {
    std::lock_guard<std::mutex> lock(mutex_);
    return work(db_, passwords_);
  }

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

  Db& db_;
  ServiceKeys keys_;
  std::string baseUrl_;
  std::mutex mutex_;
  PasswordChecker passwords_;
  int64_t posts_ = 0;
  std::map<int, int64_t> byType_;
};

}  // namespace zer::sandbox
