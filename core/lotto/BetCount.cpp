#include "core/lotto/BetCount.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
constexpr std::ptrdiff_t kPrefetchDistance = 1024;

// Combin(n, k) for what a valid list can produce, n up to 35 and k up to 5, by
// Pascal's triangle; Combin answers 1 for a negative k.
constexpr auto kChoose = [] {
  std::array<std::array<int64_t, 6>, kMaxFront + 1> t{};
  for (int n = 0; n <= kMaxFront; ++n) {
    t[n][0] = 1;
    for (int k = 1; k <= 5 && n > 0; ++k) t[n][k] = t[n - 1][k - 1] + t[n - 1][k];
  }
  return t;
}();

int64_t Choose(int n, int k) {
  return k < 0 ? 1 : kChoose[n][k];
}

bool IsCodeSeparator(char c) {
  // Digits, "," and "|" all lie above "$": one compare settles most bytes.
  return static_cast<unsigned char>(c) <= '$' && (c == '$' || c == '\r' || c == '\n');
}

const char* FindCodeEnd(const char* p, const char* end) {
  while (p < end && !IsCodeSeparator(*p)) ++p;
  return p;
}

// The digit's value, or above 9 for any other character.
unsigned DigitOf(char c) {
  return static_cast<unsigned char>(c) - unsigned{'0'};
}

// What CheckFSCode and CheckFJCode learn from the pieces of one list.
struct TListScan {
  int pieces = 0;   // an empty list has none
  int numbers = 0;  // pieces that are numbers
  bool inRange = true;
  bool distinct = true;
  uint64_t seen = 0;

  void AddPiece(std::ptrdiff_t length, unsigned value, unsigned high) {
    ++pieces;
    if (length == 0) {
      inRange = false;  // an empty piece is no number
      return;
    }
    ++numbers;
    if (value < 1 || value > high) {
      inRange = false;
      return;
    }
    const uint64_t bit = uint64_t{1} << value;
    if (seen & bit) distinct = false;
    seen |= bit;
  }
};

// The lists of a code: pieces separated by ",", lists by "|".
struct TCodeScan {
  TListScan lists[2];
  int bars = 0;
  const char* stop = nullptr;  // where the scan ended
};

// Scans from p to the first code separator or to end, the first list against
// 1..firstHigh and the second against 1..12. False when a piece is neither empty
// nor a run of digits; the scan stops there. After a second "|" the code is only
// searched for its end.
bool ScanCode(const char* p, const char* const end, unsigned firstHigh, TCodeScan& scan) {
  scan = {};
  TListScan* list = &scan.lists[0];
  unsigned high = firstHigh;
  const char* listStart = p;
  for (;;) {
    const char* const start = p;
    unsigned value = 0;
    if (end - p >= 3 && DigitOf(p[0]) <= 9 && DigitOf(p[1]) <= 9 && DigitOf(p[2]) > 9) {
      value = DigitOf(p[0]) * 10 + DigitOf(p[1]);  // the usual two-digit number
      p += 2;
    } else {
      for (; p < end && DigitOf(*p) <= 9; ++p)
        value = value * 10 + DigitOf(*p);  // wraps harmlessly on long runs, refused below
    }
    if (p - start > kMaxDigits) {
      scan.stop = p;
      return false;
    }
    const char c = p < end ? *p : '$';
    const bool listGoesOn = c == ',';
    if (!listGoesOn && c != '|' && !IsCodeSeparator(c)) {
      scan.stop = p;
      return false;
    }
    if (listGoesOn || p != listStart) list->AddPiece(p - start, value, high);
    if (listGoesOn) {
      ++p;
      continue;
    }
    if (c != '|') {
      scan.stop = p;
      return true;
    }
    if (++scan.bars == 2) {
      scan.stop = FindCodeEnd(p, end);
      return true;
    }
    list = &scan.lists[1];
    high = kMaxBack;
    listStart = ++p;
  }
}

// A list of digits and commas; false when a digit run is too long.
bool ScanList(std::string_view list, unsigned high, TListScan& out) {
  TCodeScan scan;
  if (!ScanCode(list.data(), list.data() + list.size(), high, scan)) return false;
  out = scan.lists[0];
  return true;
}

// CheckFSCode's answer for front + "|" + back, where neither list holds a "|".
bool FsCounts(const TListScan& front, const TListScan& back, int& frontCount, int& backCount) {
  frontCount = backCount = 0;
  if (!front.inRange || !front.distinct || !back.inRange || !back.distinct) return false;
  // The counts pass even when the sizes fail.
  frontCount = front.numbers;
  backCount = back.numbers;
  return front.pieces >= 5 && front.pieces <= kMaxFront && back.pieces >= 2 &&
         back.pieces <= kMaxBack;
}

// Validity and bets of a compound, as CheckFSCode and GetFSBetCount answer.
TCodeBets FsAnswer(const TListScan& front, const TListScan& back) {
  int frontCount = 0, backCount = 0;
  const bool valid = FsCounts(front, back, frontCount, backCount);
  return {valid, valid ? Choose(frontCount, 5) * Choose(backCount, 2) : 0, 0};
}

TCodeBets FsResult(const TCodeScan& scan) {
  if (scan.bars != 1) return {};  // not exactly two parts
  return FsAnswer(scan.lists[0], scan.lists[1]);
}

