/*
 * Shows the user's purchases for one lottery on two tabs, unsettled and settled, each holding its
 * grid, pager, kept rows and totals in a TTradePage. LotterySelected keeps both lottery boxes on
 * the same index, and Query always reads the unsettled tab's box; the settled tab also takes a day
 * range. Query fetches and totals the rows, then builds a pager whose page changes call ShowPage,
 * which fills one page and adds a page-total and an overall-total row. Project links open a
 * project window, the chase buttons open the chase records, and export writes a tab's kept rows as
 * CSV.
 */
#include "gui/account/TradeSearch.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "core/account/RecordCells.h"
#include "core/account/RecordCsv.h"
#include "core/account/RecordQueries.h"
#include "core/common/LotteryTables.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/RecordParts.h"
#include "gui/account/SuperAddRec.h"
#include "gui/hall/PageSwap.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

const QString kChaseNote = QStringLiteral(
    "(说明:多期追号在我的投注里只显示该方案当<BR>前期的投注信息，在追号记录里可查看详情）");
// The totals label is merged over columns 0 to 4, so the figures start at column 5, the
// plan-amount column.
constexpr int kTotalsLabelColumns = 5;
// 18 rows of a page and its two totals rows.
constexpr int kGridRows = kTradePageRows + 2;

// Settled pages get 11 columns, with state, plan prize and the user's prize in place of progress;
// unsettled pages get 9. BuildPage's width lists match these counts, and the column indexes used
// in ShowPage depend on this order.
QStringList Headers(bool settled) {
  QStringList headers = {QStringLiteral("方案编号"), QStringLiteral("彩种"),
                         QStringLiteral("玩法"),     QStringLiteral("期号"),
                         QStringLiteral("发起人"),   QStringLiteral("方案金额"),
                         QStringLiteral("认购金额")};
  if (settled)
    headers << QStringLiteral("状态") << QStringLiteral("方案奖金") << QStringLiteral("您的奖金");
  else
    headers << QStringLiteral("进度");
  return headers << QStringLiteral("认购时间");
}

// The three helpers place a tab's top-row controls at a fixed y, so only x varies per control.
QComboBox* LotteryBox(QWidget* tab, const char* name, int x) {
  auto* box = Named(new QComboBox(tab), name);
  box->setGeometry(x, 8, 120, 24);
  box->setMaxVisibleItems(40);
  return box;
}

QPushButton* Button(QWidget* tab, const QString& text, const char* name, int x) {
  auto* button = Named(new QPushButton(text, tab), name);
  button->setGeometry(x, 7, 76, 26);
  return button;
}

HtmlLabel* ChaseNote(QWidget* tab, const char* name, int x) {
  auto* note = Named(new HtmlLabel(tab), name);
  note->setGeometry(x, 4, 300, 32);
  note->setText(kChaseNote);
  return note;
}

}  // namespace

