/*
 * Builds the my-bets window's rows. It filters a reply to one lottery's plays, sums amounts,
 * formats the cells of the settled and unsettled grids, and picks the detail window for a project.
 * The project-number link holds three numbers joined by '|', the same form ParseProjectLink reads.
 */
#include "core/account/TradeRules.h"

#include "core/account/RecordCells.h"

namespace zer {
namespace {

// Same order as the settled-period box.
constexpr int kDayCounts[] = {7, 15, 30, 90};

std::string Colored(const char* color, double amount) {
  return std::string("<font color = \"") + color + "\">" + YuanText(amount) + "</font>";
}

}  // namespace

int SettledDayCount(int index) {
  // An index outside the box falls back to seven days.
  return index >= 0 && index < static_cast<int>(std::size(kDayCounts)) ? kDayCounts[index]
                                                                       : kDayCounts[0];
}

TSearchBuyRecords KeepLotteryPlays(int lottery, TSearchBuyRecords rows) {
  // Removal keeps the remaining rows in reply order.
  std::erase_if(
      rows, [lottery](const TSearchBuyRecord& row) { return !LotteryListsPlay(lottery, row.pid); });
  return rows;
}

TTradeTotals SumTrades(std::span<const TSearchBuyRecord> rows) {
  TTradeTotals totals;
  for (const TSearchBuyRecord& row : rows) {
    totals.am += row.am;
    totals.rgm += row.rgm;
    totals.gm += row.gm;
  }
  return totals;
}

std::optional<TProjectLink> ParseProjectLink(std::string_view target) {
  const auto n = LinkInts(target);
  // Exactly three numbers are required, matching the href that TradeCells writes.
  if (!n || n->size() != 3) return std::nullopt;
  return TProjectLink{(*n)[0], (*n)[1], (*n)[2]};
}

std::vector<std::string> TradeCells(const TSearchBuyRecord& row, bool settled, bool linked) {
  std::string number = MarkupText(row.proid);
  if (linked)
    number = "<A href=\"" + std::to_string(row.lotid) + "|" + std::to_string(row.pid) + "|" +
             std::to_string(row.id) + "\">" + number + "</A>";
  std::vector<std::string> cells = {number,
                                    MarkupText(row.lotn),
                                    MarkupText(row.playn),
                                    MarkupText(row.exp),
                                    MarkupText(row.fn),
                                    YuanText(row.am),
                                    YuanText(row.rgm)};
  // Settled rows add fill state and two prizes, 3 cells, and unsettled rows add the percentage, 1
  // cell; with the first 7 and the time this gives 11 or 9.
  if (settled) {
    cells.push_back(row.my != 0 ? "满员" : "未满员");
    cells.push_back(PrizeMarkup(row.allgm));
    cells.push_back(PrizeMarkup(row.gm));
  } else {
    cells.push_back(std::to_string(row.renqi) + "%");
  }
  cells.push_back(MarkupText(row.at));
  return cells;
}

std::string PrizeMarkup(double prize) {
  return Colored(prize > 0 ? "clred" : "#1f3a87", prize);
}

std::vector<std::string> TotalsCells(const TTradeTotals& totals, bool settled) {
  std::vector<std::string> cells = {YuanText(totals.am), YuanText(totals.rgm)};
  // On the settled grid the prize total is always red, even when zero, unlike PrizeMarkup.
  if (settled) cells.push_back(Colored("clred", totals.gm));
  return cells;
}

TProjectWindow TradeProjectWindow(int ishm, int lottery, int play) {
  // For example, ishm 1 with lottery 1 and play 2 gives Behalf, play 3 gives Joint, and any ishm
  // other than 1 gives Behalf.
  if (ishm != 1 || (lottery == 1 && (play == 2 || play == 4))) return TProjectWindow::Behalf;
  return TProjectWindow::Joint;
}

TProjectWindow ProjectWindowOf(int ishm) {
  return ishm == 1 ? TProjectWindow::Joint : TProjectWindow::Behalf;
}

}  // namespace zer
