#include "core/lotto/BetCount.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/common/GbkCodec.h"
#include "core/lotto/CodeFile.h"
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

// Steps over the literal at p; false (p unchanged) when it is not there.
bool TakeLiteral(const char*& p, const char* end, std::string_view literal) {
  if (end - p < static_cast<std::ptrdiff_t>(literal.size())) return false;
  for (size_t i = 0; i < literal.size(); ++i)
    if (p[i] != literal[i]) return false;
  p += literal.size();
  return true;
}

// The pieces of a list of digits and commas at p, up to the first other character,
// where p is left. False when a run of digits is too long.
bool TakeList(const char*& p, const char* end, unsigned high, TListScan& list) {
  list = {};
  const char* const listStart = p;
  for (;;) {
    const char* const start = p;
    unsigned value = 0;
    for (; p < end && DigitOf(*p) <= 9; ++p) value = value * 10 + DigitOf(*p);
    if (p - start > kMaxDigits) return false;
    const bool listGoesOn = p < end && *p == ',';
    if (listGoesOn || p != listStart) list.AddPiece(p - start, value, high);
    if (!listGoesOn) return true;
    ++p;
  }
}

// "[D:<list>][T:<list>]" at p.
bool TakeDTHalf(const char*& p, const char* end, unsigned high, TListScan& dan, TListScan& tuo) {
  return TakeLiteral(p, end, "[D:") && TakeList(p, end, high, dan) && TakeLiteral(p, end, "][T:") &&
         TakeList(p, end, high, tuo) && TakeLiteral(p, end, "]");
}

