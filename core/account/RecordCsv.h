#pragma once
// The statement and the purchases as CSV files that spreadsheet programs open
// with the Chinese intact: UTF-8 with a byte-order mark, a header row, CR LF
// line ends, amounts with two decimals. A text that a spreadsheet would take
// for a formula starts with "'".

#include <string>

#include "core/protocol/ecDefine.h"

namespace zer {

std::string StatementCsv(const TUserTradeInfos& rows);
// The columns of the unsettled or the settled grid.
std::string TradesCsv(const TSearchBuyRecords& rows, bool settled);

}  // namespace zer
