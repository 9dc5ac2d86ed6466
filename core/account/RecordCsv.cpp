/*
 * Builds CSV text for the statement and purchase grids. Every line goes through AddLine, which
 * joins ready fields with commas and ends them with CR LF. Text fields pass through TextField,
 * while FormatMoney amounts and fixed texts go in as they are.
 */
#include "core/account/RecordCsv.h"

#include <initializer_list>
#include <string_view>

#include "core/account/StatementRules.h"
#include "core/common/velFunctions.h"

namespace zer {
namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// A text field: quoted when it holds a separator, a quote or a line break;
// one that starts like a formula is kept as text.
std::string TextField(std::string_view text) {
  // Only the first character decides whether a text is formula-like.
  const bool formulaLike =
      !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
  const std::string_view prefix = formulaLike ? "'" : "";
  if (text.find_first_of(",\"\r\n") == std::string_view::npos)
    return std::string(prefix) + std::string(text);
  // The "'" goes inside the quotes and each quote is doubled: =1,"a" becomes "'=1,""a""".
  std::string quoted = "\"" + std::string(prefix);
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void AddLine(std::string& csv, std::initializer_list<std::string> fields) {
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) csv += ',';
    csv += field;
    first = false;
  }
  csv += "\r\n";
}

}  // namespace

std::string StatementCsv(const TUserTradeInfos& rows) {
  std::string csv = kByteOrderMark;
  AddLine(csv, {"交易时间", "订单号", "交易类型", "收入", "支出", "手续费", "余额", "明细"});
  for (const TUserTradeInfo& row : rows) {
    // inout 0 puts the amount in the income column and any other value in the expense column; the
    // fee column stays blank unless the fee is positive.
    const bool income = row.inout == 0;
    AddLine(csv, {TextField(row.time), TextField(row.pc), TextField(row.sn),
                  income ? FormatMoney(row.pm) : std::string(),
                  income ? std::string() : FormatMoney(row.pm),
                  row.hm > 0 ? FormatMoney(row.hm) : std::string(), FormatMoney(row.hp),
                  TextField(DetailPlainText(row.con))});
  }
  return csv;
}

std::string TradesCsv(const TSearchBuyRecords& rows, bool settled) {
  std::string csv = kByteOrderMark;
  if (settled)
    AddLine(csv, {"方案编号", "彩种", "玩法", "期号", "发起人", "方案金额", "认购金额", "状态",
                  "方案奖金", "您的奖金", "认购时间"});
  else
    AddLine(csv, {"方案编号", "彩种", "玩法", "期号", "发起人", "方案金额", "认购金额", "进度",
                  "认购时间"});
  for (const TSearchBuyRecord& row : rows) {
    // A nonzero my shows as full and zero as not full; the unsettled grid shows renqi with a
    // percent sign instead.
    if (settled)
      AddLine(csv, {TextField(row.proid), TextField(row.lotn), TextField(row.playn),
                    TextField(row.exp), TextField(row.fn), FormatMoney(row.am),
                    FormatMoney(row.rgm), row.my != 0 ? "满员" : "未满员", FormatMoney(row.allgm),
                    FormatMoney(row.gm), TextField(row.at)});
    else
      AddLine(csv, {TextField(row.proid), TextField(row.lotn), TextField(row.playn),
                    TextField(row.exp), TextField(row.fn), FormatMoney(row.am),
                    FormatMoney(row.rgm), std::to_string(row.renqi) + "%", TextField(row.at)});
  }
  return csv;
}

}  // namespace zer
