#include "CodeRules.h"

#include <set>
#include <vector>

#include "core/common/velFunctions.h"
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

// Banker/drag: the rules of the input frames plus what a ticket needs: numbers in
// range and no number both banker and drag.
int64_t BankerDragBets(const std::string& code) {
  if (TDLTPlay::CheckDTCode(code) != 0) return 0;
  std::string frontDan, frontTuo, backDan, backTuo;
  if (!TDLTPlay::SplitDTCode(code, frontDan, frontTuo, backDan, backTuo)) return 0;
  std::set<int> front, back;
  if (!NumbersInRange(frontDan, 35, front) || !NumbersInRange(frontTuo, 35, front) ||
      !NumbersInRange(backDan, 12, back) || !NumbersInRange(backTuo, 12, back))
    return 0;
  return TDLTPlay::GetDTBetCount(code);
}

int64_t CodeBets(int pid, const std::string& code) {
  switch (pid) {
    case 1:
    case 98:
      return TDLTPlay::GetFSBetCount(code);
    case 100:
      return TDLTPlay::GetFJBetCount(code);
    case 135:
    case 143:
      return BankerDragBets(code);
    default:
      return 0;
  }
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
