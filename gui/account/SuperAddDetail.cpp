/*
 * Shows one chase plan of a lottery, with its details above and its periods in a paged grid below.
 * It offers commands to stop the whole plan or a single period. ShowPlan stores the lottery and
 * plan ids and calls Load, which queries the plan and its periods, fills the labels and code box,
 * and rebuilds the pager. Each page change refills the grid through ShowPage. A grid link either
 * opens a period's project window or stops that period, and every successful stop reloads
 * everything.
 */
#include "gui/account/SuperAddDetail.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/account/ChaseRules.h"
#include "core/account/RecordCells.h"
#include "core/account/RecordQueries.h"
#include "core/account/TradeRules.h"
#include "core/common/LocalDate.h"
#include "core/common/LotteryTables.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/RecordParts.h"
#include "gui/hall/PageSwap.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

// Appended to the lottery name to form the window title.
const QString kCaption = QStringLiteral("追号详情－澜星ZENLOT彩票代购客户端");

}  // namespace

TfSuperAddDetail::TfSuperAddDetail(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("fSuperAddDetail"));
  setWindowTitle(kCaption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(780, 688);

  gb_Info = Named(new QGroupBox(QStringLiteral("投注信息"), this), "gb_Info");
  gb_Info->setGeometry(10, 6, 760, 176);
  lb_Detail = Named(new HtmlLabel(gb_Info), "lb_Detail");
  lb_Detail->setGeometry(12, 22, 220, 112);
  lb_Detail2 = Named(new HtmlLabel(gb_Info), "lb_Detail2");
  lb_Detail2->setGeometry(240, 22, 200, 112);
  mm_touzhu = Named(new QPlainTextEdit(gb_Info), "mm_touzhu");
  mm_touzhu->setGeometry(450, 20, 298, 146);
  mm_touzhu->setReadOnly(true);
  bt_StopTask = Named(new QPushButton(QStringLiteral("终止任务"), gb_Info), "bt_StopTask");
  bt_StopTask->setGeometry(12, 138, 88, 28);
  bt_Close = Named(new QPushButton(QStringLiteral("退出"), gb_Info), "bt_Close");
  bt_Close->setGeometry(110, 138, 88, 28);

  // The grid holds exactly one page of periods, and RecordGridHeight sizes it to fit that many
  // rows.
  adv_Detail =
      MakeRecordGrid(this, "adv_Detail",
                     {QStringLiteral("期号"), QStringLiteral("倍数"), QStringLiteral("金额"),
                      QStringLiteral("是否开奖"), QStringLiteral("状态"),
                      QStringLiteral("终止追号"), QStringLiteral("奖金")},
                     {100, 60, 80, 170, 140, 110, 150}, kChasePeriodPageRows);
  adv_Detail->setGeometry(10, 190, 760, RecordGridHeight(kChasePeriodPageRows));
  pan_bottom = Named(new QWidget(this), "pan_bottom");
  pan_bottom->setGeometry(10, 650, 760, 32);

  connect(bt_StopTask, &QPushButton::clicked, this, &TfSuperAddDetail::bt_StopTaskClick);
  connect(bt_Close, &QPushButton::clicked, this, &TfSuperAddDetail::reject);
  // Only the anchor text is used; the row and column of the click are ignored.
  connect(adv_Detail, &HtmlGrid::anchorClicked, this,
          [this](int, int, const QString& anchor) { adv_DetailAnchorClick(anchor); });
}

TfSuperAddDetail::~TfSuperAddDetail() = default;

void TfSuperAddDetail::ShowPlan(const QString& lotteryName, int lottery, int planId) {
  lotteryName_ = lotteryName;
  lottery_ = lottery;
  planId_ = planId;
  // The draw and prize columns, 3 and 6, are shown only for lotteries that IsSpecialDrawLottery
  // accepts.
  const bool drawn = IsSpecialDrawLottery(lottery);
  adv_Detail->setColumnHidden(3, !drawn);
  adv_Detail->setColumnHidden(6, !drawn);
  ShowCaption();
  // lottery_ and planId_ must be set before this call, because Load reads them.
  Load();
}

void TfSuperAddDetail::ShowCaption() {
  // Falls back to the loaded plan's lotname, which is empty before the first load.
  const QString name =
      lotteryName_.isEmpty() ? QString::fromStdString(plan_.lotname) : lotteryName_;
  setWindowTitle(name + kCaption);
}

