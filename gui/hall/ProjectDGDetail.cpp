/*
 * Shows a project bought on someone's behalf in a fixed-size dialog with two tabs: the detail
 * grid, filled from BehalfDetailRows, and the bets tab. ShowBehalfDetail fetches the project first
 * and opens the window only when the fetch worked. Unlike the joint windows, this one keeps no
 * buys and has no change event.
 */
#include "gui/hall/ProjectDGDetail.h"

#include <QGroupBox>
#include <QTabWidget>

#include "core/hall/ProjectRules.h"
#include "gui/hall/BetsTab.h"
#include "gui/hall/ProjectView.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/Openers.h"

namespace zer {
namespace {

// One caption per row of the detail grid, in display order.
const std::vector<const char*> kCaptions = {
    "投注用户", "彩        种", "玩        法", "期        号", "开奖号码",  "方案编号",
    "投注信息", "中奖情况",     "方案状态",     "投注时间",     "出  票  号"};

}  // namespace

TfProjectDGDetail::TfProjectDGDetail(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("fProjectDGDetail"));
  setWindowTitle(QStringLiteral("投注方案－澜星ZENLOT彩票代购客户端"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(580, 383);
  gb_Detail = Named(new QGroupBox(QStringLiteral("投注方案信息"), this), "gb_Detail");
  gb_Detail->setGeometry(4, 2, 572, 377);
  pc_Detail = Named(new QTabWidget(gb_Detail), "pc_Detail");
  pc_Detail->setGeometry(6, 18, 560, 353);
  auto* info = new QWidget;
  adv_Detail = NewDetailGrid(info, "adv_Detail", kCaptions, 84, 450);
  adv_Detail->setGeometry(2, 2, 550, 318);
  pc_Detail->addTab(info, QStringLiteral("方案信息"));
  pnl_IE = new TBetsTab(TBetsRule::Behalf, TMatchFrame::Award);
  pc_Detail->addTab(pnl_IE, QStringLiteral("投注内容"));
  // The window opens on the bets tab rather than on the project information.
  pc_Detail->setCurrentIndex(1);
  connect(adv_Detail, &HtmlGrid::anchorClicked, this, &TfProjectDGDetail::adv_DetailAnchorClick);
}

void TfProjectDGDetail::InitDGDetail(const TSingleProjectInfo& project) {
  project_ = project;
  FillDetailGrid(adv_Detail, BehalfDetailRows(project_));
  pnl_IE->ShowProject(project_);
}

void TfProjectDGDetail::adv_DetailAnchorClick(int, int, const QString& anchor) {
  // Here the ticket anchor is the fixed "1", where a joint window takes it from its layout.
  DetailAnchorClicked(this, project_, anchor, QStringLiteral("1"));
}

int ShowBehalfDetail(QWidget* owner, const TOpenArgs& args) {
  TSingleProjectInfo project;
  TMyBuyInfos buys;
  // Returns -1 without opening the window when the fetch failed, and 1 after the window closed,
  // whatever its result.
  if (!FetchProject(owner, args.lottery, args.play, args.id, project, buys)) return -1;
  TfProjectDGDetail form(owner);
  // The buys fetched with the project are not shown in this window.
  form.InitDGDetail(project);
  ShowModal(form);
  return 1;
}

}  // namespace zer
