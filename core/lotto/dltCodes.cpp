#include "core/lotto/dltCodes.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "core/common/velFunctions.h"

namespace zer {

namespace {

// SplitDTCode cannot fail, so this is never returned; it stays outside -6..-1 so a
// caller that shows rule messages never mistakes it for one.
constexpr int kDTParseFailed = -7;

// A piece that is not a number reads as -1 where a range is tested.
bool AllInRange(const std::vector<std::string>& pieces, int high) {
  return std::all_of(pieces.begin(), pieces.end(), [high](const std::string& piece) {
    const int value = StrToIntDef(piece, -1);
    return value >= 1 && value <= high;
  });
}

bool HasRepeat(std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end());
  return std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end();
}

// The pieces of a list text; an empty list has none (not one empty piece).
std::vector<std::string> ListPieces(std::string_view list) {
  if (list.empty()) return {};
  return SplitToStrs(list, ",");
}

// One banker/drag half after the brackets are gone: "D:<bankers>T:<drags>".
void SplitDTHalf(std::string_view half, std::string& dan, std::string& tuo) {
  const size_t d = half.find("D:");
  const size_t t = half.find("T:");
  dan.clear();
  tuo.clear();
  // A "T:" before the "D:" leaves no room for bankers.
  if (d != std::string_view::npos && (t == std::string_view::npos || t >= d + 2))
    dan = half.substr(d + 2, t == std::string_view::npos ? std::string_view::npos : t - d - 2);
  if (t != std::string_view::npos) tuo = half.substr(t + 2);
}

std::string WithoutBrackets(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '[' && c != ']') out += c;
  return out;
}

// Two digits, zero padded.
std::string NumberText(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

std::string JoinNumbers(const std::vector<int>& numbers) {
  std::string out;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += ',';
    out += NumberText(numbers[i]);
  }
  return out;
}

std::string OrderedPair(int a, int b) {
  return NumberText(std::min(a, b)) + "," + NumberText(std::max(a, b));
}

// One generator per thread, seeded once: reseeding from the clock on every pick
// would repeat the same numbers for picks made within one clock tick.
std::mt19937& Generator() {
  thread_local std::mt19937 generator{std::random_device{}()};
  return generator;
}

int Draw(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(Generator());
}

// For each slot, swap with every later slot that is smaller.
void ExchangeSort(std::vector<int>& values) {
  for (size_t i = 0; i < values.size(); ++i)
    for (size_t j = i + 1; j < values.size(); ++j)
      if (values[j] < values[i]) std::swap(values[i], values[j]);
}

// Fills the slots after the given ones up to count with distinct draws of low..high.
void FillSlots(std::vector<int>& slots, size_t count, int low, int high) {
  while (slots.size() < count) {
    int value = 0;
    do {
      value = Draw(low, high);
    } while (std::find(slots.begin(), slots.end(), value) != slots.end());
    slots.push_back(value);
  }
  ExchangeSort(slots);
}

}  // namespace

int32_t TDLTPlay::Combin(int32_t n, int32_t k) {
  if (k > n) return 0;
  int64_t kk = k;
  if (int64_t{n} - k < kk) kk = int64_t{n} - k;
  // Each step divides exactly; a product beyond 64 bits wraps instead of trapping.
  int64_t r = 1;
  for (int64_t i = int64_t{n} - kk + 1; i <= n; ++i) {
    const auto product = static_cast<int64_t>(static_cast<uint64_t>(r) * static_cast<uint64_t>(i));
    r = product / (i - n + kk);
  }
  return static_cast<int32_t>(static_cast<uint32_t>(r));
}

bool TDLTPlay::CheckFJCode(std::string_view text, int& count) {
  count = 0;
  const std::vector<std::string> pieces = SplitToStrs(text, ",");
  if (pieces.size() < 2 || pieces.size() > 12) return false;
  if (!AllInRange(pieces, 12)) return false;
  const std::vector<int> numbers = SplitToInts(text, ",");
  if (HasRepeat(numbers)) return false;
  count = static_cast<int>(numbers.size());
  return true;
}

int TDLTPlay::GetFJBetCount(std::string_view text) {
  int count = 0;
  return CheckFJCode(text, count) ? Combin(count, 2) : 0;
}

bool TDLTPlay::CheckFSCode(std::string_view text, int& frontCount, int& backCount) {
  frontCount = backCount = 0;
  const std::vector<std::string> parts = SplitToStrs(text, "|");
  if (parts.size() != 2) return false;
  const std::vector<std::string> front = ListPieces(parts[0]);
  const std::vector<std::string> back = ListPieces(parts[1]);
  // A wrong number of pieces still lets the counts through (GetDTBetCount reads them).
  const bool sizesOk =
      front.size() >= 5 && front.size() <= 35 && back.size() >= 2 && back.size() <= 12;
  if (!AllInRange(front, 35) || !AllInRange(back, 12)) return false;
  const std::vector<int> frontNumbers = SplitToInts(parts[0], ",");
  const std::vector<int> backNumbers = SplitToInts(parts[1], ",");
  if (HasRepeat(frontNumbers) || HasRepeat(backNumbers)) return false;
  frontCount = static_cast<int>(frontNumbers.size());
  backCount = static_cast<int>(backNumbers.size());
  return sizesOk;
}

