#include "CodeRules.h"

#include <set>
#include <vector>

#include "core/common/velFunctions.h"
#include "core/lotto/BetCount.h"
#include "core/lotto/dltCodes.h"

namespace zer::sandbox {

namespace {

// Every piece of a comma list is a number in 1..top, none repeated in seen.
bool NumbersInRange(const std::string& list, int top, std::set<int>& seen) {
  if (list.empty()) return true;
  for (const std::string& piece : SplitToStrs(list, ",")) {
    int n = 0;
    if (!TryStrToInt(piece, n) || n < 1 || n > top || !seen.insert(n).second) return false;
  }
  return true;
}

// Banker/drag codes pass the input frames' rules; a ticket also needs every
// number in range and none both banker and drag.
bool BankerDragNumbersSound(const std::string& code) {
  std::string frontDan, frontTuo, backDan, backTuo;
  if (!TDLTPlay::SplitDTCode(code, frontDan, frontTuo, backDan, backTuo)) return false;
  std::set<int> front, back;
  return NumbersInRange(frontDan, 35, front) && NumbersInRange(frontTuo, 35, front) &&
         NumbersInRange(backDan, 12, back) && NumbersInRange(backTuo, 12, back);
}

int64_t CodeBets(int pid, const std::string& code) {
  TCodeBets counted = CountCodeBets(pid, code);
  if (!counted.valid) return 0;
  if ((pid == 135 || pid == 143) && !BankerDragNumbersSound(code)) return 0;
  return counted.bets;
}

}  // namespace

bool CountCompoundBets(int pid, std::string_view codes, int64_t& bets, std::string& error) {
  bets = 0;
  // Codes are joined by "$"; a bought filter result has them on separate lines.
  std::string text(codes);
  for (char& c : text)
    if (c == '\r' || c == '\n') c = '$';
  int index = 0;
  for (const std::string& piece : SplitToStrs(text, "$")) {
    std::string code = Trim(piece);
    if (code.empty()) continue;
    ++index;
    int64_t count = CodeBets(pid, code);
    if (count <= 0) {
      error = "第" + std::to_string(index) + "注号码格式不正确！";
      return false;
    }
    if (count > kMaxBetsPerCode) {
      error = "第" + std::to_string(index) + "注号码超过10000注！";
      return false;
    }
    bets += count;
  }
  if (index == 0) {
    error = "投注号码不能为空！";
    return false;
  }
  return true;
}

}  // namespace zer::sandbox
