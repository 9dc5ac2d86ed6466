#pragma once
// Misbehaviour on purpose, for the transport tests: the first N posted requests
// get a broken answer. Rules apply one after another in the order given.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zer::sandbox {

enum class FaultKind {
  None,
  Empty,      // carried out; the reply body is empty
  Close,      // carried out; the connection drops before the reply body
  Status500,  // not carried out; HTTP 500 with an error text
  Html,       // not carried out; HTTP 200 with an HTML error page
};

struct FaultRule {
  FaultKind kind = FaultKind::None;
  int count = 0;    // requests it applies to
  int delayMs = 0;  // slow: every request waits this long
};

// "empty:N", "close:N", "status500:N", "html:N" or "slow:MS".
bool ParseFaultRule(std::string_view text, FaultRule& rule, std::string& error);

class FaultPlan {
 public:
  void Add(const FaultRule& rule);
  // The fault for the next posted request (consumes it).
  FaultKind Next();
  int DelayMs() const { return delayMs_; }

 private:
  std::mutex mutex_;
  std::vector<FaultRule> rules_;
  int delayMs_ = 0;
};

}  // namespace zer::sandbox
