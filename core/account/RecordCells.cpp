/*
 * Small helpers for the record grids: money and escaped text, integer link targets, page bounds,
 * play filtering and remembered box indexes.
 */
#include "core/account/RecordCells.h"

#include <algorithm>
#include <charconv>

#include "core/common/LotteryTables.h"
#include "core/common/velFunctions.h"

namespace zer {

std::string YuanText(double amount) {
  return "￥" + FormatMoney(amount);
}

std::string MarkupText(std::string_view text) {
  return XmlEscape(text);
}

std::optional<std::vector<int>> LinkInts(std::string_view target) {
  std::vector<int> values;
  size_t start = 0;
  while (true) {
    const size_t bar = target.find('|', start);
    const std::string_view piece =
        target.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    int value = 0;
    const char* end = piece.data() + piece.size();
    const auto [ptr, error] = std::from_chars(piece.data(), end, value);
    // Each piece must parse fully with from_chars: "28|1|42" gives {28, 1, 42}, while "28||42",
    // "28|x" or an empty target give nothing.
    if (piece.empty() || error != std::errc() || ptr != end) return std::nullopt;
    values.push_back(value);
    if (bar == std::string_view::npos) return values;
    start = bar + 1;
  }
}

TPageRows PageRows(size_t rowCount, int page, int pageSize) {
  if (page < 0 || pageSize <= 0) return {};
  // Both ends are clamped: 45 rows at page 2 of 20 give [40, 45), and page 5 gives [45, 45).
  const size_t first =
      std::min(rowCount, static_cast<size_t>(page) * static_cast<size_t>(pageSize));
  return {first, std::min(rowCount, first + static_cast<size_t>(pageSize))};
}

bool LotteryListsPlay(int lottery, int play) {
  std::vector<int> plays;
  // A failed or empty subset lookup lists every play.
  if (!PlaySubsetOf(lottery, plays) || plays.empty()) return true;
  return IntInArray(play, plays);
}

int StoredIndexOrFirst(int stored, int count) {
  return stored >= 0 && stored < count ? stored : 0;
}

}  // namespace zer
