/*
 * Turns one project record into the texts, markup and decisions of the subscription and project
 * detail windows, keeping no state between calls. Helpers in the anonymous namespace escape
 * service texts, wrap figures in coloured font tags and build shared pieces (guarantee, number
 * with copy link, bet information, drawn numbers, ticket row), which the three detail-row builders
 * arrange in each window's order. The money functions share kLargestAmount as their upper bound.
 * The bets and ticket functions first decide what may be shown, then build the page text or the
 * ticket file address.
 */
#include "core/hall/ProjectRules.h"

#include <cmath>
#include <cstdio>

#include "core/account/ChaseRules.h"
#include "core/common/LotteryTables.h"
#include "core/common/velFunctions.h"
#include "core/protocol/ecProtocol.h"

namespace zer {
namespace {

// IsCompoundPlay lists this lottery's compound plays itself; every other lottery is answered by
// IsPlayOfLottery.
constexpr int kSuperLotto = 28;
// Whole-yuan amounts above this are no project of any service; beyond it the
// share arithmetic would leave 64 bits.
constexpr double kLargestAmount = 9e12;

std::string Esc(std::string_view text) {
  return XmlEscape(text, true);
}

std::string Int(long long value) {
  return std::to_string(value);
}

// printf-style with one value, for the system's fixed patterns.
template <typename T>
std::string Format(const char* pattern, T value) {
  // snprintf cuts the result at 511 bytes plus the terminator, so a longer pattern comes back
  // shortened.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

std::string Red(std::string_view markup) {
  return "<Font color=\"#FF0000\">" + std::string(markup) + "</Font>";
}

std::string LabelMoney(const char* caption, double value) {
  return std::string(caption) + "<FONT color=\"#FF0000\">" + FormatMoney(value) + " 元</FONT>";
}

std::string LabelCount(const char* caption, long long value, const char* unit) {
  return std::string(caption) + "<FONT color=\"#FF0000\">" + Int(value) + unit + "</FONT>";
}

std::string GuaranteeText(const TSingleProjectInfo& p) {
  return p.isbd == 1 ? FormatMoney(p.bdm) + " 元" : "未保底";
}

std::string NumberWithCopyLink(const TSingleProjectInfo& p) {
  // The anchor names the action only; the number comes from the record.
  return Esc(p.proid) + "  <a href=\"fz\">复制编号</A>";
}

std::string BetInformation(const TSingleProjectInfo& p) {
  return "投注倍数: <FONT color=\"#800000\">" + Int(p.bs) +
         " 倍</FONT>，投注金额: <FONT color=\"#800000\">" + FormatMoney(p.am) + " 元</FONT>";
}

std::string DrawnNumbers(const TSingleProjectInfo& p) {
  return p.oc.empty() ? "未开奖" : Esc(p.oc);
}

// The ticket row: nothing (or the caption for none), the numbers of a compound
// play, or the link that opens the ticket window.
std::string TicketRow(const TSingleProjectInfo& p, const char* none, const char* anchor) {
  // A ph of blanks only counts as no ticket and yields the caption passed as none.
  if (Trim(p.ph).empty()) return none;
  if (IsCompoundPlay(p.lotid, p.pid)) return Esc(p.ph);
  return std::string("<a href=\"") + anchor + "\">查看出票号</A>";
}

bool Cancelled(const TSingleProjectInfo& p) {
  return p.isrt == 1 || p.uisrt == 1;
}

// Bought and guaranteed shares in percent of all, for the cancel rule.
std::optional<long long> ProgressWithGuarantee(const TSingleProjectInfo& p) {
  // Refuses a project without shares, a share price that is not positive (NaN too) or a non-finite
  // guarantee. The range check on the next lines keeps the cast to long long defined. Example: bdm
  // 300, pm 2, hn 40, an 500 gives trunc(150) = 150 guaranteed shares, and (150 + 40) × 100 / 500
  // = 38.
  if (p.an <= 0 || !(p.pm > 0) || !std::isfinite(p.bdm)) return std::nullopt;
  const double guaranteed = std::trunc(p.bdm / p.pm);
  if (std::fabs(guaranteed) > kLargestAmount) return std::nullopt;
  return (static_cast<long long>(guaranteed) + p.hn) * 100 / p.an;
}

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

bool IsInitiator(const TSingleProjectInfo& p, std::string_view user) {
  return SameText(p.fname, user);
}

bool IsCompoundPlay(int lottery, int play) {
  if (lottery == kSuperLotto)
    return play == 1 || play == 98 || play == 100 || play == 135 || play == 143;
  return IsPlayOfLottery(lottery, play);
}

double ProjectShareMoney(const TSingleProjectInfo& p) {
  // The amount is cut to whole yuan before CalcShareMoney; amounts below 1, above the bound or not
  // finite give 0.
  if (p.an <= 0 || !std::isfinite(p.am) || p.am < 1 || p.am > kLargestAmount) return 0;
  return CalcShareMoney(static_cast<long long>(std::trunc(p.am)), p.an);
}

double SharesCost(long long shares, double shareMoney) {
  if (shares <= 0 || !(shareMoney > 0) || shareMoney > kLargestAmount) return 0;
  // li is the share price in tenths of a fen; adding 9 before dividing by 10 rounds up to whole
  // fen. Example: 0.333 yuan × 3 shares is 999 li, (999 + 9) / 10 = 100 fen, so 1.00 yuan.
  // __int128 holds the product of a large li and a large share count.
  const auto li = static_cast<__int128>(std::llround(shareMoney * 1000));
  const __int128 fen = (li * shares + 9) / 10;
  return static_cast<double>(fen) / 100;
}

int SalesProgress(int hn, int an) {
  if (an <= 0) return 0;
  // The product is taken in 64 bits so hn × 100 cannot overflow int; the division truncates, so 1
  // of 3 shares gives 33.
  return static_cast<int>(static_cast<long long>(hn) * 100 / an);
}

TCancelView CancelView(const TSingleProjectInfo& p, std::string_view user) {
  // A user who is not the initiator sees neither the button nor the notice.
  if (!IsInitiator(p, user)) return {};
  if (p.ar == 1 && !Cancelled(p)) {
    const std::optional<long long> progress = ProgressWithGuarantee(p);
    // Example: ap 50 and a progress of 38 offers the button. A progress that cannot be computed
    // falls through, leaving the notice alone for a project not yet cancelled.
    if (progress && *progress < p.ap) return {true, false};
  }
  return {false, !Cancelled(p)};
}

bool GuaranteeOffered(const TSingleProjectInfo& p, std::string_view user) {
  return IsInitiator(p, user) && p.isbd == 0 && p.ismy == 0 && p.isrt == 0 && p.uisrt == 0;
}

int GuaranteeMinimum(int an) {
  // Rounds up: an 12 gives (12 + 4) / 5 = 3; the sum is taken in 64 bits so an near INT_MAX does
  // not overflow.
  return an <= 0 ? 0 : static_cast<int>((static_cast<long long>(an) + 4) / 5);
}

TInputCheck<TGuaranteeField> CheckGuarantee(const TSingleProjectInfo& p, long long shares,
                                            double money) {
  using Check = TInputCheck<TGuaranteeField>;
  // The money check runs first, so a money that is not positive (or NaN) refuses before any share
  // rule.
  if (!(money > 0)) return Check::Refuse("保底份数不能为空.", TGuaranteeField::Shares);
  const long long least = GuaranteeMinimum(p.an);
  const long long left = static_cast<long long>(p.an) - p.hn;
  if (shares > left)
    return Check::Refuse("你要保底的份数不能大于该方案剩余的份数", TGuaranteeField::Shares);
  // Example: an 100, hn 90 leaves 10 while least is 20, so only exactly 10 shares pass. With hn
  // 10, 90 are left and at least 20 must be guaranteed. "%%" prints a percent sign.
  if (left <= least && shares < left)
    return Check::Refuse(
        Format("当剩余份数小于该方案的20%%(%lld份)，您的保底份数必须等于剩余份数！", least),
        TGuaranteeField::Shares);
  if (left > least && shares < least)
    return Check::Refuse(Format("您保底的份数至少为该方案的20%%，份数：%lld份！", least),
                         TGuaranteeField::Shares);
  return Check::Pass();
}

std::string ProjectStatusText(const TSingleProjectInfo& p) {
  // Cancellation is tested before ismy, so a full project that was cancelled reads as cancelled.
  if (Cancelled(p)) return "该方案已撤单!";
  if (p.ismy == 1) return "该方案已满员!";
  return "热卖中!";
}

std::string AwardText(const TSingleProjectInfo& p) {
  if (p.ispj != 1) return "等待开奖";
  std::string text;
  // zjqk holds "name:count" entries separated by ";". Entries without a colon or with a count of 0
  // or less (or unreadable, giving 0) are dropped. Example: "一等奖:0;二等奖:2" keeps only 二等奖 with 2 注.
  for (const std::string& entry : SplitToStrs(p.zjqk, ";")) {
    const size_t colon = entry.find(':');
    if (colon == std::string::npos) continue;
    const int count = StrToIntDef(std::string_view(entry).substr(colon + 1), 0);
    if (count <= 0) continue;
    text += Esc(entry.substr(0, colon)) + "<FONT color=\"#800000\">" + Int(count) + " 注</FONT>;";
  }
  if (text.empty()) return "未中奖";
  // With a positive after-tax prize the amount follows the last ";"; otherwise that trailing ";"
  // is removed, which is possible because text is not empty here.
  if (p.gm > 0)
    text += "税后奖金: <FONT color=\"#800000\">" + FormatMoney(p.gm) + " 元</FONT>";
  else
    text.pop_back();
  return text;
}

std::string TicketState(const TSingleProjectInfo& p) {
  // Order matters: a computed project reads 已算奖 even while issuc is 0.
  if (p.ispj == 1) return "已算奖";
  if (p.issuc == 0) return "出票中";
  if (!p.oc.empty()) return "已开奖， 等待算奖";
  return "已出票";
}

std::vector<std::string> SubscriptionDetailRows(const TSingleProjectInfo& p) {
  // Each entry fills one row of column 1 by position, so reordering moves values to other
  // captions; the amount uses FloatToStr while the share price uses FormatMoney.
  return {Esc(p.fname),
          Esc(p.ftime),
          Esc(p.lname),
          Esc(p.pname),
          Esc(p.exp),
          FloatToStr(p.am),
          Int(p.an),
          FormatMoney(p.pm),
          GuaranteeText(p),
          NumberWithCopyLink(p),
          ProjectStatusText(p),
          Esc(p.tl),
          Esc(p.ct),
          TicketRow(p, "暂未出票", "cph")};
}

std::vector<std::string> JointDetailRows(const TSingleProjectInfo& p) {
  // Unlike the subscription window, a missing ticket shows an empty cell and the ticket link's
  // anchor is "1".
  return {Esc(p.fname),    Esc(p.lname),          Esc(p.pname),      Esc(p.exp),
          DrawnNumbers(p), NumberWithCopyLink(p), BetInformation(p), Esc(p.tl),
          Esc(p.ct),       GuaranteeText(p),      AwardText(p),      TicketState(p),
          Esc(p.ftime),    TicketRow(p, "", "1")};
}

std::vector<std::string> BehalfDetailRows(const TSingleProjectInfo& p) {
  return {Esc(p.fname),    Esc(p.lname),          Esc(p.pname),         Esc(p.exp),
          DrawnNumbers(p), NumberWithCopyLink(p), BetInformation(p),    AwardText(p),
          TicketState(p),  Esc(p.ftime),          TicketRow(p, "", "1")};
}

TProjectLabels ProjectLabels(const TSingleProjectInfo& p) {
  TProjectLabels l;
  l.allMoney = LabelMoney("方案金额： ", p.am);
  l.shares = LabelCount("方案份数： ", p.an, " 份");
  l.perShare = LabelMoney("每份金额： ", p.pm);
  l.sold = LabelCount("已售份数： ", p.hn, " 份");
  l.progress = LabelCount("销售进度： ", SalesProgress(p.hn, p.an), "%");
  l.canBuy = LabelCount("可购份数： ", static_cast<long long>(p.an) - p.hn, " 份");
  l.guarantee = LabelMoney("保底： ", p.bdm);
  l.multiple = LabelCount("倍数： ", p.bs, " 倍");
  return l;
}

std::string SharesMoneyLabel(double money) {
  return "份　<FONT color=\"#FF0000\">" + FormatMoney(money) + " 元</FONT>";
}

std::vector<TSubscriptionRow> SubscriptionRows(const TMyBuyInfos& buys, std::string_view user) {
  std::vector<TSubscriptionRow> rows;
  for (size_t i = 0; i < buys.size(); ++i) {
    const TMyBuyInfo& b = buys[i];
    const std::string money = "￥" + FormatMoney(b.mym);
    // This is an exact byte comparison, not the case-insensitive one of IsInitiator.
    if (b.un != user) {
      rows.push_back({Esc(b.un), Int(b.myn) + "份", money, Esc(b.myt), ""});
      continue;
    }
    // The last row of the whole list gets no cancel link, even when it is the user's own.
    const bool last = i + 1 == buys.size();
    rows.push_back({Red(Esc(b.un)), Red(Int(b.myn) + " 份"), Red(money), Red(Esc(b.myt)),
                    last ? "" : "<A href=\"1\">撤单</A>"});
  }
  // An empty list still returns one blank row.
  if (rows.empty()) rows.push_back({});
  return rows;
}

TBetsView BetsView(const TSingleProjectInfo& p, std::string_view user, TBetsRule rule) {
  const bool compound = IsCompoundPlay(p.lotid, p.pid);
  // Compound plays skip the upload test, since their code is the bets themselves.
  if (p.isup != 1 && !compound) return {TBetsShow::NotUploaded, "未上传"};
  // A code containing ".txt" in any letter case is treated as a file address.
  const bool download = UpperCase(p.code).find(".TXT") != std::string::npos;
  // isshow 0 means the codes are public, in the purchase-on-behalf window too.
  const bool visible =
      p.fname == user || p.isshow == 0 || !p.oc.empty() || (rule == TBetsRule::Joint && compound);
  // Visibility is decided before the download case, so a hidden project's file address is never
  // returned.
  if (!visible) return {TBetsShow::Hidden, "未公开"};
  if (download) return {TBetsShow::Download, "下载地址: " + p.code};
  return {TBetsShow::Text, p.lotid == kPlayTagLottery ? FormatPlayTags(p.code) : p.code};
}

std::string BetsPageHtml(std::string_view text) {
  // Escaping comes first so any markup in the text shows as text. Then "$" and each line end
  // become <BR>: "a\r\nb$c" gives "a<BR>b<BR>c", while "\n\n" gives two breaks.
  const std::string escaped = XmlEscape(text, true);
  std::string body;
  body.reserve(escaped.size() + 64);
  for (size_t i = 0; i < escaped.size(); ++i) {
    const char c = escaped[i];
    if (c == '$') {
      body += "<BR>";
    } else if (IsLineEnd(c)) {
      // CR LF and LF CR are one break.
      if (i + 1 < escaped.size() && IsLineEnd(escaped[i + 1]) && escaped[i + 1] != c) ++i;
      body += "<BR>";
    } else {
      body += c;
    }
  }
  return "<html><head><meta charset=\"utf-8\"></head><body>" + body + "</body></html>";
}

std::vector<TTicketPiece> TicketPieces(std::string_view ph) {
  if (ph.empty()) return {};
  // The first character may take several bytes.
  size_t start = 1;
  while (start < ph.size() && (static_cast<unsigned char>(ph[start]) & 0xC0) == 0x80) ++start;
  std::vector<TTicketPiece> pieces;
  for (std::string& path : SplitToStrs(ph.substr(start), "|")) {
    const size_t slash = path.find_last_of("/\\");
    // The shown name is the text after the last "/" or "\", or the whole path when it has neither.
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    pieces.push_back({std::move(path), std::move(name)});
  }
  return pieces;
}

std::optional<std::string> TicketUrl(std::string_view mainHost, std::string_view piece) {
  std::string host(mainHost);
  while (!host.empty() && host.back() == '/') host.pop_back();
  if (host.empty() || piece.empty()) return std::nullopt;
  for (char c : piece) {
    const auto u = static_cast<unsigned char>(c);
    // A scheme or port (":"), user information ("@"), a path the browser reads
    // as "/" ("\"), or anything a URL cannot hold as it is.
    if (u <= 0x20 || u == 0x7F || c == ':' || c == '@' || c == '\\') return std::nullopt;
  }
  // A "//" anywhere is refused, which also rules out a piece starting with "//".
  if (piece.find("//") != std::string_view::npos) return std::nullopt;
  if (piece.front() != '/') {
    // "files.example.com/a.jpg": a first part with a dot and a path after it names a host.
    const size_t slash = piece.find('/');
    if (slash != std::string_view::npos &&
        piece.substr(0, slash).find('.') != std::string_view::npos)
      return std::nullopt;
    host += '/';
  }
  return host + std::string(piece);
}

}  // namespace zer
