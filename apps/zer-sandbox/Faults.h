#pragma once
// Misbehaviour on purpose, for the transport tests: the first N posted requests
// get a broken answer. Rules apply one after another in the order given. For
// long runs, every Nth post can get a broken answer, each kind in turn. For the
// windows, every request of one type can get the service's answer of state 3.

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
  State3,     // not carried out; a well-formed reply of state 3 (one request type)
};
constexpr int kFaultKinds = 6;

// The rule's name as written on the command line ("empty", "close", ...).
const char* FaultName(FaultKind kind);

struct FaultRule {
  FaultKind kind = FaultKind::None;
  int count = 0;     // requests it applies to
  int delayMs = 0;   // slow: every request waits this long
  int every = 0;     // every: each Nth request, after the counted rules are used up
  int state3Tp = 0;  // state3: the request type always answered with state 3
};

// "empty:N", "close:N", "status500:N", "html:N", "slow:MS", "every:N" or "state3:TP".
bool ParseFaultRule(std::string_view text, FaultRule& rule, std::string& error);

class FaultPlan {
 public:
  void Add(const FaultRule& rule);
  // The fault for the next posted request, of request type tp (consumes it).
  FaultKind Next(int tp);
  int DelayMs() const { return delayMs_; }
  // How many posts got each kind so far (None: answered normally).
  std::array<int64_t, kFaultKinds> Served();

 private:
  FaultKind Pick();

  std::mutex mutex_;
  std::vector<FaultRule> rules_;
  int delayMs_ = 0;
  int every_ = 0;
  int state3Tp_ = 0;
  int64_t sinceCounted_ = 0;  // posts after the counted rules
  std::array<int64_t, kFaultKinds> served_{};
};

}  // namespace zer::sandbox
