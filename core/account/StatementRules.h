#pragma once
// The account statement's rules: the transaction kinds of its box, which date
// ranges are asked for, the cells of a row and the link behind a row's detail.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/common/LocalDate.h"
#include "core/protocol/ecDefine.h"

namespace zer {

struct TTradeKind {
  const char* text;  // as the box shows it
  int code;          // what the service is asked for
};

// The twelve kinds in the order of the box; index 0 is every kind.
std::span<const TTradeKind> TradeKinds();
// The code of a box index; an index outside the box asks for every kind.
int TradeKindCode(int index);

inline constexpr int kStatementPageRows = 20;
inline constexpr int kFrozenKindIndex = 3;  // "冻结预付款"
inline constexpr int kFrozenViewDays = 61;
inline constexpr int kLongRangeDays = 90;

struct TDateRange {
  TDate from;
  TDate to;
};
// The window opens on today's rows; the frozen-funds view on the last 61 days.
TDateRange TodayRange(TDate today);
TDateRange FrozenViewRange(TDate today);

// What the query button does with a range: a range longer than 90 days warns
// and is still asked for; a start after the end, or more than a day after
// today, asks for nothing.
struct TRangeDecision {
  bool warn = false;
  bool query = false;
};
TRangeDecision DecideRange(const TDateRange& range, TDate today);

// The warning of a long range, ending with the website's service telephone.
std::string LongRangeWarning(std::string_view servicePhone);

// The markup of columns 0 to 7 of a row: time, order number, kind, income or
// expense by inout, the fee when above 0, the balance and the detail.
std::array<std::string, 8> StatementCells(const TUserTradeInfo& row);

// The target of a detail link: lottery, play, sort key, record number, item number.
struct TRecordLink {
  int lottery = 0;
  int play = 0;
  int sort = 0;
  int record = 0;
  int item = 0;
};
std::optional<TRecordLink> ParseRecordLink(std::string_view target);

// The service's detail text as markup: its text shows literally, and only
// links whose target is a record link stay links (rewritten from the numbers).
std::string DetailMarkup(std::string_view con);
// The same text without any link, for files.
std::string DetailPlainText(std::string_view con);

// GetRecordTarget's kind of a chase plan; every other kind is a project.
inline constexpr int kChasePlanTarget = 2;

}  // namespace zer
