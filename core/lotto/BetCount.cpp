#include "core/lotto/BetCount.h"

#include <array>
#include <string>

#include "core/lotto/dltCodes.h"

namespace zer {

namespace {

// The scanner below decides the codes made of plain digit pieces. A piece with
// anything else in it (blanks, signs, decimals, letters, ten digits or more)
// depends on the number reader's finer rules, and such a code goes to TDLTPlay.

constexpr int kMaxFront = 35;
constexpr int kMaxBack = 12;
constexpr int kMaxDigits = 9;  // any run of up to nine digits is an int

// Combin(n, k) for the n and k a valid list can produce: n up to 35, k up to 5;
// Combin answers 1 for a negative k.
int64_t Choose(int n, int k) {
  static const auto table = [] {
    std::array<std::array<int64_t, 6>, kMaxFront + 1> t{};
    for (int i = 0; i <= kMaxFront; ++i)
      for (int j = 0; j <= 5; ++j) t[i][j] = TDLTPlay::Combin(i, j);
    return t;
  }();
  return k < 0 ? 1 : table[n][k];
}

struct TListScan {
  int pieces = 0;   // an empty list has no pieces
  int numbers = 0;  // pieces that are numbers
  bool inRange = true;
  bool distinct = true;
};

// Scans a list of numbers separated by ","; false when a piece is neither empty
// nor a run of digits.
bool ScanList(std::string_view list, int high, TListScan& scan) {
  scan = {};
  if (list.empty()) return true;
  uint64_t seen = 0;
  const char* p = list.data();
  const char* const end = p + list.size();
  for (;;) {
    const char* const start = p;
    int value = 0;
    for (; p < end && *p != ','; ++p) {
      const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
      if (digit > 9 || p - start >= kMaxDigits) return false;
      value = value * 10 + static_cast<int>(digit);
    }
    ++scan.pieces;
    if (p == start) {
      scan.inRange = false;  // an empty piece reads as no number
    } else {
      ++scan.numbers;
      if (value < 1 || value > high) {
        scan.inRange = false;
      } else {
        const uint64_t bit = uint64_t{1} << value;
        if (seen & bit) scan.distinct = false;
        seen |= bit;
      }
    }
    if (p == end) return true;
    ++p;  // the ","
  }
}

// CheckFSCode's answer for front + "|" + back, where neither list holds a "|".
struct TFsCounts {
  bool valid = false;
  int front = 0;
  int back = 0;
};

TFsCounts FsCounts(const TListScan& front, const TListScan& back) {
  if (!front.inRange || !front.distinct || !back.inRange || !back.distinct) return {};
  // The counts pass even when the sizes fail.
  return {
      front.pieces >= 5 && front.pieces <= kMaxFront && back.pieces >= 2 && back.pieces <= kMaxBack,
      front.numbers, back.numbers};
}

int64_t FsBets(const TFsCounts& counts) {
  return counts.valid ? Choose(counts.front, 5) * Choose(counts.back, 2) : 0;
}

bool FastFS(std::string_view code, TCodeBets& out) {
  out = {};
  const size_t bar = code.find('|');
  if (bar == std::string_view::npos || code.find('|', bar + 1) != std::string_view::npos)
    return true;  // not exactly two parts
  TListScan front, back;
  if (!ScanList(code.substr(0, bar), kMaxFront, front) ||
      !ScanList(code.substr(bar + 1), kMaxBack, back))
    return false;
  const TFsCounts counts = FsCounts(front, back);
  out.valid = counts.valid;
  out.bets = FsBets(counts);
  return true;
}

bool FastFJ(std::string_view code, TCodeBets& out) {
  out = {};
  TListScan scan;
  if (!ScanList(code, kMaxBack, scan)) return false;
  out.valid = scan.pieces >= 2 && scan.pieces <= kMaxBack && scan.inRange && scan.distinct;
  out.bets = out.valid ? Choose(scan.numbers, 2) : 0;
  return true;
}

bool TakeLiteral(std::string_view& s, std::string_view literal) {
  if (!s.starts_with(literal)) return false;
  s.remove_prefix(literal.size());
  return true;
}

void TakeList(std::string_view& s, std::string_view& list) {
  size_t n = 0;
  while (n < s.size() && ((s[n] >= '0' && s[n] <= '9') || s[n] == ',')) ++n;
  list = s.substr(0, n);
  s.remove_prefix(n);
}

// "[D:<list>][T:<list>]" with lists of digits and commas.
bool TakeDTHalf(std::string_view& s, std::string_view& dan, std::string_view& tuo) {
  if (!TakeLiteral(s, "[D:")) return false;
  TakeList(s, dan);
  if (!TakeLiteral(s, "][T:")) return false;
  TakeList(s, tuo);
  return TakeLiteral(s, "]");
}

bool FastDT(std::string_view code, TCodeBets& out) {
  out = {};
  std::string_view rest = code, frontDan, frontTuo, backDan, backTuo;
  if (!TakeDTHalf(rest, frontDan, frontTuo) || !TakeLiteral(rest, "|") ||
      !TakeDTHalf(rest, backDan, backTuo) || !rest.empty())
    return false;
  TListScan d1, t1, d2, t2;
  if (!ScanList(frontDan, kMaxFront, d1) || !ScanList(frontTuo, kMaxFront, t1) ||
      !ScanList(backDan, kMaxBack, d2) || !ScanList(backTuo, kMaxBack, t2))
    return false;
  out.ruleCode = DTRuleCode(d1.numbers, t1.numbers, d2.numbers, t2.numbers);
  out.valid = out.ruleCode == 0;
  const TFsCounts tuo = FsCounts(t1, t2);
  if (frontDan.empty() && backDan.empty()) {
    out.bets = FsBets(tuo);
  } else {
    const TFsCounts dan = FsCounts(d1, d2);
    out.bets = Choose(tuo.front, 5 - dan.front) * Choose(tuo.back, 2 - dan.back);
  }
  return true;
}

bool IsCompoundPlay(int play) {
  return play == 1 || play == 98;
}
bool IsExtraPlay(int play) {
  return play == 100;
}
bool IsBankerDragPlay(int play) {
  return play == 135 || play == 143;
}

bool IsCodeSeparator(char c) {
  // Digits, "," and "|" all lie above "$": one compare settles most bytes.
  return static_cast<unsigned char>(c) <= '$' && (c == '$' || c == '\r' || c == '\n');
}

}  // namespace

TCodeBets CountCodeBets(int play, std::string_view code) {
  TCodeBets out;
  bool decided = false;
  if (IsCompoundPlay(play))
    decided = FastFS(code, out);
  else if (IsExtraPlay(play))
    decided = FastFJ(code, out);
  else if (IsBankerDragPlay(play))
    decided = FastDT(code, out);
  else
    return {};
  return decided ? out : CountCodeBetsReference(play, code);
}

TCodeBets CountCodeBetsReference(int play, std::string_view code) {
  TCodeBets out;
  if (IsCompoundPlay(play)) {
    int front = 0, back = 0;
    out.valid = TDLTPlay::CheckFSCode(code, front, back);
    out.bets = TDLTPlay::GetFSBetCount(code);
  } else if (IsExtraPlay(play)) {
    int count = 0;
    out.valid = TDLTPlay::CheckFJCode(code, count);
    out.bets = TDLTPlay::GetFJBetCount(code);
  } else if (IsBankerDragPlay(play)) {
    out.ruleCode = TDLTPlay::CheckDTCode(code);
    out.valid = out.ruleCode == 0;
    out.bets = TDLTPlay::GetDTBetCount(code);
  }
  return out;
}

TTextBets CountTextBets(int play, std::string_view text) {
  TTextBets out;
  bool allValid = true;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* q = p;
    while (q < end && !IsCodeSeparator(*q)) ++q;
    if (q > p) {
      const TCodeBets code = CountCodeBets(play, std::string_view(p, static_cast<size_t>(q - p)));
      ++out.codes;
      allValid = allValid && code.valid;
      out.bets += code.bets;
    }
    if (q == end) break;
    p = q + 1;
  }
  out.valid = allValid && out.codes > 0;
  return out;
}

}  // namespace zer
