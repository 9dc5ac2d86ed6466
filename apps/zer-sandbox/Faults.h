#pragma once
// Misbehaviour on purpose, for the transport tests: the first N posted requests
// get a broken answer. Rules apply one after another in the order given. For
// long runs, every Nth post can get a broken answer, each kind in turn.

#include <array>
#include <cstdint>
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
constexpr int kFaultKinds = 5;

// The rule's name as written on the command line ("empty", "close", ...).
const char* FaultName(FaultKind kind);

struct FaultRule {
  FaultKind kind = FaultKind::None;
  int count = 0;    // requests it applies to
  int delayMs = 0;  // slow: every request waits this long
  int every = 0;    // every: each Nth request, after the counted rules are used up
};

// "empty:N", "close:N", "status500:N", "html:N", "slow:MS" or "every:N".
bool ParseFaultRule(std::string_view text, FaultRule& rule, std::string& error);

class FaultPlan {
 public:
  void Add(const FaultRule& rule);
  // The fault for the next posted request (consumes it).
  FaultKind Next();
  int DelayMs() const { return delayMs_; }
  // How many posts got each kind so far (None: answered normally).
  std::array<int64_t, kFaultKinds> Served();

 private:
  FaultKind Pick();

  std::mutex mutex_;
  std::vector<FaultRule> rules_;
  int delayMs_ = 0;
  int every_ = 0;
  int64_t sinceCounted_ = 0;  // posts after the counted rules
  std::array<int64_t, kFaultKinds> served_{};
};

}  // namespace zer::sandbox
