/*
 * Turns chase plans and their periods into table cells and detail markup, and reads back the link
 * targets those cells carry. FilterPlans picks plans by state and play type. PlanCells and
 * PeriodCells build row cells whose link targets are numbers joined by '|', and ParsePlanLink and
 * ParsePeriodLink read them back through LinkInts. Code texts are rewritten for display: play tags
 * become play names for kPlayTagLottery, lottery 32 entries become banker lines, and '$' separates
 * entries. Record text passes through MarkupText before it enters markup.
 */
#include "core/account/ChaseRules.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/account/RecordCells.h"
#include "core/common/LotteryTables.h"
#include "core/common/velFunctions.h"

namespace zer {
namespace {

constexpr const char* kCancelledText = "<FONT color=\"#FF0000\">已撤单</font>";

struct TPlayTag {
  const char* tag;
  const char* name;
};

constexpr TPlayTag kPlayTags[] = {
    {"[104]", "[五星复式]"},     {"[105]", "[三星复式]"},      {"[106]", "[二星复式]"},
    {"[107]", "[一星复式]"},     {"[108]", "[五星组合]"},      {"[109]", "[三星组合]"},
    {"[110]", "[二星组合]"},     {"[111]", "[大小单双]"},      {"[112]", "[五星单式]"},
    {"[113]", "[三星单式]"},     {"[114]", "[二星单式]"},      {"[115]", "[混投]"},
    {"[116]", "[二星组选复式]"}, {"[117]", "[ 二星组选单式]"}, {"[118]", "[二星组选和值]"},
    {"[124]", "[五星通选复式]"},
};

// Running hides finished states: for lottery 12 only state 1, for other lotteries states 1, 2 and
// 100. Finished hides only state 0, and All keeps every plan.
bool StateListed(int lottery, TChaseFilter filter, int state) {
  switch (filter) {
    case TChaseFilter::Running:
      return lottery == 12 ? state != 1 : state != 1 && state != 2 && state != 100;
    case TChaseFilter::Finished:
      return state != 0;
    case TChaseFilter::All:
      break;
  }
  return true;
}

std::string Link(const std::string& target, const std::string& text) {
  return "<A href=\"" + target + "\">" + text + "</A>";
}

std::string PrizeText(const TSuperAddDetail& period) {
  if (period.isjprize == 0) return "等待开奖";
  if (period.getmoney > 0)
    return "奖金: <FONT color=\"#FF0000\">" + YuanText(period.getmoney) + "</font>";
  return "奖金: " + YuanText(period.getmoney);
}

struct TStateCells {
  std::string state;
  std::string stop;
  std::string prize;
};

// Columns 4 to 6 by the lottery and the period's state; other states show nothing.
TStateCells StateCells(const TSuperAddDetail& p, int lottery, bool viewable) {
  // The target "0|id" cancels a period and "1|lottype|playtype|pid" opens its project;
  // ParsePeriodLink reads these two shapes back.
  const std::string cancel = Link("0|" + std::to_string(p.id), "取消");
  const std::string view = viewable
                               ? Link("1|" + std::to_string(p.lottype) + "|" +
                                          std::to_string(p.playtype) + "|" + std::to_string(p.pid),
                                      "查看方案")
                               : std::string("查看方案");
  // When allowcancel is above zero, a pending period shows the given text in place of the cancel
  // link.
  const auto pending = [&](const std::string& taken) {
    return TStateCells{"未完成", p.allowcancel > 0 ? taken : cancel, ""};
  };
  const int s = p.cstate;
  // States from -299 to -201 count as cancelled for every lottery but 12.
  const bool cancelled = s >= -299 && s <= -201;
  // Lottery 12 has its own codes: -1 cancelled, 1 finished with the proid and the prize, 10
  // waiting for the system to cancel.
  if (lottery == 12) {
    if (s == 0) return pending("出票中");
    if (s == -1) return {kCancelledText, "", ""};
    if (s == 1) return {"已完成", MarkupText(p.proid), PrizeText(p)};
    if (s == 10) return {"等待系统撤单", "", ""};
    return {};
  }
  // Lotteries 27 and 29 finish at state 100 and wait for the system to cancel in states -198 to
  // -101.
  if (lottery == 27 || lottery == 29) {
    if (s == 0) return pending("出票中");
    if (cancelled) return {kCancelledText, "", ""};
    if (s == 100) return {"已完成", MarkupText(p.proid), PrizeText(p)};
    if (s >= -198 && s <= -101) return {"等待系统撤单", "", ""};
    return {};
  }
  // All other lotteries show the view link, or plain text when the project is not viewable, and
  // never a prize.
  if (s == 0) return pending(view);
  if (cancelled || s == 2) return {kCancelledText, "", ""};
  if (s == 1) return {"已完成", view, ""};
  return {};
}

// The pieces of a list between separators; an empty text has none.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
  // Example: "1,,2" gives the three pieces "1", "" and "2", and a trailing separator gives an
  // empty last piece.
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// One entry of a position code as its line. An entry with "[" holds the
// bankers from its fourth character to the first "]" and the values from the
// fourth character after that "]" to the one before its last; missing parts
// are empty lists.
std::string BankerLine(std::string_view entry) {
  // Example: "D:[01,*]T:[*,05,06]" gives the bankers {01,*} and the values {*,05,06}, which become
  // "01(胆),02,03|01,05,06".
  std::vector<std::string_view> bankers, values;
  if (entry.find('[') == std::string_view::npos) {
    values = Pieces(entry, ',');
  } else {
    const size_t close = entry.find(']');
    if (close != std::string_view::npos) {
      if (close > 3) bankers = Pieces(entry.substr(3, close - 3), ',');
      const size_t first = close + 4, last = entry.size() - 1;
      if (first < last) values = Pieces(entry.substr(first, last - first), ',');
    }
  }
  std::string numbers, shown;
  const size_t positions = std::max(bankers.size(), values.size());
  for (size_t i = 0; i < positions; ++i) {
    const std::string_view banker = i < bankers.size() ? bankers[i] : "*";
    const std::string_view value = i < values.size() ? values[i] : "*";
    // A position that is "*" in both lists is skipped, so numbers follow the position and not the
    // count of shown items.
    if (banker == "*" && value == "*") continue;
    char number[24];
    // "%.2zu" pads the position to at least two digits, so 1 becomes "01".
    std::snprintf(number, sizeof number, "%.2zu", i + 1);
    if (!numbers.empty()) {
      numbers += ",";
      shown += ",";
    }
    numbers += number;
    if (banker != "*") numbers += "(胆)";
    shown += banker != "*" ? banker : value;
  }
  return numbers + "|" + shown;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains `from` is not
  // replaced again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// A plan is kept only when its state passes the filter and the lottery lists its play type.
TSuperAddRecs FilterPlans(int lottery, TChaseFilter filter, const TSuperAddRecs& plans) {
  TSuperAddRecs kept;
  for (const TSuperAddRec& plan : plans)
    if (StateListed(lottery, filter, plan.state) && LotteryListsPlay(lottery, plan.playtype))
      kept.push_back(plan);
  return kept;
}

std::array<std::string, 12> PlanCells(const TSuperAddRec& plan, int lottery) {
  // Both link cells target the plan's mpid, which ParsePlanLink reads back as its single number.
  const std::string target = std::to_string(plan.mpid);
  return {Link(target, MarkupText(plan.proid)),
          MarkupText(plan.playname),
          MarkupText(lottery == kPlayTagLottery ? FormatPlayTags(plan.code) : plan.code),
          std::to_string(plan.expnum),
          std::to_string(plan.sucnum),
          std::to_string(plan.cancelnum),
          YuanText(plan.allmoney),
          YuanText(plan.sucmoney),
          Link(target, plan.state != 0 ? "已完成" : "进行中"),
          MarkupText(plan.addtime),
          MarkupText(plan.lotname),
          plan.isstop != 0 ? "是" : "否"};
}

std::optional<int> ParsePlanLink(std::string_view target) {
  const auto n = LinkInts(target);
  // A target that is not exactly one number is rejected.
  if (!n || n->size() != 1) return std::nullopt;
  return n->front();
}

std::array<std::string, 7> PeriodCells(const TSuperAddDetail& period, int lottery, bool viewable) {
  TStateCells state = StateCells(period, lottery, viewable);
  return {MarkupText(period.exp),
          std::to_string(period.beishu),
          FloatToStr(period.expmoney),
          period.opencode.empty() ? std::string("未开奖") : MarkupText(period.opencode),
          std::move(state.state),
          std::move(state.stop),
          std::move(state.prize)};
}

std::optional<TPeriodLink> ParsePeriodLink(std::string_view target) {
  const auto n = LinkInts(target);
  if (!n) return std::nullopt;
  // Two numbers starting with 0 cancel a period, and four numbers with a nonzero first one open a
  // project; any other shape gives nullopt.
  if (n->size() == 2 && (*n)[0] == 0) return TCancelPeriod{(*n)[1]};
  if (n->size() == 4 && (*n)[0] != 0) return TViewProject{(*n)[1], (*n)[2], (*n)[3]};
  return std::nullopt;
}

std::string PlanDetailMarkup(const TSuperAddRec& plan, std::string_view userName, int lottery) {
  const auto red = [](const std::string& text) {
    return "<FONT color=\"#FF0000\">" + text + "</FONT><BR>";
  };
  // Lotteries that pass IsChaseDetailLottery show the mpid; the others show the proid.
  const std::string number = IsChaseDetailLottery(lottery) ? std::to_string(plan.mpid) : plan.proid;
  return "追号用户:" + red(MarkupText(userName)) + "追号编号:" + red(MarkupText(number)) +
         "玩        法:" + red(MarkupText(plan.playname)) +
         "追号总额:" + red(FormatMoney(plan.allmoney) + " 元") +
         "已追总额:" + red(FormatMoney(plan.sucmoney) + " 元") +
         "追号期数:" + red(std::to_string(plan.expnum) + " 期");
}

std::string PlanDetail2Markup(const TSuperAddRec& plan) {
  const auto red = [](const std::string& text) {
    return "<FONT color=\"#FF0000\">" + text + "</FONT>";
  };
  return "已追期数:" + red(std::to_string(plan.sucnum) + " 期") +
         "<BR>取消期数:" + red(std::to_string(plan.cancelnum) + " 期") +
         "<BR>中奖后是否停止追号:" + red(plan.isstop != 0 ? "是" : "否") +
         "<BR>进行状态:" + red(plan.state != 0 ? "已完成" : "进行中");
}

std::string PlanCodeText(const TSuperAddRec& plan, int lottery) {
  std::string code = plan.code;
  // Lottery 32 entries are turned into banker lines before the '$' separators become line breaks.
  if (lottery == kPlayTagLottery) code = FormatPlayTags(code);
  if (lottery == 32) code = FormatBankerCode(code);
  return "投注内容:\r\n" + ReplaceAll(std::move(code), "$", "\r\n");
}

std::string FormatPlayTags(std::string_view code) {
  std::string text(code);
  // Tags are replaced across the whole code first. Then only entries that name [大小单双] have their
  // digits 1, 2, 4 and 5 turned into 小, 大, 双 and 单.
  for (const TPlayTag& t : kPlayTags) text = ReplaceAll(std::move(text), t.tag, t.name);
  std::string joined;
  const std::vector<std::string_view> entries = Pieces(text, '$');
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string entry(entries[i]);
    if (entry.find("[大小单双]") != std::string::npos) {
      entry = ReplaceAll(std::move(entry), "1", "小");
      entry = ReplaceAll(std::move(entry), "2", "大");
      entry = ReplaceAll(std::move(entry), "4", "双");
      entry = ReplaceAll(std::move(entry), "5", "单");
    }
    if (i > 0) joined += "$";
    joined += entry;
  }
  return joined;
}

std::string FormatBankerCode(std::string_view code) {
  std::string lines;
  const std::vector<std::string_view> entries = Pieces(code, '$');
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) lines += "\r\n";
    lines += BankerLine(entries[i]);
  }
  return lines;
}

}  // namespace zer
