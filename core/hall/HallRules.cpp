/*
 * Decides which hall project rows are shown, in what order, and how each appears in the grid.
 * SortedOrder orders row indices by a sort key, where half the key selects the field and its
 * parity the direction, after pinned rows. FilterRows keeps the indices in that order that pass
 * the amount bounds, the state filter and the search text. HeaderSortKey moves the key on header
 * clicks. Columns, HeaderMarkup and RowView build markup cells whose "kind|value" anchors come
 * back through ParseGridAnchor.
 */
#include "core/hall/HallRules.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

#include "core/common/GbkCodec.h"
#include "core/common/velFunctions.h"
#include "core/lotto/dltCodes.h"

namespace zer::hall {

// Indexed by filter kind; FilterLabel uses the index as each link's target.
const std::array<const char*, kFilterKinds> kFilterNames = {"满员", "未满员",   "已撤单",
                                                            "保底", "我的方案", "全部"};

namespace {

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Escaped(std::string_view serviceText) {
  return XmlEscape(serviceText, true);
}

std::string Link(int kind, int value, std::string_view markup) {
  return "<A href=\"" + std::to_string(kind) + "|" + std::to_string(value) + "\">" +
         std::string(markup) + "</A>";
}

bool PassesState(const TProjectInfo& row, const THallFilter& filter) {
  switch (filter.kind) {
    case kFilterFull:
      // Full and open both exclude cancelled rows, while the cancelled filter ignores ismy.
      return row.ismy == 1 && row.isrt == 0;
    case kFilterOpen:
      return row.ismy == 0 && row.isrt == 0;
    case kFilterCancelled:
      return row.isrt == 1;
    case kFilterGuaranteed:
      return row.isbd == 1;
    case kFilterMine:
      return row.fname == filter.userName;
    case kFilterAll:
      return true;
    default:
      return false;
  }
}

// needle: the trimmed, lower-cased search text.
bool Passes(const TProjectInfo& row, const THallFilter& filter, const std::string& needle) {
  // Written as negations so that a NaN amount fails both bounds.
  if (filter.over && !(row.am >= filter.threshold)) return false;
  if (filter.under && !(row.am < filter.threshold)) return false;
  if (!PassesState(row, filter)) return false;
  if (!filter.searching) return true;
  // While searching, an empty search text shows no rows rather than all rows.
  if (needle.empty()) return false;
  // Only ASCII letters are folded, so the needle matches a substring of the initiator or project
  // number regardless of Latin case.
  return LowerAscii(row.fname).find(needle) != std::string::npos ||
         LowerAscii(row.proid).find(needle) != std::string::npos;
}

std::string SearchNeedle(const THallFilter& filter) {
  return LowerAscii(Trim(filter.search));
}

bool IsTextKey(int key) {
  const int field = key / 2;
  // The key >= 0 test is needed because -1 / 2 is 0 in C++. Keys 0 to 3 and 16 to 17 compare text.
  return key >= 0 && (field == 0 || field == 1 || field == 8);
}

const std::string& TextKey(const TProjectInfo& row, int key) {
  switch (key / 2) {
    case 0:
      return row.proid;
    case 1:
      return row.fname;
    default:
      return row.gname;
  }
}

template <typename T>
int Compare(const T& a, const T& b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

// A value the service sent as "nan" sorts below every number, so the order stays total.
double SortValue(double value) {
  return std::isnan(value) ? -HUGE_VAL : value;
}

// gbkA and gbkB: the GBK bytes of the text keys, when key is a text key.
int CompareWith(const TProjectInfo& a, const TProjectInfo& b, int key, std::string_view gbkA,
                std::string_view gbkB) {
  // A larger order comes first in both directions, so pinned rows stay on top and the key decides
  // only after that. A key out of range leaves the rows tied, and stable_sort then keeps their
  // index order.
  if (a.order != b.order) return a.order > b.order ? -1 : 1;
  if (key < 0 || key >= kSortKeys) return 0;
  int c = 0;
  switch (key / 2) {
    case 0:
    case 1:
    case 8:
      c = Compare(gbkA, gbkB);  // unsigned bytes, as memcmp
      break;
    case 2:
      c = Compare(SortValue(a.am), SortValue(b.am));
      break;
    case 3:
      c = Compare(SortValue(a.pm), SortValue(b.pm));
      break;
    case 4:
      c = Compare(a.rq, b.rq);
      break;
    case 5:
      c = Compare(a.an, b.an);
      break;
    case 6:
      // Badges compare in the order aud, au, agd, ag; each field decides only when the earlier
      // ones tie.
      c = Compare(std::tie(a.aud, a.au, a.agd, a.ag), std::tie(b.aud, b.au, b.agd, b.ag));
      break;
    case 7:
      c = Compare(a.bs, b.bs);
      break;
  }
  // Even keys ascend and odd keys descend: key 4 sorts amounts from low to high, key 5 from high
  // to low.
  return key % 2 == 0 ? c : -c;
}

const char* AddedPlayText(int rowPlay, bool compound) {
  // The added-play code is 98 in compound lists and 99 in single lists; the plain code is 1 and 3
  // respectively. Any other play shows nothing.
  const int added = compound ? 98 : 99, plain = compound ? 1 : 3;
  if (rowPlay == added) return "是";
  if (rowPlay == plain) return "否";
  return "";
}

std::string Yuan(double value) {
  return "￥" + FloatToStr(value);
}

std::string BetsCell(const TProjectInfo& row, bool initiator) {
  // Only the initiator gets the upload link for a missing file or the download link for a file
  // with isshow != 0; others see the state text instead.
  if (row.isup != 1) return initiator ? Link(kAnchorUpload, row.id, "上传") : "未上传";
  if (row.isshow != 0 && !initiator) return "未公开";
  return Link(kAnchorDownload, row.id, "下载");
}

// The four lists of a banker/drag code, one a line; nothing for other codes.
std::optional<std::string> BankerDragCell(const TProjectInfo& row, int listPlay) {
  // Only list plays 135 and 143, with a non-empty code that has no "$" and that SplitDTCode
  // accepts, get this cell. Otherwise the caller shows the escaped code.
  if ((listPlay != 135 && listPlay != 143) || row.code.empty() ||
      row.code.find('$') != std::string::npos)
    return std::nullopt;
  std::string frontDan, frontTuo, backDan, backTuo;
  if (!TDLTPlay::SplitDTCode(row.code, frontDan, frontTuo, backDan, backTuo)) return std::nullopt;
  return "<P align=\"left\"><BR>      前区   <FONT color=\"#800000\">胆：" + Escaped(frontDan) +
         "</FONT><BR>                 <FONT color=\"#FF0000\">拖：" + Escaped(frontTuo) +
         "</FONT><BR>      后区   <FONT color=\"#800000\">胆：" + Escaped(backDan) +
         "</FONT><BR>                 <FONT color=\"#0000FF\">拖：" + Escaped(backTuo) +
         "</FONT><BR></P>";
}

int Capped(int count) {
  return std::clamp(count, 0, kMaxBadgesEach);
}

}  // namespace

bool PassesFilter(const TProjectInfo& row, const THallFilter& filter) {
  return Passes(row, filter, SearchNeedle(filter));
}

std::vector<int> FilterRows(const TProjectInfos& rows, const std::vector<int>& order,
                            const THallFilter& filter) {
  const std::string needle = SearchNeedle(filter);
  std::vector<int> shown;
  for (int index : order)
    if (Passes(rows[static_cast<size_t>(index)], filter, needle)) shown.push_back(index);
  return shown;
}

int CompareRows(const TProjectInfo& a, const TProjectInfo& b, int key) {
  if (!IsTextKey(key)) return CompareWith(a, b, key, {}, {});
  return CompareWith(a, b, key, Utf8ToGbk(TextKey(a, key)), Utf8ToGbk(TextKey(b, key)));
}

std::vector<int> SortedOrder(const TProjectInfos& rows, int key) {
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  // One conversion a row, not one a comparison.
  std::vector<std::string> gbk;
  if (IsTextKey(key)) {
    gbk.reserve(rows.size());
    for (const TProjectInfo& row : rows) gbk.push_back(Utf8ToGbk(TextKey(row, key)));
  }
  const auto textOf = [&gbk](int i) {
    return gbk.empty() ? std::string_view() : std::string_view(gbk[static_cast<size_t>(i)]);
  };
  // Rows that compare equal keep their index order.
  std::stable_sort(order.begin(), order.end(), [&](int i, int j) {
    return CompareWith(rows[static_cast<size_t>(i)], rows[static_cast<size_t>(j)], key, textOf(i),
                       textOf(j)) < 0;
  });
  return order;
}

int HeaderSortKey(int current, int column, bool compound) {
  // Column 0 toggles between keys 0 and 1; from any other key it starts at 0.
  if (column == 0) return current != 0 ? 0 : 1;
  // Each pair maps a sortable column to its ascending key. Clicking the column while it is
  // ascending switches to descending, and any other state returns to ascending: compound column 2
  // gives 12, then 13, then 12 again. An unlisted column keeps the current key.
  static constexpr std::pair<int, int> kCompound[] = {{1, 2}, {2, 12}, {6, 4}, {7, 6}, {8, 8}};
  static constexpr std::pair<int, int> kSingle[] = {{1, 2},  {2, 12}, {4, 4},
                                                    {5, 10}, {6, 6},  {7, 8}};
  const auto pick = [&](const auto& table) {
    for (const auto& [col, first] : table)
      if (col == column) return current != first ? first : first + 1;
    return current;
  };
  return compound ? pick(kCompound) : pick(kSingle);
}

TFocusPosition FocusPosition(int shownIndex) {
  TFocusPosition p;
  // A negative index counts as the first row. Example: index kPageRows + 2 gives page 1 and row 3.
  const int index = std::max(shownIndex, 0);
  p.page = index / kPageRows;
  p.row = index % kPageRows + 1;
  if (p.row > kRowsInView) p.topRow = std::max(p.row - kRowsInView, 1);
  return p;
}

int ShownIndexOf(const TProjectInfos& rows, const std::vector<int>& shown, int projectId) {
  for (size_t i = 0; i < shown.size(); ++i)
    if (rows[static_cast<size_t>(shown[i])].id == projectId) return static_cast<int>(i);
  // A project not among the shown rows gives 0, the same as the first shown row.
  return 0;
}

bool IsCompoundPlay(int play) {
  return play == 1 || play == 100 || play == 135;
}

std::vector<TColumn> Columns(int play) {
  // Width 0 hides the added-play column, for play 100 in compound lists and for play 101 in single
  // lists.
  if (play <= 0) return {};
  if (IsCompoundPlay(play))
    return {{"方案编号", 90, true},
            {"发起人", 50, true},
            {"战绩", 50, true},
            {"追加", play == 100 ? 0 : 30, false},
            {"方案内容", play == 100 ? 300 : 270, false},
            {"倍数", 30, false},
            {"总金额", 60, true},
            {"每份", 40, true},
            {"进度", 36, true},
            {"状态", 80, false}};
  const bool added = play == 101;
  return {{"方案编号", 90, true},
          {"发起人", added ? 120 : 100, true},
          {"战绩", added ? 120 : 110, true},
          {"追加", added ? 0 : 30, false},
          {"总金额", 100, true},
          {"份数", 80, true},
          {"每份", 64, true},
          {"进度", 58, true},
          {"方案", 58, false},
          {"状态", 80, false}};
}

std::string HeaderMarkup(const TColumn& column, int index) {
  if (column.sortable) return Link(kAnchorHeader, index, column.title);
  return "<A>" + column.title + "</A>";
}

// Splits what the grid width leaves beyond a fixed part into two widths, neither below 0. Example:
// a compound grid 900 wide gives d = 60 and widths 140 and 120, and play 3 at width 760 gives 100
// and 100.
std::optional<std::pair<int, int>> NameColumnWidths(int play, int gridWidth) {
  const auto atLeastZero = [](int a, int b) { return std::pair(std::max(a, 0), std::max(b, 0)); };
  if (IsCompoundPlay(play)) {
    const int d = (gridWidth - 780) / 2;
    return atLeastZero(d + 80, d + 60);
  }
  if (play == 3 || play == 101) {
    const int w = (gridWidth - (play == 3 ? 560 : 520)) / 2;
    return atLeastZero(w, w);
  }
  return std::nullopt;
}

TRowView RowView(const TProjectInfo& row, int gridRow, int listPlay, std::string_view userName) {
  TRowView v;
  const bool odd = gridRow % 2 != 0;
  // Pinned rows (order > 0) and the other rows use separate color pairs, each alternating between
  // odd and even grid rows.
  if (row.order > 0)
    v.color = odd ? 13165306 : 11854586;
  else
    v.color = odd ? 14737632 : 15922163;
  const bool compound = IsCompoundPlay(listPlay);
  v.cells[0] = Link(kAnchorProject, row.id, Escaped(row.proid));
  v.cells[1] = Link(kAnchorInitiator, row.id, Escaped(row.fname));
  if (row.isbd == 1) v.cells[1] += "<font color=\"clred\">(保)</font>";
  v.badges = {Capped(row.aud), Capped(row.au), Capped(row.agd), Capped(row.ag)};
  // The badge cell is a link holding three spaces per badge picture, with each count capped; with
  // no badges the cell stays empty.
  const int pictures = v.badges[0] + v.badges[1] + v.badges[2] + v.badges[3];
  if (pictures > 0)
    v.cells[2] = Link(kAnchorBadges, row.id, std::string(static_cast<size_t>(pictures) * 3, ' '));
  v.cells[3] = AddedPlayText(row.pid, compound);
  if (compound) {
    if (auto bankerDrag = BankerDragCell(row, listPlay)) {
      v.cells[4] = *bankerDrag;
      v.lines = 5;
    } else {
      v.cells[4] = Escaped(row.code);
    }
    v.cells[5] = std::to_string(row.bs);
    v.cells[6] = Yuan(row.am);
    v.cells[7] = Yuan(row.pm);
    v.cells[8] = std::to_string(row.rq) + "%";
  } else {
    // An empty user name never counts as the initiator.
    const bool initiator = !userName.empty() && SameText(row.fname, userName);
    v.cells[4] = Yuan(row.am);
    v.cells[5] = std::to_string(row.an);
    v.cells[6] = Yuan(row.pm);
    v.cells[7] = std::to_string(row.rq) + "%";
    v.cells[8] = BetsCell(row, initiator);
  }
  // A cancelled row shows 已撤单 even when it is also full.
  const char* state = row.isrt == 1 ? "已撤单" : row.ismy == 1 ? "满员" : "入伙";
  v.cells[9] = Link(kAnchorProject, row.id, state);
  return v;
}

TGridAnchor ParseGridAnchor(std::string_view anchor) {
  const std::vector<std::string> parts = SplitToStrs(anchor, "|");
  TGridAnchor a;
  a.kind = StrToIntDef(parts[0], 0);
  if (parts.size() > 1) a.value = StrToIntDef(parts[1], 0);
  return a;
}

const TProjectInfo* FindProject(const TProjectInfos& rows, int projectId) {
  for (const TProjectInfo& row : rows)
    if (row.id == projectId) return &row;
  return nullptr;
}

std::string FilterLabel(int current) {
  std::string line;
  for (int kind = 0; kind < kFilterKinds; ++kind) {
    const std::string href = "<A href=\"" + std::to_string(kind) + "\">";
    // The current filter's name is shown in red, and every link is followed by two spaces.
    if (kind == current)
      line += href + "<FONT color=\"#FF0000\">" + kFilterNames[kind] + "</Font></A>  ";
    else
      line += href + kFilterNames[kind] + "</A>  ";
  }
  return line;
}

std::string DeadlineLine(const TCloseTime& times) {
  return "发起截止时间： <FONT color=\"#FF0000\">" + Escaped(times.f) +
         "</Font>    认购截止时间： <FONT color=\"#FF0000\">" + Escaped(times.r) +
         "</Font>  文件上传截止时间： <FONT color=\"#FF0000\">" + Escaped(times.u) + "</Font>";
}

// The first pass compares each group with a running counter, so it relies on lotteries arriving
// grouped in ascending group order from 0. Items that only label carry id -1. Example: groups
// 0,0,1,1,1,2 store sizes 2 and 2. The second pass then yields header 0, two lotteries, a
// separator, header 1, three lotteries, a separator, header 2, one lottery and a final separator.
std::vector<TComboItem> LotteryComboItems(const std::vector<THallLottery>& lotteries) {
  static constexpr const char* kHeaders[] = {"---即开---", "---竞技---", "---体彩---",
                                             "---福彩---"};
  static constexpr int kGroups = 4;
  static constexpr const char* kSeparator = "------------";
  // Group sizes as the list counts them: the lottery that opens a group is not
  // counted, and the second pass makes up for it.
  std::array<int, kGroups> sizes{};
  int g = 0, c = 0;
  for (const THallLottery& lottery : lotteries) {
    if (lottery.group == g) {
      ++c;
    } else {
      if (g < kGroups) sizes[static_cast<size_t>(g)] = c;
      ++g;
      c = 0;
    }
  }
  if (c != 0 && g < kGroups) sizes[static_cast<size_t>(g)] = c;

  std::vector<TComboItem> items = {{kHeaders[0], -1}};
  int k = 0;
  c = 0;
  for (const THallLottery& lottery : lotteries) {
    // Past the fourth group the lotteries follow without headers.
    if (k + 1 < kGroups && sizes[static_cast<size_t>(k)] == c) {
      c = 0;
      ++k;
      items.push_back({kSeparator, -1});
      items.push_back({kHeaders[k], -1});
    } else {
      ++c;
    }
    items.push_back({lottery.name, lottery.id});
  }
  items.push_back({kSeparator, -1});
  return items;
}

}  // namespace zer::hall