int TDLTPlay::GetFSBetCount(std::string_view text) {
  int front = 0, back = 0;
  return CheckFSCode(text, front, back) ? Combin(front, 5) * Combin(back, 2) : 0;
}

bool TDLTPlay::SplitDTCode(std::string_view text, std::string& frontDan, std::string& frontTuo,
                           std::string& backDan, std::string& backTuo) {
  const size_t bar = text.find('|');
  const std::string front = WithoutBrackets(text.substr(0, bar));
  const std::string back =
      WithoutBrackets(bar == std::string_view::npos ? std::string_view{} : text.substr(bar + 1));
  SplitDTHalf(front, frontDan, frontTuo);
  SplitDTHalf(back, backDan, backTuo);
  return true;
}

std::string TDLTPlay::MakeDTCode(std::string_view frontDan, std::string_view frontTuo,
                                 std::string_view backDan, std::string_view backTuo) {
  std::string out;
  out.reserve(frontDan.size() + frontTuo.size() + backDan.size() + backTuo.size() + 25);
  out.append("[D:").append(frontDan).append("][T:").append(frontTuo);
  out.append("]|[D:").append(backDan).append("][T:").append(backTuo).append("]");
  return out;
}

int TDLTPlay::CheckDTCode(std::string_view text) {
  std::string frontDan, frontTuo, backDan, backTuo;
  if (!SplitDTCode(text, frontDan, frontTuo, backDan, backTuo)) return kDTParseFailed;
  return DTRuleCode(static_cast<int64_t>(SplitToInts(frontDan, ",").size()),
                    static_cast<int64_t>(SplitToInts(frontTuo, ",").size()),
                    static_cast<int64_t>(SplitToInts(backDan, ",").size()),
                    static_cast<int64_t>(SplitToInts(backTuo, ",").size()));
}

int TDLTPlay::GetDTBetCount(std::string_view text) {
  std::string frontDan, frontTuo, backDan, backTuo;
  if (!SplitDTCode(text, frontDan, frontTuo, backDan, backTuo)) return 0;
  if (frontDan.empty() && backDan.empty()) return GetFSBetCount(frontTuo + "|" + backTuo);
  // Only the counts matter here: a banker list alone always fails the size rule.
  int danFront = 0, danBack = 0, tuoFront = 0, tuoBack = 0;
  CheckFSCode(frontDan + "|" + backDan, danFront, danBack);
  CheckFSCode(frontTuo + "|" + backTuo, tuoFront, tuoBack);
  return Combin(tuoFront, 5 - danFront) * Combin(tuoBack, 2 - danBack);
}

std::vector<int> TDLTPlay::RandomNums(int count, int range) {
  // More distinct numbers than the range holds can never be drawn.
  if (count <= 0 || count > range) return {};
  std::vector<int> slots;
  slots.reserve(static_cast<size_t>(count));
  FillSlots(slots, static_cast<size_t>(count), 0, range - 1);
  return slots;
}

std::string TDLTPlay::RandomDSCode() {
  std::vector<int> front = RandomNums(5, 35);
  for (int& n : front) ++n;
  return JoinNumbers(front) + "|" + RandomBackPair();
}

std::string TDLTPlay::RandomBackPair() {
  const int a = Draw(0, 11);
  int b = 0;
  do {
    b = Draw(0, 11);
  } while (b == a);
  return OrderedPair(a + 1, b + 1);
}

std::string TDLTPlay::RandomBackPairWith(std::string_view number) {
  const int given = StrToIntDef(number, 0);
  int other = 0;
  do {
    other = Draw(1, 12);
  } while (other == given);
  return OrderedPair(given, other);
}

std::string TDLTPlay::RandomDDCode(std::string_view partial) {
  const std::vector<std::string> parts = SplitToStrs(partial, "|");
  std::vector<int> front = SplitToInts(parts[0], ",");
  std::vector<int> back = parts.size() > 1 ? SplitToInts(parts[1], ",") : std::vector<int>{};
  FillSlots(front, 5, 1, 35);
  FillSlots(back, 2, 1, 12);
  return JoinNumbers(front) + "|" + JoinNumbers(back);
}

int DTRuleCode(int64_t frontDan, int64_t frontTuo, int64_t backDan, int64_t backTuo) {
  // Every failing rule overwrites the result.
  int result = 0;
  if (frontDan == 0) {
    if (frontTuo < 5) result = -6;
  } else if (frontDan + frontTuo < 6) {
    result = -5;
  }
  if (backTuo < 2) result = -4;
  if (frontTuo < 2) result = -3;
  if (backDan > 1) result = -2;
  if (frontDan > 4) result = -1;
  return result;
}

void SeedRandomPicks(uint32_t seed) {
  Generator().seed(seed);
}

TBaseCodes& BaseCodes() {
  static TBaseCodes codes;
  return codes;
}

}  // namespace zer
