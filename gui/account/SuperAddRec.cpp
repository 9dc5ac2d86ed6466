/*
 * Lists the chase plans of the searched lottery and day, filters them by the state box and pages
 * them under the grid. A search copies the lottery and day out of the boxes. Load asks the service
 * for that pair. The state filter and each page draw read only those copies and all_, so changing
 * the boxes without searching changes nothing shown. A plan link opens the plan's periods modally
 * and reloads the list when that window closes, and the chosen lottery's index goes to the window
 * settings on close.
 */
#include "gui/account/SuperAddRec.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "core/account/ChaseRules.h"
#include "core/account/RecordCells.h"
#include "core/account/RecordQueries.h"
#include "core/common/LocalDate.h"
#include "core/common/LotteryTables.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/RecordParts.h"
#include "gui/account/SuperAddDetail.h"
#include "gui/hall/PageSwap.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {}  // namespace

TfSuperAddRec::TfSuperAddRec(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("fSuperAddRec"));
  setWindowTitle(QStringLiteral("多期追号记录－澜星ZENLOT彩票代购客户端"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(940, 596);

  auto* lotteryCaption = new QLabel(QStringLiteral("彩种:"), this);
  lotteryCaption->setGeometry(10, 10, 40, 24);
  cb_LottName = Named(new QComboBox(this), "cb_LottName");
  cb_LottName->setGeometry(50, 10, 130, 24);
  cb_LottName->setMaxVisibleItems(40);
  dt_from = Named(new QDateEdit(this), "dt_from");
  dt_from->setGeometry(196, 10, 110, 24);
  dt_from->setCalendarPopup(true);
  dt_from->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  bt_search = Named(new QPushButton(QStringLiteral("搜索方案"), this), "bt_search");
  bt_search->setGeometry(320, 9, 80, 26);
  cb_Status = Named(new QComboBox(this), "cb_Status");
  cb_Status->setGeometry(420, 10, 90, 24);
  cb_Status->addItems({QStringLiteral("全部"), QStringLiteral("进行中"), QStringLiteral("已完成")});

  // The last two columns, lottery name and stop, get width 0, so they exist in the grid but are
  // not seen.
  adv_Rec = MakeRecordGrid(
      this, "adv_Rec",
      {QStringLiteral("追号编号"), QStringLiteral("玩法"), QStringLiteral("方案内容"),
       QStringLiteral("追号期数"), QStringLiteral("已追期数"), QStringLiteral("取消期数"),
       QStringLiteral("追号总额"), QStringLiteral("已追金额"), QStringLiteral("状态"),
       QStringLiteral("投注时间"), QStringLiteral("彩种"), QStringLiteral("stop")},
      {100, 90, 176, 60, 60, 60, 80, 80, 60, 140, 0, 0}, kChaseListPageRows);
  adv_Rec->setGeometry(10, 42, 920, RecordGridHeight(kChaseListPageRows));
  pan_bottom = Named(new QWidget(this), "pan_bottom");
  pan_bottom->setGeometry(10, 556, 920, 32);

  dt_from->setDate(ToQDate(Today()));

  connect(bt_search, &QPushButton::clicked, this, &TfSuperAddRec::bt_searchClick);
  // activated is emitted only on a user's pick, so setting the index in code does not refilter.
  connect(cb_Status, &QComboBox::activated, this, &TfSuperAddRec::cb_StatusSelect);
  connect(adv_Rec, &HtmlGrid::anchorClicked, this,
          [this](int, int, const QString& anchor) { adv_RecAnchorClick(anchor); });
}

TfSuperAddRec::~TfSuperAddRec() = default;

void TfSuperAddRec::SetLotteries(const std::vector<LotteryEntry>& lotteries) {
  cb_LottName->clear();
  for (const LotteryEntry& lottery : lotteries)
    if (CanChase(lottery.LotId))
      cb_LottName->addItem(QString::fromStdString(lottery.LotName), lottery.LotId);
  TWindowSettings settings;
  ReadWindowSettings(settings);
  // Clamped against the lotteries the box lists, not the whole list.
  cb_LottName->setCurrentIndex(StoredIndexOrFirst(settings.SuperAddIndex, cb_LottName->count()));
}

void TfSuperAddRec::bt_searchClick() {
  // An empty box, when no listed lottery can chase, leaves the last search and its list in place.
  if (cb_LottName->currentIndex() < 0) return;
  // The lottery and day are copied here so that Load, the filter and the page draws keep using the
  // searched pair after the boxes change.
  searchedLottery_ = cb_LottName->currentData().toInt();
  searchedDay_ = DateText(FromQDate(dt_from->date()));
  Load();
}

void TfSuperAddRec::Load() {
  TSuperAddRecs plans;
  TecProtocol client;
  Request(this, client, [&](TecProtocol& c) {
    return QueryChasePlans(c, searchedLottery_, searchedDay_, plans);
  });
  // all_ is replaced by whatever plans holds, whatever Request returns, and the state filter runs
  // again over it.
  all_ = std::move(plans);
  cb_StatusSelect();
}

void TfSuperAddRec::cb_StatusSelect() {
  // The state box's items map by index, in the order listed, onto TChaseFilter, and the filter
  // also takes the searched lottery.
  shown_ =
      FilterPlans(searchedLottery_, static_cast<TChaseFilter>(cb_Status->currentIndex()), all_);
  // The old pager is destroyed before the new one is built on the same panel. Assigning
  // make_unique's result alone would build the new pager while the old one still exists.
  pager_.reset();
  pager_ = std::make_unique<TPageSwap>(0, pan_bottom, kChaseListPageRows,
                                       static_cast<int>(shown_.size()), 6);
  // ShowPage is reached only through this callback, so it is set before GoToPage(0).
  pager_->OnPageChange = [this](TPageSwap& pager) { ShowPage(pager.PageIndex()); };
  pager_->GoToPage(0);
}

void TfSuperAddRec::ShowPage(int page) {
  // Row 0 holds the headers, so rows 1 to kChaseListPageRows are cleared, and a short last page
  // leaves the rest empty.
  adv_Rec->clearRows(1, kChaseListPageRows);
  const TPageRows shown = PageRows(shown_.size(), page, kChaseListPageRows);
  int row = 1;
  for (size_t i = shown.first; i < shown.end; ++i, ++row) {
    const auto cells = PlanCells(shown_[i], BaseLotteryId(searchedLottery_));
    // Columns 3 to 7, the period counts and money figures, are aligned right.
    SetRowCells(adv_Rec, row, {cells.begin(), cells.end()}, {3, 4, 5, 6, 7});
  }
}

void TfSuperAddRec::adv_RecAnchorClick(const QString& anchor) {
  const auto planId = ParsePlanLink(anchor.toStdString());
  if (!planId) return;
  QString lotteryName;
  // If no shown plan has this id, the name stays empty and the detail window captions with the
  // plan's own. With several matches, the last one wins.
  for (const TSuperAddRec& plan : shown_)
    if (plan.mpid == *planId) lotteryName = QString::fromStdString(plan.lotname);
  ShowSuperAddDetail(this, lotteryName, BaseLotteryId(searchedLottery_), *planId);
  // Reloads after the detail window closes so that periods or plans stopped there show their new
  // state.
  Load();
}

void TfSuperAddRec::reject() {
  // Escape and the close box do nothing while the window is input-locked.
  if (!IsInputLocked(this)) QDialog::reject();
}

void TfSuperAddRec::done(int result) {
  TWindowSettings settings;
  ReadWindowSettings(settings);
  // Stored unclamped. SetLotteries clamps it against the next list it is given.
  settings.SuperAddIndex = cb_LottName->currentIndex();
  WriteWindowSettings(settings);
  QDialog::done(result);
}

int ShowSuperAddRec(QWidget* owner, const std::vector<LotteryEntry>& lotteries) {
  TfSuperAddRec window(owner);
  window.SetLotteries(lotteries);
  return ShowModal(window);
}

}  // namespace zer
