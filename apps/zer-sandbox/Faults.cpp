#include "Faults.h"

#include "core/common/velFunctions.h"

namespace zer::sandbox {

bool ParseFaultRule(std::string_view text, FaultRule& rule, std::string& error) {
  std::string name, value;
  int number = 0;
  if (!SplitPair(text, ":", name, true, value) || !TryStrToInt(value, number) || number < 0) {
    error = "bad fault rule '" + std::string(text) + "' (expected NAME:NUMBER)";
    return false;
  }
  rule = {};
  if (name == "slow") {
    rule.delayMs = number;
    return true;
  }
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
    error = "unknown fault '" + name + "' (empty, close, status500, html, slow)";
    return false;
  }
  return true;
}

void FaultPlan::Add(const FaultRule& rule) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (rule.delayMs > 0) delayMs_ = rule.delayMs;
  if (rule.kind != FaultKind::None && rule.count > 0) rules_.push_back(rule);
}

FaultKind FaultPlan::Next() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (FaultRule& rule : rules_) {
    if (rule.count > 0) {
      --rule.count;
      return rule.kind;
    }
  }
  return FaultKind::None;
}

}  // namespace zer::sandbox