TCodeBets FjResult(const TListScan& list) {
  const bool valid = list.pieces >= 2 && list.pieces <= kMaxBack && list.inRange && list.distinct;
  return {valid, valid ? Choose(list.numbers, 2) : 0, 0};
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
  if (frontDan.empty() && backDan.empty()) {
    out.bets = FsAnswer(t1, t2).bets;
  } else {
    int danFront = 0, danBack = 0, tuoFront = 0, tuoBack = 0;
    FsCounts(d1, d2, danFront, danBack);
    FsCounts(t1, t2, tuoFront, tuoBack);
    out.bets = Choose(tuoFront, 5 - danFront) * Choose(tuoBack, 2 - danBack);
  }
  return true;
}

// "DD,DD,DD,DD,DD|DD,DD" followed by a code separator or the end: the shape of
// nearly every line of a bet file, checked eight bytes at a time.
constexpr char kSingleBetShape[] = "00,00,00,00,00|00,00";  // 0 stands for a digit
constexpr std::ptrdiff_t kSingleBetLength = sizeof kSingleBetShape - 1;
static_assert(std::endian::native == std::endian::little);

// Each checked word of the shape as bytes, and a mask of its punctuation bytes.
struct TShapeWord {
  std::ptrdiff_t at;
  uint64_t bytes, punctuation;
};

constexpr TShapeWord ShapeWord(std::ptrdiff_t at) {
  TShapeWord word{at, 0, 0};
  for (std::ptrdiff_t i = 7; i >= 0; --i) {
    const char c = kSingleBetShape[at + i];
    word.bytes = word.bytes << 8 | static_cast<unsigned char>(c);
    word.punctuation = word.punctuation << 8 | (c == '0' ? 0x00 : 0xFF);
  }
  return word;
}

constexpr TShapeWord kShapeWords[] = {ShapeWord(0), ShapeWord(8), ShapeWord(kSingleBetLength - 8)};

bool SingleBetShape(const char* p) {
  constexpr uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0, kSixes = 0x0606060606060606;
  uint64_t bad = 0;
  for (const TShapeWord& shape : kShapeWords) {
    uint64_t word;
    std::memcpy(&word, p + shape.at, sizeof word);
    // Digits become 0..9 and the punctuation 0; anything else shows in a high nibble.
    const uint64_t x = word ^ shape.bytes;
    bad |= ((x | (x + kSixes)) & kHighNibbles) | (x & shape.punctuation);
  }
  return bad == 0;
}

bool SingleBet(const char* p, const char* end, TCodeBets& out) {
  const std::ptrdiff_t left = end - p;
  if (left < kSingleBetLength ||
      (left > kSingleBetLength && !IsCodeSeparator(p[kSingleBetLength])) || !SingleBetShape(p))
    return false;
  auto number = [p](int piece) { return DigitOf(p[3 * piece]) * 10 + DigitOf(p[3 * piece + 1]); };
  bool ok = true;
  uint64_t seen = 0;
  for (int piece = 0; piece < 5; ++piece) {
    const unsigned n = number(piece);
    const uint64_t bit = uint64_t{1} << (n & 63);
    ok &= n >= 1 && n <= kMaxFront && (seen & bit) == 0;
    seen |= bit;
  }
  const unsigned back1 = number(5), back2 = number(6);
  ok &= back1 >= 1 && back1 <= kMaxBack && back2 >= 1 && back2 <= kMaxBack && back1 != back2;
  // A bad number or a repeat leaves no bet.
  out = {ok, ok ? 1 : 0, 0};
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

bool FastCompound(const char* p, const char* end, TCodeBets& out, const char*& stop) {
  TCodeScan scan;
  const bool decided = ScanCode(p, end, kMaxFront, scan);
  stop = scan.stop;
  if (decided) out = FsResult(scan);
  return decided;
}

bool FastExtra(const char* p, const char* end, TCodeBets& out, const char*& stop) {
  TCodeScan scan;
  const bool decided = ScanCode(p, end, kMaxBack, scan) && scan.bars == 0;
  stop = scan.stop;
  if (decided) out = FjResult(scan.lists[0]);
  return decided;
}

// Decides the code that starts at p and ends at the first code separator or at
// end. True with the answer and stop at the code's end; false (stop somewhere
// inside the code) when TDLTPlay has to decide.
bool FastCode(int play, const char* p, const char* end, TCodeBets& out, const char*& stop) {
  if (IsCompoundPlay(play)) {
    if (SingleBet(p, end, out)) {
      stop = p + kSingleBetLength;
      return true;
    }
    return FastCompound(p, end, out, stop);
  }
  if (IsExtraPlay(play)) return FastExtra(p, end, out, stop);
  stop = FindCodeEnd(p, end);
  if (IsBankerDragPlay(play))
    return FastDT(std::string_view(p, static_cast<size_t>(stop - p)), out);
  out = {};  // no code text of its own: invalid
  return true;
}

}  // namespace

TCodeBets CountCodeBets(int play, std::string_view code) {
  const char* const end = code.data() + code.size();
  TCodeBets out;
  const char* stop = nullptr;
  // A code separator inside the code ends the scan early: such a code is the
  // general checks' to judge.
  if (FastCode(play, code.data(), end, out, stop) && stop == end) return out;
  return CountCodeBetsReference(play, code);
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
    if (IsCodeSeparator(*p)) {
      ++p;
      continue;
    }
    // Bet files are large: fetch ahead of the scan.
    if (end - p > kPrefetchDistance) __builtin_prefetch(p + kPrefetchDistance);
    TCodeBets code;
    const char* stop = nullptr;
    if (!FastCode(play, p, end, code, stop)) {
      stop = FindCodeEnd(stop, end);
      code = CountCodeBetsReference(play, std::string_view(p, static_cast<size_t>(stop - p)));
    }
    ++out.codes;
    allValid = allValid && code.valid;
    out.bets += code.bets;
    p = stop;
  }
  out.valid = allValid && out.codes > 0;
  return out;
}

}  // namespace zer
