#pragma once
// What the subscription window and the project detail windows share: fetching
// the project, the two-column detail grid, the subscription grid, the bets
// page, the money-moving requests and the project number on the clipboard.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/hall/ProjectRules.h"
#include "core/protocol/ecDefine.h"
#include "gui/widgets/Requests.h"

class QWidget;

namespace zer {

class HtmlGrid;
class WebView;

// GetProjectDetail and its reader while window waits; on failure the client's
// error text is shown and false returned.
bool FetchProject(QWidget* window, int lottery, int play, int id, TSingleProjectInfo& project,
                  TMyBuyInfos& buys);

// A grid of row captions (column 0) and values (column 1).
HtmlGrid* NewDetailGrid(QWidget* parent, const char* name, const std::vector<const char*>& captions,
                        int captionWidth, int valueWidth);
void FillDetailGrid(HtmlGrid* grid, const std::vector<std::string>& values);

// The subscription grid: a header row and columns of the given widths.
HtmlGrid* NewSubscriptionGrid(QWidget* parent, const std::vector<int>& widths);
void FillSubscriptionGrid(HtmlGrid* grid, const std::vector<TSubscriptionRow>& rows);
// The subscription a click on the grid cancels, or nothing (not a link of column 4).
const TMyBuyInfo* ClickedSubscription(const HtmlGrid* grid, const TMyBuyInfos& buys, int col,
                                      int row);

// A request that moves money: sent while window waits, its balance reply read
// on this thread (UserInfo takes the new balances). A failed request has had
// its error shown; an unread reply shows nothing yet.
enum class TBalanceOutcome { Failed, Unread, Done };
using TBalanceSend = std::function<bool(TecProtocol& client, std::string& reply)>;
TBalanceOutcome SendBalanceRequest(QWidget* window, const TBalanceSend& send);

// The bets of a project in the browser of a bets tab: a page that shows the
// text as text with no script running, or the service's page of a file.
void ShowBets(WebView* view, const TSingleProjectInfo& project, TBetsRule rule);

// The detail grid's links: the ticket window for the ticket anchor, the
// project number on the clipboard for the copy link.
void DetailAnchorClicked(QWidget* window, const TSingleProjectInfo& project, const QString& anchor,
                         const QString& ticketAnchor);

// Money with two decimals, whatever the locale.
QString Money(double value);

}  // namespace zer
