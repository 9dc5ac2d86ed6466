#pragma once
// Super Lotto code texts: checks, bet counts, banker/drag texts and random picks.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/velAllObjParent.h"

namespace zer {

class TDLTPlay {
 public:
  static int32_t Combin(int32_t n, int32_t k);
  static bool CheckFJCode(std::string_view text, int& count);
  static int GetFJBetCount(std::string_view text);
  static bool CheckFSCode(std::string_view text, int& frontCount, int& backCount);
  static int GetFSBetCount(std::string_view text);
  // The four comma lists of a banker/drag text. Nothing in the splitting can
  // fail: the result is always true.
  static bool SplitDTCode(std::string_view text, std::string& frontDan, std::string& frontTuo,
                          std::string& backDan, std::string& backTuo);
  static std::string MakeDTCode(std::string_view frontDan, std::string_view frontTuo,
                                std::string_view backDan, std::string_view backTuo);
  // 0 when valid, else the code of the last failing rule (-6..-1, see DTRuleCode).
  static int CheckDTCode(std::string_view text);
  static int GetDTBetCount(std::string_view text);
  // Empty when count distinct numbers cannot be drawn from 0..range-1.
  static std::vector<int> RandomNums(int count, int range);
  static std::string RandomDSCode();
  static std::string RandomBackPair();
  static std::string RandomBackPairWith(std::string_view number);
  static std::string RandomDDCode(std::string_view partial);
};

// Seeds the random pickers' generator of the calling thread, so that a test
// gets the same picks every run.
void SeedRandomPicks(uint32_t seed);

// CheckDTCode's rules on the numbers of bankers and drags of the front and back:
// 0, or the code of the last rule that fails: -6, -5 or -3 too few front drags,
// -4 too few back drags, -2 more than one back banker, -1 more than four front
// bankers.
int DTRuleCode(int64_t frontDan, int64_t frontTuo, int64_t backDan, int64_t backTuo);

struct TCode {
  std::string Code;
  uint8_t PlayType = 0;
  std::string Caption;
  int32_t BetCount = 0;
};

class TBaseCodes : public TAllObjParent {
 public:
  TBaseCodes() : TAllObjParent(true) {}
  void AddCode(const TCode& code) { codes_.push_back(code); }
  void ClearCodes() { codes_.clear(); }
  const std::vector<TCode>& Codes() const { return codes_; }

 private:
  std::vector<TCode> codes_;
};

// The process-wide basket.
TBaseCodes& BaseCodes();

}  // namespace zer