TfTradeSearch::TfTradeSearch(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("fTradeSearch"));
  setWindowTitle(QStringLiteral("我的投注记录－澜星ZENLOT彩票代购客户端"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(1000, 640);
  // settled must be set before BuildPage, which picks the grid's name, headers and widths from it.
  wj_.settled = false;
  yj_.settled = true;

  pg_Search = Named(new QTabWidget(this), "pg_Search");
  pg_Search->setGeometry(6, 6, 988, 628);

  // Made without a parent; addTab reparents it into the tab widget.
  ts_wj = Named(new QWidget, "ts_wj");
  pg_Search->addTab(ts_wj, QStringLiteral("未结投注"));
  auto* wjCaption = new QLabel(QStringLiteral("彩种:"), ts_wj);
  wjCaption->setGeometry(8, 8, 40, 24);
  cb_wjLott = LotteryBox(ts_wj, "cb_wjLott", 48);
  bt_wjView = Button(ts_wj, QStringLiteral("查看"), "bt_wjView", 178);
  bt_superAdd = Button(ts_wj, QStringLiteral("追号记录"), "bt_superAdd", 262);
  lb_superadd = ChaseNote(ts_wj, "lb_superadd", 346);
  bt_wjExport = Button(ts_wj, QStringLiteral("导出"), "bt_wjExport", 896);
  BuildPage(wj_, ts_wj);

  ts_yj = Named(new QWidget, "ts_yj");
  pg_Search->addTab(ts_yj, QStringLiteral("已结投注"));
  lb_LottName = Named(new QLabel(QStringLiteral("彩种:"), ts_yj), "lb_LottName");
  lb_LottName->setGeometry(8, 8, 40, 24);
  cb_yjLott = LotteryBox(ts_yj, "cb_yjLott", 48);
  cb_selectDay = Named(new QComboBox(ts_yj), "cb_selectDay");
  cb_selectDay->setGeometry(174, 8, 100, 24);
  cb_selectDay->addItems({QStringLiteral("--七    天--"), QStringLiteral("--十五天--"),
                          QStringLiteral("--一个月--"), QStringLiteral("--三个月--")});
  bt_yjView = Button(ts_yj, QStringLiteral("查看"), "bt_yjView", 282);
  bt_superAdd2 = Button(ts_yj, QStringLiteral("追号记录"), "bt_superAdd2", 366);
  lb_superadd2 = ChaseNote(ts_yj, "lb_superadd2", 450);
  bt_yjExport = Button(ts_yj, QStringLiteral("导出"), "bt_yjExport", 896);
  BuildPage(yj_, ts_yj);

  // The settled tab is shown first, though SetLotteries queries only the unsettled one.
  pg_Search->setCurrentWidget(ts_yj);

  // Both boxes go to LotterySelected, which sets them both, so a pick on either tab changes the
  // lottery of both.
  connect(cb_wjLott, &QComboBox::activated, this, &TfTradeSearch::LotterySelected);
  connect(cb_yjLott, &QComboBox::activated, this, &TfTradeSearch::LotterySelected);
  connect(bt_wjView, &QPushButton::clicked, this, [this] { Query(wj_); });
  connect(bt_yjView, &QPushButton::clicked, this, [this] { Query(yj_); });
  // Both chase buttons open the same records window over the full lottery list.
  connect(bt_superAdd, &QPushButton::clicked, this, &TfTradeSearch::bt_superAddClick);
  connect(bt_superAdd2, &QPushButton::clicked, this, &TfTradeSearch::bt_superAddClick);
  connect(bt_wjExport, &QPushButton::clicked, this, [this] { ExportClick(wj_); });
  connect(bt_yjExport, &QPushButton::clicked, this, [this] { ExportClick(yj_); });
}

TfTradeSearch::~TfTradeSearch() = default;

void TfTradeSearch::BuildPage(TTradePage& page, QWidget* tab) {
  page.grid = page.settled
                  ? MakeRecordGrid(tab, "adv_YJ", Headers(true),
                                   {106, 60, 96, 66, 80, 84, 84, 56, 90, 90, 150}, kGridRows)
                  : MakeRecordGrid(tab, "adv_WJ", Headers(false),
                                   {106, 70, 110, 80, 100, 100, 100, 70, 150}, kGridRows);
  page.grid->setGeometry(4, 40, 974, RecordGridHeight(kGridRows));
  page.panel = Named(new QWidget(tab), page.settled ? "pan_yjbottom" : "pan_wjbottom");
  page.panel->setGeometry(4, 550, 974, 36);
  connect(page.grid, &HtmlGrid::anchorClicked, this,
          [this](int, int, const QString& anchor) { AnchorClicked(anchor); });
}

void TfTradeSearch::SetLotteries(const std::vector<LotteryEntry>& lotteries) {
  // Kept for the chase records window, which gets the whole list and keeps only the lotteries that
  // can chase.
  lotteries_ = lotteries;
  cb_wjLott->clear();
  cb_yjLott->clear();
  for (const LotteryEntry& lottery : lotteries_) {
    cb_wjLott->addItem(QString::fromStdString(lottery.LotName), lottery.LotId);
    cb_yjLott->addItem(QString::fromStdString(lottery.LotName), lottery.LotId);
  }
  TWindowSettings settings;
  ReadWindowSettings(settings);
  // The stored index is clamped against this list's count.
  LotterySelected(StoredIndexOrFirst(settings.MyBuyIndex, cb_wjLott->count()));
  // Only the unsettled tab is fetched now; the settled one waits for its view button.
  Query(wj_);
}

void TfTradeSearch::LotterySelected(int index) {
  cb_wjLott->setCurrentIndex(index);
  cb_yjLott->setCurrentIndex(index);
  // The chase buttons and notes show only for a lottery that can chase. No selection, index -1,
  // hides them.
  const bool chase = index >= 0 && CanChase(cb_wjLott->itemData(index).toInt());
  for (QWidget* w :
       std::initializer_list<QWidget*>{bt_superAdd, bt_superAdd2, lb_superadd, lb_superadd2})
    w->setVisible(chase);
}

void TfTradeSearch::Query(TTradePage& page) {
  // The old pager goes first, before the panel gets a new one. Rows and totals are emptied so that
  // having no lottery leaves an empty tab.
  page.pager.reset();
  page.rows.clear();
  page.totals = TTradeTotals();
  if (cb_wjLott->currentIndex() >= 0) {
    const int lottery = cb_wjLott->currentData().toInt();
    // Unsettled queries pass 0 days; settled ones map the range box's index through
    // SettledDayCount.
    const int days = page.settled ? SettledDayCount(cb_selectDay->currentIndex()) : 0;
    const bool settled = page.settled;
    TSearchBuyRecords rows;
    TecProtocol client;
    Request(this, client,
            [&](TecProtocol& c) { return QueryMyTrades(c, lottery, 0, settled, days, rows); });
    // Rows are taken whatever Request returns. The overall totals are summed once here, not per
    // page.
    page.rows = std::move(rows);
    page.totals = SumTrades(page.rows);
  }
  // A pager is built even for zero rows so that its first page draw clears the grid through
  // ShowPage.
  page.pager = std::make_unique<TPageSwap>(0, page.panel, kTradePageRows,
                                           static_cast<int>(page.rows.size()), 8);
  // The callback keeps a reference to wj_ or yj_, which live as long as the dialog and own this
  // pager.
  page.pager->OnPageChange = [this, &page](TPageSwap& pager) { ShowPage(page, pager.PageIndex()); };
  page.pager->GoToPage(0);
}

void TfTradeSearch::ShowPage(TTradePage& page, int pageIndex) {
  HtmlGrid* grid = page.grid;
  // Totals rows merged on an earlier page may sit at other rows, so every merge is undone before
  // all rows below the header are cleared.
  grid->unmergeAll();
  grid->clearRows(1, grid->rowCount() - 1);
  // No rows means no totals rows either.
  if (page.rows.empty()) return;
  const TPageRows shown = PageRows(page.rows.size(), pageIndex, kTradePageRows);
  // Project numbers become links only when project windows can be opened; AnchorClicked handles
  // those links.
  const bool linked = ProjectWindowsOpenable();
  int row = 1;
  for (size_t i = shown.first; i < shown.end; ++i, ++row) {
    if (page.settled)
      SetRowCells(grid, row, TradeCells(page.rows[i], true, linked), {0, 5, 6, 8, 9});
    else
      SetRowCells(grid, row, TradeCells(page.rows[i], false, linked), {0, 5, 6, 7});
  }
  // Page totals cover only this page's slice of the kept rows, from first up to end.
  const TTradeTotals pageTotals =
      SumTrades(std::span(page.rows).subspan(shown.first, shown.end - shown.first));
  // Each totals row merges its label over the first five columns and writes TotalsCells' figures
  // in order into columns 5, 6 and 9, right-aligned.
  const auto totalsRow = [&](int at, const char* label, const TTradeTotals& totals) {
    grid->mergeCells(0, at, kTotalsLabelColumns, 1);
    grid->setCells(0, at, QString::fromUtf8(label));
    const std::vector<std::string> cells = TotalsCells(totals, page.settled);
    const int columns[] = {5, 6, 9};
    for (size_t k = 0; k < cells.size(); ++k) {
      grid->setCells(columns[k], at, QString::fromStdString(cells[k]));
      grid->setCellAlignment(columns[k], at, Qt::AlignRight);
    }
  };
  // row now sits just after the last record. A page of 4 records fills rows 1 to 4, so the page
  // totals go to row 5 and the overall totals to row 6.
  totalsRow(row, kPageTotalText, pageTotals);
  totalsRow(row + 1, kOverallTotalText, page.totals);
}

void TfTradeSearch::AnchorClicked(const QString& anchor) {
  const auto link = ParseProjectLink(anchor.toStdString());
  if (!link) return;
  // Which window opens is decided from the project's own info, its ishm, lotid and pid, once
  // OpenProjectWindow has it.
  OpenProjectWindow(this, link->lottery, link->play, link->id, [](const TSingleProjectInfo& p) {
    return TradeProjectWindow(p.ishm, p.lotid, p.pid);
  });
}

void TfTradeSearch::bt_superAddClick() {
  ShowSuperAddRec(this, lotteries_);
}

void TfTradeSearch::ExportClick(const TTradePage& page) {
  const QString name = page.settled ? QStringLiteral("我的投注_已结投注.csv")
                                    : QStringLiteral("我的投注_未结投注.csv");
  // The file name depends on the tab. All kept rows are exported, not just the shown page, and
  // their count goes along.
  ExportCsvFile(this, name, TradesCsv(page.rows, page.settled), page.rows.size());
}

void TfTradeSearch::reject() {
  if (!IsInputLocked(this)) QDialog::reject();
}

void TfTradeSearch::done(int result) {
  TWindowSettings settings;
  ReadWindowSettings(settings);
  // The two boxes share one index, so storing the unsettled box's index covers both.
  settings.MyBuyIndex = cb_wjLott->currentIndex();
  WriteWindowSettings(settings);
  QDialog::done(result);
}

int ShowTradeSearch(QWidget* owner, const std::vector<LotteryEntry>& lotteries) {
  TfTradeSearch window(owner);
  window.SetLotteries(lotteries);
  return ShowModal(window);
}

}  // namespace zer
