#pragma once
// What the record windows (statement, my bets, chase records) share: their
// grids, the date pickers' dates, the project window behind a row, and the
// export of a query's rows as a CSV file.

#include <QDate>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/account/TradeRules.h"
#include "core/common/LocalDate.h"
#include "core/protocol/ecDefine.h"

class QWidget;

namespace zer {

class HtmlGrid;

// A grid with one centred header row and dataRows rows below it; a column of
// width 0 is hidden. RecordGridHeight is the height that shows every row.
HtmlGrid* MakeRecordGrid(QWidget* parent, const char* name, const QStringList& headers,
                         std::initializer_list<int> widths, int dataRows);
int RecordGridHeight(int dataRows);
// Writes cells into a row from column 0; the columns listed are right-aligned,
// the others left-aligned or centred.
void SetRowCells(HtmlGrid* grid, int row, const std::vector<std::string>& cells,
                 std::initializer_list<int> rightAligned, bool centreOthers = false);

QDate ToQDate(TDate date);
TDate FromQDate(const QDate& date);

// Whether a project detail window is there to open.
bool ProjectWindowsOpenable();
// Fetches the project and opens its detail window (the one choose names)
// modally over window. A failed request shows its error; a missing window opens nothing.
void OpenProjectWindow(QWidget* window, int lottery, int play, int id,
                       const std::function<TProjectWindow(const TSingleProjectInfo&)>& choose);

// Asks where to write the rows and writes them; the user is told the outcome.
void ExportCsvFile(QWidget* window, const QString& suggestedName, const std::string& csv,
                   size_t rowCount);

}  // namespace zer
