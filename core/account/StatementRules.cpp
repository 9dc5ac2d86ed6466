/*
 * Holds the account statement's rules: the transaction-kind table behind the box, the date-range
 * checks, the eight row cells, and a one-pass rewrite of the service's detail text. DetailMarkup
 * and DetailPlainText share RewriteDetail, which relies on ParseRecordLink to decide whether a
 * link survives.
 */
#include "core/account/StatementRules.h"

#include <cctype>

#include "core/account/RecordCells.h"

namespace zer {
namespace {

// Array position is the box index and code is what the service receives, so reordering entries
// changes the codes the box sends.
constexpr TTradeKind kKinds[] = {
    {"全部", 0},       {"购买彩票", 1},  {"扣除预付款", 30}, {"冻结预付款", 38},
    {"购买软件", 136}, {"服务费", 281},  {"添加预付款", 20}, {"解除冻结预付款", 42},
    {"撤单返款", 46},  {"奖金派送", 52}, {"暂时冻结", 301},  {"解除暂时冻结", 303},
};

bool IsBlank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Whether the tag text (without its angle brackets) opens or closes an A element.
bool IsLinkTag(std::string_view tag, bool closing) {
  // A closing tag needs a leading '/' and then only blanks after the letter, so "/a " closes but
  // "/ab" does not.
  if (closing) {
    if (tag.empty() || tag.front() != '/') return false;
    tag.remove_prefix(1);
  }
  if (tag.empty() || (tag.front() != 'a' && tag.front() != 'A')) return false;
  tag.remove_prefix(1);
  if (closing) {
    for (char c : tag)
      if (!IsBlank(c)) return false;
    return true;
  }
  // An opening tag is "a" alone or "a" followed by a blank: "a href=..." opens, while "abbr" is an
  // ordinary tag.
  return tag.empty() || IsBlank(tag.front());
}

// The text between the first pair of double quotes of a tag, as the grids read anchors.
std::string_view AnchorOf(std::string_view tag) {
  // With no pair of quotes the anchor is empty, so ParseRecordLink decides whether it yields a
  // link.
  const size_t open = tag.find('"');
  if (open == std::string_view::npos) return {};
  const size_t close = tag.find('"', open + 1);
  if (close == std::string_view::npos) return {};
  return tag.substr(open + 1, close - open - 1);
}

// A link {1, 2, 3, 4, 5} becomes "1|2|3|4|5".
std::string LinkTarget(const TRecordLink& link) {
  return std::to_string(link.lottery) + "|" + std::to_string(link.play) + "|" +
         std::to_string(link.sort) + "|" + std::to_string(link.record) + "|" +
         std::to_string(link.item);
}

// One pass over the detail text. With markup set, text is escaped and record
// links are rebuilt; without it, links go and the text stays as it is.
std::string RewriteDetail(std::string_view con, bool markup) {
  std::string out;
  out.reserve(con.size() + 16);
  bool inLink = false;
  size_t i = 0;
  while (i < con.size()) {
    if (con[i] == '<') {
      const size_t close = con.find('>', i + 1);
      // A '<' with no later '>' falls through and is copied as text.
      if (close != std::string_view::npos) {
        const std::string_view tag = con.substr(i + 1, close - i - 1);
        const bool opens = IsLinkTag(tag, false), closes = IsLinkTag(tag, true);
        if (opens || closes) {
          // Any open link is closed before another link tag is handled, so nested links come out
          // flat.
          if (markup && inLink) out += "</A>";
          inLink = false;
          if (markup && opens) {
            // Only an anchor that parses as a record link is rebuilt. Otherwise the text inside
            // shows unlinked, and its closing tag adds nothing because inLink is false.
            if (const auto link = ParseRecordLink(AnchorOf(tag))) {
              out += "<A href=\"" + LinkTarget(*link) + "\">";
              inLink = true;
            }
          }
          i = close + 1;
          continue;
        }
      }
    }
    // The search starts after i, so a '<' that begins a non-link tag is emitted as text together
    // with what follows it.
    const size_t next = con.find('<', i + 1);
    const std::string_view text =
        con.substr(i, next == std::string_view::npos ? con.size() - i : next - i);
    out += markup ? MarkupText(text) : std::string(text);
    i += text.size();
  }
  // Closes a link that the text left open.
  if (inLink) out += "</A>";
  return out;
}

}  // namespace

std::span<const TTradeKind> TradeKinds() {
  return kKinds;
}

int TradeKindCode(int index) {
  // Index 3 gives 38, and an index of -1 or 12 gives 0, every kind.
  return index >= 0 && index < static_cast<int>(std::size(kKinds)) ? kKinds[index].code : 0;
}

TDateRange TodayRange(TDate today) {
  return {today, today};
}

TDateRange FrozenViewRange(TDate today) {
  return {today - std::chrono::days{kFrozenViewDays}, today};
}

TRangeDecision DecideRange(const TDateRange& range, TDate today) {
  TRangeDecision decision;
  // A span of 91 days between from and to warns; exactly 90 does not.
  decision.warn = range.to - range.from > std::chrono::days{kLongRangeDays};
  // The start may be at most tomorrow: a start two days ahead, or a start after the end, is not
  // queried. The end is not compared with today.
  decision.query = range.from <= range.to && range.from - today <= std::chrono::days{1};
  return decision;
}

std::string LongRangeWarning(std::string_view servicePhone) {
  return "为了减轻服务器查询压力，用户只能查询近3个月内的帐户明细。如需要查询全部明细，请联系网站客"
         "服：" +
         std::string(servicePhone) + ".";
}

std::array<std::string, 8> StatementCells(const TUserTradeInfo& row) {
  // inout 0 fills the income column (3) and leaves expense (4) empty; any other value does the
  // reverse.
  const bool income = row.inout == 0;
  return {MarkupText(row.time),
          MarkupText(row.pc),
          MarkupText(row.sn),
          income ? YuanText(row.pm) : std::string(),
          income ? std::string() : YuanText(row.pm),
          row.hm > 0 ? YuanText(row.hm) : std::string(),
          YuanText(row.hp),
          DetailMarkup(row.con)};
}

std::optional<TRecordLink> ParseRecordLink(std::string_view target) {
  const auto n = LinkInts(target);
  // Exactly five numbers make a record link; any other count yields nothing.
  if (!n || n->size() != 5) return std::nullopt;
  return TRecordLink{(*n)[0], (*n)[1], (*n)[2], (*n)[3], (*n)[4]};
}

std::string DetailMarkup(std::string_view con) {
  return RewriteDetail(con, true);
}

std::string DetailPlainText(std::string_view con) {
  return RewriteDetail(con, false);
}

}  // namespace zer
