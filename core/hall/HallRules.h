#pragma once
// The joint-purchase hall's list rules: which projects a filter lets through,
// the order of each sort key, where a project lands after a reload, the grid's
// columns and the markup of one project row. Texts are UTF-8; markup is the
// windows' HTML dialect, with every text of the service escaped and every
// anchor made of a row kind and a project id only.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/protocol/ecDefine.h"

namespace zer::hall {

inline constexpr int kPageRows = 50;
inline constexpr double kAmountThreshold = 1000.0;
inline constexpr int kColumns = 10;

// State filters, in the order the filter label lists them.
enum FilterKind : int {
  kFilterFull = 0,        // 满员
  kFilterOpen = 1,        // 未满员 (the default)
  kFilterCancelled = 2,   // 已撤单
  kFilterGuaranteed = 3,  // 保底
  kFilterMine = 4,        // 我的方案
  kFilterAll = 5,         // 全部
};
inline constexpr int kFilterKinds = 6;
extern const std::array<const char*, kFilterKinds> kFilterNames;

struct THallFilter {
  int kind = kFilterOpen;
  bool over = false;   // 千元以上: am >= threshold
  bool under = false;  // 千元以下: am < threshold
  double threshold = kAmountThreshold;
  std::string userName;  // whose projects 我的方案 lists
  bool searching = false;
  std::string search;  // as typed; only a search looks at it
};

bool PassesFilter(const TProjectInfo& row, const THallFilter& filter);
// The indexes of order (indexes into rows) whose rows pass, in that order.
std::vector<int> FilterRows(const TProjectInfos& rows, const std::vector<int>& order,
                            const THallFilter& filter);

// Sort keys 0-17: even ascending, odd descending, over proid, fname, am, pm,
// rq, an, the badge counts, bs and gname. Rows with a larger `order` come first
// under every key.
inline constexpr int kSortKeys = 18;
inline constexpr int kDefaultSortKey = 9;

// -1, 0 or 1: whether a comes before b under key. Texts compare by their GBK bytes.
int CompareRows(const TProjectInfo& a, const TProjectInfo& b, int key);
// Indexes of rows in display order; rows equal under the key keep the order
// the service sent them in.
std::vector<int> SortedOrder(const TProjectInfos& rows, int key);

// The key after a click on a column header; the current key when the column
// sorts nothing.
int HeaderSortKey(int current, int column, bool compound);

// Where a project is brought into view: its page, its grid row (1-based) and,
// when the row would be below the fold, the grid row to scroll to the top (0: none).
struct TFocusPosition {
  int page = 0;
  int row = 1;
  int topRow = 0;
};
inline constexpr int kRowsInView = 12;
TFocusPosition FocusPosition(int shownIndex);
// The position of the project in shown (indexes into rows), 0 when it is not there.
int ShownIndexOf(const TProjectInfos& rows, const std::vector<int>& shown, int projectId);

// Lists of plays 1, 100 and 135 are compound; any other play above 0 single bets.
bool IsCompoundPlay(int play);

struct TColumn {
  std::string title;
  int width = 0;
  bool sortable = false;
};
// The grid's ten columns for the list of a play; none for a play of 0 or less.
std::vector<TColumn> Columns(int play);
// A header cell: a sorting link for sortable columns, plain text otherwise.
std::string HeaderMarkup(const TColumn& column, int index);
// Widths of columns 1 and 2 for a grid width; nothing for plays that keep theirs.
std::optional<std::pair<int, int>> NameColumnWidths(int play, int gridWidth);

// What a grid row shows of a project.
struct TRowView {
  std::array<std::string, kColumns> cells;
  std::array<int, 4> badges{};  // how many of pictures 0-3 column 2 draws
  int lines = 1;                // height in default rows
  int color = 0;                // background, as a colour number
};
// Badges a row draws of each picture, whatever the service counts.
inline constexpr int kMaxBadgesEach = 5;
// gridRow is 1-based (its parity picks the colour); listPlay is the hall's play.
TRowView RowView(const TProjectInfo& row, int gridRow, int listPlay, std::string_view userName);

// What a link of the grid asks for: A0 is the kind, A1 the column of a header
// or the project id of a row.
enum AnchorKind : int {
  kAnchorHeader = 0,
  kAnchorProject = 1,
  kAnchorInitiator = 2,
  kAnchorBadges = 3,
  kAnchorDownload = 4,
  kAnchorUpload = 5,
};
struct TGridAnchor {
  int kind = 0;
  int value = 0;
};
TGridAnchor ParseGridAnchor(std::string_view anchor);
// The row of a project id, nullptr when the list has none.
const TProjectInfo* FindProject(const TProjectInfos& rows, int projectId);

// The one line of the filter label, the current filter in red.
std::string FilterLabel(int current);
// The deadlines of the issue for initiation, subscription and upload.
std::string DeadlineLine(const TCloseTime& times);

// The lottery combo: group headers, lotteries and separators; lotteryId -1 for
// the entries that name no lottery. At most four groups get a header.
struct THallLottery {
  int id = 0;
  std::string name;
  int group = 0;
};
struct TComboItem {
  std::string text;
  int lotteryId = -1;
};
std::vector<TComboItem> LotteryComboItems(const std::vector<THallLottery>& lotteries);

}  // namespace zer::hall
