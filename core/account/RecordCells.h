#pragma once
// Pieces shared by the record windows (statement, my bets, chase records):
// money as the grids show it, service texts made safe for markup, link
// targets made of integers, and the rows of a page.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zer {

// "￥" and the amount with two decimals.
std::string YuanText(double amount);

// A service text as markup that shows it literally: tags in it stay text.
std::string MarkupText(std::string_view text);

// The numbers of a link target such as "28|1|42": every piece between the "|"
// must be a decimal integer that fits an int, else there is no target.
std::optional<std::vector<int>> LinkInts(std::string_view target);

// The rows [first, end) that page (0-based) of pageSize rows shows.
struct TPageRows {
  size_t first = 0;
  size_t end = 0;
};
TPageRows PageRows(size_t rowCount, int page, int pageSize);

// Whether a lottery of the record windows' boxes lists a row of that play:
// a lottery with a known set of plays lists only those (compared as whole
// numbers: 258 is not 2); every other lottery, including a subset lottery whose
// plays are not known, lists every play of its base lottery.
bool LotteryListsPlay(int lottery, int play);

// A remembered box index when it names one of count items, else the first item.
int StoredIndexOrFirst(int stored, int count);

}  // namespace zer
