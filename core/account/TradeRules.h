#pragma once
// The rules of the my-bets window: the settled periods, which rows a lottery
// lists, the totals, the cells of both grids and which project window a
// project opens in.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/ecDefine.h"

namespace zer {

inline constexpr int kTradePageRows = 18;

// The day count of an item of the settled period box ("--七    天--" ... "--三个月--").
int SettledDayCount(int index);

// The rows a lottery of the box lists (LotteryListsPlay), in reply order.
TSearchBuyRecords KeepLotteryPlays(int lottery, TSearchBuyRecords rows);

struct TTradeTotals {
  double am = 0;   // project amounts
  double rgm = 0;  // subscribed amounts
  double gm = 0;   // the user's prizes (settled page)
};
TTradeTotals SumTrades(std::span<const TSearchBuyRecord> rows);

// The link of a project number: lottery, play and project.
struct TProjectLink {
  int lottery = 0;
  int play = 0;
  int id = 0;
};
std::optional<TProjectLink> ParseProjectLink(std::string_view target);

// The cells of a row: 9 on the unsettled grid, 11 on the settled one. Without
// linked the project number is text.
std::vector<std::string> TradeCells(const TSearchBuyRecord& row, bool settled, bool linked);
// A prize: red when above 0, dark blue otherwise.
std::string PrizeMarkup(double prize);
// Columns 5 and 6 (and 9 on the settled grid) of a totals row; the prizes are red.
std::vector<std::string> TotalsCells(const TTradeTotals& totals, bool settled);
inline constexpr const char* kPageTotalText = "本页总计:";
inline constexpr const char* kOverallTotalText = "总计:";

// Which detail window shows a project.
enum class TProjectWindow { Joint, Behalf };
// My bets: purchases on behalf, and the joint purchases of lottery 1 with plays 2 and 4, show
// as purchases on behalf.
TProjectWindow TradeProjectWindow(int ishm, int lottery, int play);
// The statement and the chase periods go by ishm alone.
TProjectWindow ProjectWindowOf(int ishm);

}  // namespace zer
