/*
 * Helpers shared by the joint-purchase windows: fetching a project with its buys, the two-column
 * detail grid and five-column subscription grid, mapping a click to a subscription, a money
 * request with its three outcomes, the bets view and the detail-grid links. Each network call uses
 * a fresh TecProtocol through Request or StartRequest, so no client state carries between calls.
 * The New functions build a grid once and the Fill functions refill it on each reload.
 */
#include "gui/hall/ProjectView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QUrl>
#include <QWebEngineSettings>
#include <memory>

#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/protocol/UserInfo.h"
#include "core/protocol/ecProtocol.h"
#include "gui/hall/PhFrm.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/WebView.h"

namespace zer {
namespace {

// Minimum and default row height of the detail grid; resizeRowsToContents may grow a row, but the
// minimum section size keeps it from dropping below this.
constexpr int kRowHeight = 26;
const QColor kCaptionColor(0xEE, 0xF3, 0xFA);
// The page of a project's bets file, signed for the user.
constexpr int kProjectPageKind = 5;

// Service text is read as UTF-8 and passed on as markup, unescaped.
QString Markup(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

bool FetchProject(QWidget* window, int lottery, int play, int id, TSingleProjectInfo& project,
                  TMyBuyInfos& buys) {
  TecProtocol client;
  std::string reply;
  TSingleProjectInfo fetched;
  TMyBuyInfos fetchedBuys;
  // The fetch counts only if both the request and the reply parse succeed. Results go to locals
  // first, so on any failure the caller's project and buys are left as they were.
  if (!Request(window, client, [&](TecProtocol& c) {
        return c.GetProjectDetail(lottery, play, reply, id) &&
               c.ReadProjectDetailReply(reply, fetched, fetchedBuys);
      }))
    return false;
  project = std::move(fetched);
  buys = std::move(fetchedBuys);
  return true;
}

HtmlGrid* NewDetailGrid(QWidget* parent, const char* name, const std::vector<const char*>& captions,
                        int captionWidth, int valueWidth) {
  auto* grid = Named(new HtmlGrid(parent), name);
  grid->setColumnCount(2);
  // One row per caption; the row count also fixes how many values FillDetailGrid will place.
  grid->setRowCount(static_cast<int>(captions.size()));
  grid->setColumnWidth(0, captionWidth);
  grid->setColumnWidth(1, valueWidth);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->verticalHeader()->setMinimumSectionSize(kRowHeight);
  for (int row = 0; row < grid->rowCount(); ++row) {
    grid->setCells(0, row, QString::fromUtf8(captions[static_cast<size_t>(row)]));
    grid->setCellColor(0, row, kCaptionColor);
    grid->setRowHeight(row, kRowHeight);
  }
  return grid;
}

void FillDetailGrid(HtmlGrid* grid, const std::vector<std::string>& values) {
  for (int row = 0; row < grid->rowCount(); ++row)
    grid->setCells(1, row,
                   row < static_cast<int>(values.size()) ? Markup(values[static_cast<size_t>(row)])
                                                         : QString());
  grid->resizeRowsToContents();
}

HtmlGrid* NewSubscriptionGrid(QWidget* parent, const std::vector<int>& widths) {
  static const char* const kHeaders[] = {"用户名", "认购份数", "认购金额", "认购时间", "撒消方案"};
  auto* grid = Named(new HtmlGrid(parent), "adv_YouRec");
  grid->setColumnCount(5);
  // A fixed header row plus one empty body row until the first fill.
  grid->setRowCount(2);
  grid->setFixedRows(1);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  // The columns keep their widths; the last one's link shows in what is left.
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // widths must hold at least five entries, one per column.
  for (int col = 0; col < 5; ++col) {
    grid->setColumnWidth(col, widths[static_cast<size_t>(col)]);
    grid->setCells(col, 0, QString::fromUtf8(kHeaders[col]));
    grid->setCellAlignment(col, 0, Qt::AlignCenter);
  }
  return grid;
}

void FillSubscriptionGrid(HtmlGrid* grid, const std::vector<TSubscriptionRow>& rows) {
  // Body rows are cleared before resizing, so a shorter list leaves no old cells behind; an empty
  // list leaves only the header.
  grid->clearRows(1, grid->rowCount() - 1);
  grid->setRowCount(1 + static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (int col = 0; col < 5; ++col) {
      const int row = static_cast<int>(r) + 1;
      grid->setCells(col, row, Markup(rows[r][static_cast<size_t>(col)]));
      grid->setCellAlignment(col, row, Qt::AlignCenter);
    }
}

const TMyBuyInfo* ClickedSubscription(const HtmlGrid* grid, const TMyBuyInfos& buys, int col,
                                      int row) {
  // Only a non-empty cell of column 4 below the header is a cancel link. Grid row r maps to buys[r
  // - 1], so the grid must have been filled in the order of buys; a row past the end yields null.
  if (col != 4 || row <= 0 || grid->cells(col, row).isEmpty()) return nullptr;
  const auto index = static_cast<size_t>(row - 1);
  return index < buys.size() ? &buys[index] : nullptr;
}

TBalanceOutcome SendBalanceRequest(QWidget* window, const TBalanceSend& send) {
  TecProtocol client;
  std::string reply;
  if (!Request(window, client, [&](TecProtocol& c) { return send(c, reply); }))
    return TBalanceOutcome::Failed;
  // Failed means the request failed and its error was already shown; Unread means it went through
  // but the balance reply did not read, and the caller reports it.
  return client.ReadBalanceReply(reply) ? TBalanceOutcome::Done : TBalanceOutcome::Unread;
}

void ShowBets(WebView* view, const TSingleProjectInfo& project, TBetsRule rule) {
  // The bets are the author's text: shown, never run, on the service's page too.
  view->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  const TBetsView bets = BetsView(project, UserInfo.UserName, rule);
  // Any display other than Download renders the bets text into a local page with an about:blank
  // base, and no request is made.
  if (bets.show != TBetsShow::Download) {
    view->setHtml(Markup(BetsPageHtml(bets.text)), QUrl(QStringLiteral("about:blank")));
    return;
  }
  // The view is blanked first, so an earlier project's bets do not show while the address is
  // fetched.
  view->setHtml(QString(), QUrl(QStringLiteral("about:blank")));
  auto client = std::make_shared<TecProtocol>();
  auto url = std::make_shared<std::string>();
  // The background request and its completion get their own copy of the project and a shared url,
  // rather than referring to the caller's data.
  const TSingleProjectInfo p = project;
  StartRequest(
      view, client,
      [p, url](TecProtocol& c) {
        std::string reply;
        return c.GetWebUrl(kProjectPageKind, p.lotid, reply, std::string(), std::string(), p.id,
                           p.pid) &&
               c.ReadWebUrlReply(reply, *url);
      },
      [view, p, url](bool ok) {
        const ServiceSettings* settings = CurrentSettings();
        if (!ok || url->empty() || settings == nullptr) return;  // the tab stays empty
        // The address is the fetched url plus a member query signed with the service's salt and
        // naming the lottery, play and project ids.
        const std::string query = MemberPageQuery(kProjectPage, UserInfo, settings->webSalt,
                                                  {{"lotid", std::to_string(p.lotid)},
                                                   {"pid", std::to_string(p.pid)},
                                                   {"id", std::to_string(p.id)}});
        view->loadAddress(QString::fromStdString(*url + "?" + query));
      });
}

void DetailAnchorClicked(QWidget* window, const TSingleProjectInfo& project, const QString& anchor,
                         const QString& ticketAnchor) {
  // The ticket anchor is tested first, so it wins even if a layout sets it to fz; any other anchor
  // does nothing.
  if (anchor == ticketAnchor)
    ShowTickets(window, project);
  else if (anchor == QLatin1String("fz"))
    QGuiApplication::clipboard()->setText(QString::fromStdString(project.proid));
}

QString Money(double value) {
  return QString::fromStdString(FormatMoney(value));
}

}  // namespace zer
