#pragma once
// The rules of the chase records: which plans the state filter lists, the
// cells of the plan list and of the periods, the plan's texts, and the two
// code formats of the lotteries that write their codes differently.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/protocol/ecDefine.h"

namespace zer {

inline constexpr int kChaseListPageRows = 20;
inline constexpr int kChasePeriodPageRows = 18;

// The items of the state box, in order.
enum class TChaseFilter { All = 0, Running = 1, Finished = 2 };

// The plans the filter keeps, in reply order. A lottery with a known set of
// plays keeps only plans of those plays.
TSuperAddRecs FilterPlans(int lottery, TChaseFilter filter, const TSuperAddRecs& plans);

// The 12 cells of a plan in the list (the last two are hidden).
std::array<std::string, 12> PlanCells(const TSuperAddRec& plan, int lottery);
// The plan identifier of a list link.
std::optional<int> ParsePlanLink(std::string_view target);

// The 7 cells of a period. Without viewable the view link is text.
std::array<std::string, 7> PeriodCells(const TSuperAddDetail& period, int lottery, bool viewable);

// A link of the period grid: cancel one period, or view the project bought in it.
struct TCancelPeriod {
  int periodId = 0;
};
struct TViewProject {
  int lottery = 0;
  int play = 0;
  int id = 0;
};
using TPeriodLink = std::variant<TCancelPeriod, TViewProject>;
std::optional<TPeriodLink> ParsePeriodLink(std::string_view target);

// The plan's two texts above the grid and its codes for the memo.
std::string PlanDetailMarkup(const TSuperAddRec& plan, std::string_view userName, int lottery);
std::string PlanDetail2Markup(const TSuperAddRec& plan);
std::string PlanCodeText(const TSuperAddRec& plan, int lottery);

// Play tags ("[104]" ...) as their names; in entries of "[大小单双]" the digits
// 1, 2, 4, 5 as 小, 大, 双, 单.
std::string FormatPlayTags(std::string_view code);
// The lottery whose codes carry play tags.
inline constexpr int kPlayTagLottery = 29;
// Position codes as numbered positions and values, one line an entry:
// "*,1,*,3" gives "02,04|1,3"; "01[*,3,*]01[1,*,0]" gives "01,02(胆),03|1,3,0".
std::string FormatBankerCode(std::string_view code);

}  // namespace zer