void TfSuperAddDetail::Load() {
  const std::string today = DateText(Today());
  TSuperAddRec plan;
  TSuperAddDetails periods;
  TecProtocol client;
  Request(this, client, [&](TecProtocol& c) {
    return QueryChasePlan(c, lottery_, planId_, today, plan, periods);
  });
  // A failed load shows no plan: never the figures of an earlier one.
  plan_ = std::move(plan);
  periods_ = std::move(periods);
  ShowCaption();
  // A plan counts as loaded when it has a nonzero mpid or at least one period; otherwise all three
  // text areas are cleared.
  const bool loaded = plan_.mpid != 0 || !periods_.empty();
  lb_Detail->setText(
      loaded ? QString::fromStdString(PlanDetailMarkup(plan_, UserInfo.UserName, lottery_))
             : QString());
  lb_Detail2->setText(loaded ? QString::fromStdString(PlanDetail2Markup(plan_)) : QString());
  mm_touzhu->setPlainText(loaded ? QString::fromStdString(PlanCodeText(plan_, lottery_))
                                 : QString());
  // The old pager is destroyed before a new one is built on the same panel, sized to the new
  // period count.
  pager_.reset();
  pager_ = std::make_unique<TPageSwap>(0, pan_bottom, kChasePeriodPageRows,
                                       static_cast<int>(periods_.size()), 6);
  // OnPageChange is set before GoToPage(0) so that the first page also goes through ShowPage.
  pager_->OnPageChange = [this](TPageSwap& pager) { ShowPage(pager.PageIndex()); };
  pager_->GoToPage(0);
}

void TfSuperAddDetail::ShowPage(int page) {
  // Every data row is cleared first, so a short last page leaves none of the previous page's rows.
  adv_Detail->clearRows(1, kChasePeriodPageRows);
  const bool viewable = ProjectWindowsOpenable();
  // PageRows gives the range of period indices on this page, from first up to but not including
  // end; grid rows count from 1, under the header.
  const TPageRows shown = PageRows(periods_.size(), page, kChasePeriodPageRows);
  int row = 1;
  for (size_t i = shown.first; i < shown.end; ++i, ++row) {
    const auto cells = PeriodCells(periods_[i], lottery_, viewable);
    // Columns 1, 2 and 6 (multiple, amount and prize) are right-aligned.
    SetRowCells(adv_Detail, row, {cells.begin(), cells.end()}, {1, 2, 6});
  }
}

void TfSuperAddDetail::bt_StopTaskClick() {
  if (!AskYesNo(this, QStringLiteral("您确定要终止整个追号记录吗?"))) return;
  // The whole plan is stopped with period 0, this plan's id and kind 0.
  Stop(0, planId_, 0);
}

void TfSuperAddDetail::adv_DetailAnchorClick(const QString& anchor) {
  const auto link = ParsePeriodLink(anchor.toStdString());
  // Anchors that do not parse are ignored.
  if (!link) return;
  if (const auto* view = std::get_if<TViewProject>(&*link)) {
    OpenProjectWindow(this, view->lottery, view->play, view->id,
                      [](const TSingleProjectInfo& p) { return ProjectWindowOf(p.ishm); });
    return;
  }
  if (!AskYesNo(this, QStringLiteral("您确定要终止该追号记录吗?"))) return;
  // Any other link stops only the period it names: that period's id, plan 0 and kind 1.
  Stop(std::get<TCancelPeriod>(*link).periodId, 0, 1);
}

void TfSuperAddDetail::Stop(int periodId, int planId, int kind) {
  TecProtocol client;
  std::string reply;
  if (!Request(this, client, [&](TecProtocol& c) {
        return c.StopChase(lottery_, 0, reply, periodId, planId, kind);
      }))
    return;
  // The reply is read, the message shown and the plan reloaded only after a successful request, so
  // the grid and totals then reflect the stop.
  client.ReadStopChaseReply(reply);
  ShowInfo(this, QStringLiteral("终止追号记录成功."));
  Load();
}

void TfSuperAddDetail::reject() {
  // Escape and bt_Close both end up here; the window does not close while IsInputLocked holds for
  // it.
  if (!IsInputLocked(this)) QDialog::reject();
}

int ShowSuperAddDetail(QWidget* owner, const QString& lotteryName, int lottery, int planId) {
  TfSuperAddDetail window(owner);
  // The plan is loaded before the modal loop starts.
  window.ShowPlan(lotteryName, lottery, planId);
  return ShowModal(window);
}

}  // namespace zer
