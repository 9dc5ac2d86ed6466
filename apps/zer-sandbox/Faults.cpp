/*
 * Parses fault rules from the command line and hands out one fault per posted request.
 * FaultPlan::Add folds each parsed rule into the plan. Next, under the same mutex, answers State3
 * for the configured request type. Otherwise it lets Pick spend the counted rules in the order
 * they were added, then fall back to the every-N rotation. Served returns a copy of how often each
 * kind was handed out.
 */
#include "Faults.h"

#include <iterator>

#include "core/common/velFunctions.h"

namespace zer::sandbox {

namespace {

// The kinds an every:N rule takes in turn.
constexpr FaultKind kRotation[] = {FaultKind::Empty, FaultKind::Close, FaultKind::Status500,
                                   FaultKind::Html};

}  // namespace

const char* FaultName(FaultKind kind) {
  switch (kind) {
    case FaultKind::Empty:
      return "empty";
    case FaultKind::Close:
      return "close";
    case FaultKind::Status500:
      return "status500";
    case FaultKind::Html:
      return "html";
    case FaultKind::State3:
      return "state3";
    case FaultKind::None:
      break;
  }
  return "none";
}

bool ParseFaultRule(std::string_view text, FaultRule& rule, std::string& error) {
  std::string name, value;
  int number = 0;
  // A non-negative integer after the colon is required. A text failing this check leaves rule as
  // it was, because the reset comes only after it.
  if (!SplitPair(text, ":", name, true, value) || !TryStrToInt(value, number) || number < 0) {
    error = "bad fault rule '" + std::string(text) + "' (expected NAME:NUMBER)";
    return false;
  }
  rule = {};
  if (name == "slow") {
    rule.delayMs = number;
    return true;
  }
  if (name == "every") {
    if (number < 1) {
      error = "every:N needs N of 1 or more";
      return false;
    }
    rule.every = number;
    return true;
  }
  if (name == "state3") {
    if (number < 1) {
      error = "state3:TP needs a request type";
      return false;
    }
    rule.state3Tp = number;
    return true;
  }
  // For the counted kinds the number is how many requests get the fault. A count of 0 parses, but
  // Add then drops the rule.
  rule.count = number;
  if (name == "empty")
    rule.kind = FaultKind::Empty;
  else if (name == "close")
    rule.kind = FaultKind::Close;
  else if (name == "status500")
    rule.kind = FaultKind::Status500;
  else if (name == "html")
    rule.kind = FaultKind::Html;
  else {
    error = "unknown fault '" + name + "' (empty, close, status500, html, slow, every, state3)";
    return false;
  }
  return true;
}

void FaultPlan::Add(const FaultRule& rule) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A later slow, every or state3 value replaces an earlier one. Zero values leave the current
  // setting alone.
  if (rule.delayMs > 0) delayMs_ = rule.delayMs;
  if (rule.every > 0) every_ = rule.every;
  if (rule.state3Tp > 0) state3Tp_ = rule.state3Tp;
  if (rule.kind != FaultKind::None && rule.count > 0) rules_.push_back(rule);
}

FaultKind FaultPlan::Next(int tp) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An answer for the state3 type neither consumes a counted rule nor advances the every counter.
  FaultKind kind = tp > 0 && tp == state3Tp_ ? FaultKind::State3 : Pick();
  ++served_[static_cast<size_t>(kind)];
  return kind;
}

FaultKind FaultPlan::Pick() {
  // Rules are spent front to back: the first with count left serves until it reaches zero, then
  // the next one takes over.
  for (FaultRule& rule : rules_) {
    if (rule.count > 0) {
      --rule.count;
      return rule.kind;
    }
  }
  // sinceCounted_ only grows once the counted rules are spent. With every = 3, posts 3, 6, 9, 12
  // and 15 of that phase get Empty, Close, Status500, Html and then Empty again.
  if (every_ == 0 || ++sinceCounted_ % every_ != 0) return FaultKind::None;
  return kRotation[(sinceCounted_ / every_ - 1) % std::size(kRotation)];
}

std::array<int64_t, kFaultKinds> FaultPlan::Served() {
  std::lock_guard<std::mutex> lock(mutex_);
  return served_;
}

}  // namespace zer::sandbox
