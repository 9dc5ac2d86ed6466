/*
 * Helpers shared by the record windows. MakeRecordGrid builds a grid with a fixed header, and
 * RecordGridHeight gives the height that fits it. SetRowCells fills a row with per-column
 * alignment. ToQDate and FromQDate convert between the core's day counts and QDate through Julian
 * day numbers. OpenProjectWindow fetches a project and opens the detail window registered for it,
 * and ExportCsvFile writes prepared CSV text to a file the user picks.
 */
#include "gui/account/RecordParts.h"

#include <QHeaderView>
#include <algorithm>

#include "core/common/FileUtil.h"
#include "core/protocol/ecProtocol.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/Openers.h"
#include "gui/widgets/Requests.h"
#include "gui/widgets/SaveFileDialog.h"

namespace zer {
namespace {

// Julian day of 1970-01-01, where the core's dates count from.
constexpr qint64 kEpochJulianDay = 2440588;
// Every row, header included, is this tall; RecordGridHeight depends on it.
constexpr int kRowHeight = 24;

}  // namespace

HtmlGrid* MakeRecordGrid(QWidget* parent, const char* name, const QStringList& headers,
                         std::initializer_list<int> widths, int dataRows) {
  auto* grid = new HtmlGrid(parent);
  grid->setObjectName(QLatin1String(name));
  grid->setColumnCount(static_cast<int>(headers.size()));
  // One row more than dataRows, for the header.
  grid->setRowCount(dataRows + 1);
  grid->setFixedRows(1);
  grid->verticalHeader()->setMinimumSectionSize(kRowHeight);
  grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  for (int col = 0; col < headers.size(); ++col) {
    grid->setCells(col, 0, headers[col]);
    grid->setCellAlignment(col, 0, Qt::AlignCenter);
  }
  int col = 0;
  // Widths go to columns in order. A width of zero or less hides the column, and columns beyond
  // the list keep their default width.
  for (int width : widths) {
    if (width > 0)
      grid->setColumnWidth(col, width);
    else
      grid->setColumnHidden(col, true);
    ++col;
  }
  return grid;
}

int RecordGridHeight(int dataRows) {
  // For example, 10 data rows give 11 × 24 + 2 = 266 pixels.
  return (dataRows + 1) * kRowHeight + 2;
}

void SetRowCells(HtmlGrid* grid, int row, const std::vector<std::string>& cells,
                 std::initializer_list<int> rightAligned, bool centreOthers) {
  for (int col = 0; col < static_cast<int>(cells.size()); ++col) {
    grid->setCells(col, row, QString::fromStdString(cells[static_cast<size_t>(col)]));
    // A column listed in rightAligned is right-aligned even when centreOthers is set. Columns past
    // the end of cells are not touched.
    const bool right =
        std::find(rightAligned.begin(), rightAligned.end(), col) != rightAligned.end();
    grid->setCellAlignment(col, row,
                           right          ? Qt::AlignRight
                           : centreOthers ? Qt::AlignHCenter
                                          : Qt::AlignLeft);
  }
}

QDate ToQDate(TDate date) {
  // TDate day 0 maps to Julian day 2440588 and day 1 to 2440589; FromQDate subtracts the same
  // offset, so the two convert back and forth exactly.
  return QDate::fromJulianDay(date.time_since_epoch().count() + kEpochJulianDay);
}

TDate FromQDate(const QDate& date) {
  return TDate{std::chrono::days{date.toJulianDay() - kEpochJulianDay}};
}

bool ProjectWindowsOpenable() {
  return HasOpener(window::kJointDetail) || HasOpener(window::kBehalfDetail);
}

void OpenProjectWindow(QWidget* window, int lottery, int play, int id,
                       const std::function<TProjectWindow(const TSingleProjectInfo&)>& choose) {
  // When neither detail window is registered, nothing happens, not even the fetch.
  if (!ProjectWindowsOpenable()) return;
  TecProtocol client;
  TSingleProjectInfo project;
  if (!Request(window, client, [&](TecProtocol& c) {
        std::string reply;
        TMyBuyInfos buyers;
        // Both the request and the parse of its reply must succeed; otherwise the function returns
        // without opening a window.
        return c.GetProjectDetail(lottery, play, reply, id) &&
               c.ReadProjectDetailReply(reply, project, buyers);
      }))
    return;
  const char* name =
      choose(project) == TProjectWindow::Joint ? window::kJointDetail : window::kBehalfDetail;
  OpenWindow(name, window, TOpenArgs{lottery, play, id, std::string(), std::string()});
}

void ExportCsvFile(QWidget* window, const QString& suggestedName, const std::string& csv,
                   size_t rowCount) {
  const QString path = ChooseSaveFile(window, QStringLiteral("导出"), suggestedName,
                                      QStringLiteral("CSV 文件 (*.csv)"));
  // An empty path ends the export with no file written and no message.
  if (path.isEmpty()) return;
  if (!WriteFileAtomic(path.toStdString(), csv)) {
    ShowInfo(window, QStringLiteral("无法写入文件 %1").arg(path));
    return;
  }
  // rowCount is used only in this message.
  ShowInfo(window, QStringLiteral("已导出 %1 条记录到 %2").arg(rowCount).arg(path));
}

}  // namespace zer