// One pass over a banker/drag code of plain lists; false (p where the reading
// stopped) for anything else.
bool FastDT(const char*& p, const char* end, TCodeBets& out) {
  out = {};
  TListScan d1, t1, d2, t2;
  if (!TakeDTHalf(p, end, kMaxFront, d1, t1) || !TakeLiteral(p, end, "|") ||
      !TakeDTHalf(p, end, kMaxBack, d2, t2) || (p < end && !IsCodeSeparator(*p)))
    return false;
  out.ruleCode = DTRuleCode(d1.numbers, t1.numbers, d2.numbers, t2.numbers);
  out.valid = out.ruleCode == 0;
  if (d1.pieces == 0 && d2.pieces == 0) {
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

// Where each of the seven numbers lies: the checked word that holds both its digits,
// and the number's first byte within that word.
struct TNumberPlace {
  int word, shift;
};

constexpr std::array<TNumberPlace, 7> kNumberPlaces = [] {
  std::array<TNumberPlace, 7> places{};
  for (int piece = 0; piece < 7; ++piece) {
    const std::ptrdiff_t at = 3 * piece;
    int word = 0;
    while (!(kShapeWords[word].at <= at && at + 1 < kShapeWords[word].at + 8)) ++word;
    places[piece] = {word, static_cast<int>(8 * (at - kShapeWords[word].at))};
  }
  return places;
}();

// The bit of each two-digit number in the front list (1..35) and the back list
// (1..12); bit 0 for any other number, which no valid number has.
template <int kHigh>
constexpr std::array<uint64_t, 100> kNumberBits = [] {
  std::array<uint64_t, 100> bits{};
  for (int n = 0; n < 100; ++n) bits[n] = n >= 1 && n <= kHigh ? uint64_t{1} << n : 1;
  return bits;
}();

// Numbers with distinct bits add up to their bits together; a repeat carries, and a
// number out of range brings bit 0.
bool DistinctInRange(uint64_t sum, uint64_t all) {
  return sum == all && (all & 1) == 0;
}

// Checks the shape at p and reads its seven numbers from the same three words: a
// few operations and seven table lookups a line. False when the shape differs.
[[gnu::always_inline]] inline bool ReadSingleBet(const char* p, bool& valid) {
  constexpr uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0, kSixes = 0x0606060606060606;
  uint64_t pairs[std::size(kShapeWords)];
  uint64_t bad = 0;
  // Unrolled, the places and shifts below become constants.
#pragma GCC unroll 8
  for (size_t i = 0; i < std::size(kShapeWords); ++i) {
    const TShapeWord& shape = kShapeWords[i];
    uint64_t word;
    std::memcpy(&word, p + shape.at, sizeof word);
    // Digits become 0..9 and the punctuation 0; anything else shows in a high nibble.
    const uint64_t x = word ^ shape.bytes;
    bad |= ((x | (x + kSixes)) & kHighNibbles) | (x & shape.punctuation);
    // Ten times each digit plus the digit after it: every number in its first byte
    // (at most 99, so no byte carries into the next).
    const uint64_t digits = x & ~shape.punctuation;
    pairs[i] = digits * 10 + (digits >> 8);
  }
  if (bad != 0) return false;
  auto number = [&pairs](int piece) {
    return (pairs[kNumberPlaces[piece].word] >> kNumberPlaces[piece].shift) & 0xFF;
  };
  uint64_t frontSum = 0, frontAll = 0;
#pragma GCC unroll 8
  for (int piece = 0; piece < 5; ++piece) {
    const uint64_t bit = kNumberBits<kMaxFront>[number(piece)];
    frontSum += bit;
    frontAll |= bit;
  }
  const uint64_t back1 = kNumberBits<kMaxBack>[number(5)], back2 = kNumberBits<kMaxBack>[number(6)];
  valid = DistinctInRange(frontSum, frontAll) && DistinctInRange(back1 + back2, back1 | back2);
  return true;
}

bool SingleBet(const char* p, const char* end, TCodeBets& out) {
  const std::ptrdiff_t left = end - p;
  bool valid = false;
  if (left < kSingleBetLength ||
      (left > kSingleBetLength && !IsCodeSeparator(p[kSingleBetLength])) ||
      !ReadSingleBet(p, valid))
    return false;
  // A bad number or a repeat leaves no bet.
  out = {valid, valid ? 1 : 0, 0};
  return true;
}

// Whether a line of a single bet's length that ends with CR LF starts at p.
bool IsSingleBetLineEnd(const char* p, const char* end) {
  return end - p >= kSingleBetLength + 2 && p[kSingleBetLength] == '\r' &&
         p[kSingleBetLength + 1] == '\n';
}

// Single bets one a line with CR LF, the bulk of every bet file, in a tight loop
// that fetches ahead; returns where they stop.

const char* CountSingleBetLines(const char* p, const char* end, TTextBets& out, bool& allValid) {
  int64_t codes = 0, bets = 0;
  bool all = true, valid = false;
  for (; IsSingleBetLineEnd(p, end) && ReadSingleBet(p, valid); p += kSingleBetLength + 2) {
    if (end - p > kPrefetchDistance) __builtin_prefetch(p + kPrefetchDistance);
    ++codes;
    bets += valid;
    all &= valid;
  }
  out.codes += codes;
  out.bets += bets;
  allValid = allValid && all;
  return p;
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
  if (IsBankerDragPlay(play)) {
    stop = p;
    return FastDT(stop, end, out);
  }
  stop = FindCodeEnd(p, end);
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

namespace {

// With asciiOnly, false at the first code that holds a byte outside ASCII (single
// bets and separators are ASCII by their shape).
bool CountBets(int play, std::string_view text, bool asciiOnly, TTextBets& out) {
  out = {};
  bool allValid = true;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    if (IsCompoundPlay(play) && IsSingleBetLineEnd(p, end)) {
      p = CountSingleBetLines(p, end, out, allValid);
      if (p == end) break;
    }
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
    if (asciiOnly && !IsAscii(std::string_view(p, static_cast<size_t>(stop - p)))) return false;
    ++out.codes;
    allValid = allValid && code.valid;
    out.bets += code.bets;
    p = stop;
  }
  out.valid = allValid && out.codes > 0;
  return true;
}

}  // namespace

TTextBets CountTextBets(int play, std::string_view text) {
  TTextBets out;
  CountBets(play, text, false, out);
  return out;
}

TTextBets CountFileBets(int play, std::string_view bytes) {
  TTextBets out;
  if (CountBets(play, bytes, true, out)) return out;
  std::string converted;
  return CountTextBets(play, CodeText(bytes, converted));
}

}  // namespace zer
