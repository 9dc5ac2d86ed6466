#pragma once
// What the subscription window and the project detail windows show of one
// project and which of its actions they offer: the detail rows, labels and
// subscription rows as markup (every service text escaped), the guarantee
// check, the cancel rule, the award text, the ticket state, the bets view and
// the addresses of the ticket files.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/InputCheck.h"
#include "core/protocol/ecDefine.h"

namespace zer {

// The initiator: the user name equals fname without regard to letter case.
bool IsInitiator(const TSingleProjectInfo& p, std::string_view user);

// Plays whose bets are the code itself (复式, 附加复式, 胆拖) rather than a file.
bool IsCompoundPlay(int lottery, int play);

// Money ---------------------------------------------------------------------

// Money per share as the service computed it when the project was created
// (CalcShareMoney of the whole-yuan amount and the shares); 0 for a project
// without shares or with an amount no service takes.
double ProjectShareMoney(const TSingleProjectInfo& p);
// What shares cost: shares × per-share money rounded up to whole fen, the way
// the service charges a share price with a third decimal.
double SharesCost(long long shares, double shareMoney);

// Share edits hold at most this many digits.
inline constexpr int kShareDigits = 9;

// Progress ------------------------------------------------------------------

// hn × 100 div an; 0 when an ≤ 0.
int SalesProgress(int hn, int an);

// The cancel button of the subscription window and its notice.
struct TCancelView {
  bool button = false;
  bool notice = false;
};
// The initiator may cancel while the project is open and bought plus
// guaranteed shares stay under ap percent (when ar = 1). A share count or a
// share price of 0 or below never offers the button.
TCancelView CancelView(const TSingleProjectInfo& p, std::string_view user);

// Guarantee controls: the initiator of an open project without a guarantee.
bool GuaranteeOffered(const TSingleProjectInfo& p, std::string_view user);

// Guarantee -----------------------------------------------------------------

// At least a fifth of the shares, rounded up.
int GuaranteeMinimum(int an);

enum class TGuaranteeField { None, Shares };
// The guarantee of shares (costing money) for the project.
TInputCheck<TGuaranteeField> CheckGuarantee(const TSingleProjectInfo& p, long long shares,
                                            double money);

// Texts ---------------------------------------------------------------------

// "该方案已撤单!", "该方案已满员!" or "热卖中!".
std::string ProjectStatusText(const TSingleProjectInfo& p);
// The prizes of a drawn project ("等待开奖", "未中奖", or the prize names with
// their counts and the after-tax prize), as markup.
std::string AwardText(const TSingleProjectInfo& p);
// "已算奖", "出票中", "已开奖， 等待算奖" or "已出票".
std::string TicketState(const TSingleProjectInfo& p);

// Markup of the windows -----------------------------------------------------

// Column 1 of the detail grid of each window, one entry a row.
std::vector<std::string> SubscriptionDetailRows(const TSingleProjectInfo& p);
std::vector<std::string> JointDetailRows(const TSingleProjectInfo& p);
std::vector<std::string> BehalfDetailRows(const TSingleProjectInfo& p);

// The labels of the sales figures (lb_AllMoney ... lb_Mul).
struct TProjectLabels {
  std::string allMoney, shares, perShare, sold, progress, canBuy, guarantee, multiple;
};
TProjectLabels ProjectLabels(const TSingleProjectInfo& p);

// "份 <FONT ...>%.2f 元</FONT>" after a share edit.
std::string SharesMoneyLabel(double money);

// One row of the subscription grid: user, shares, amount, time, cancel link.
using TSubscriptionRow = std::array<std::string, 5>;
// The user's own subscriptions in red with a cancel link in column 4, except
// in the last row of the list.
std::vector<TSubscriptionRow> SubscriptionRows(const TMyBuyInfos& buys, std::string_view user);

// Bets ----------------------------------------------------------------------

enum class TBetsShow { NotUploaded, Hidden, Text, Download };
struct TBetsView {
  TBetsShow show = TBetsShow::NotUploaded;
  std::string text;  // the text of the page (not for a download)
};
// Whose rule decides who sees secret bets: the subscription and joint-purchase
// windows show compound plays to everybody; the purchase-on-behalf window
// does not.
enum class TBetsRule { Joint, Behalf };
TBetsView BetsView(const TSingleProjectInfo& p, std::string_view user, TBetsRule rule);
// A page that shows text as text: markup escaped, "$" and line ends as breaks.
std::string BetsPageHtml(std::string_view text);

// Ticket files --------------------------------------------------------------

struct TTicketPiece {
  std::string path;      // as the service names it
  std::string fileName;  // what the grid shows
};
// ph without its first character, split at "|".
std::vector<TTicketPiece> TicketPieces(std::string_view ph);
// The address of a ticket file on the main host; nothing for a piece that
// names a scheme, another host, user information or anything but a path.
std::optional<std::string> TicketUrl(std::string_view mainHost, std::string_view piece);

}  // namespace zer
