#include "gui/hall/ProjectHMDetail.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

#include "core/hall/ProjectRules.h"
#include "core/protocol/UserInfo.h"
#include "core/protocol/ecProtocol.h"
#include "gui/hall/BetsTab.h"
#include "gui/hall/ProjectView.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/Openers.h"

namespace zer {
namespace {

const std::vector<const char*> kCaptions = {
    "投注用户", "彩        种", "玩        法", "期        号", "开奖号码",
    "方案编号", "投注信息",     "方案标题",     "方案描述",     "保底金额",
    "中奖情况", "方案状态",     "投注时间",     "出  票  号"};

QString Markup(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

TFProjectHMDetail::TFProjectHMDetail(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FProjectHMDetail"));
  setWindowTitle(QStringLiteral("投注方案－澜星ZENLOT彩票代购客户端"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(668, 439);

  gb_Detail = Named(new QGroupBox(QStringLiteral("投注方案信息"), this), "gb_Detail");
  gb_Detail->setGeometry(4, 2, 500, 433);
  pc_Detail = Named(new QTabWidget(gb_Detail), "pc_Detail");
  pc_Detail->setGeometry(6, 18, 488, 409);
  auto* info = new QWidget;
  adv_Detail = NewDetailGrid(info, "adv_Detail", kCaptions, 84, 378);
  adv_Detail->setGeometry(2, 2, 478, 374);
  pc_Detail->addTab(info, QStringLiteral("方案信息"));
  pnl_IE = new TBetsTab(TBetsRule::Joint, TMatchFrame::Award);
  pc_Detail->addTab(pnl_IE, QStringLiteral("投注内容"));
  auto* records = new QWidget;
  adv_YouRec = NewSubscriptionGrid(records, {83, 102, 111, 82, 115});
  adv_YouRec->setGeometry(2, 2, 478, 374);
  pc_Detail->addTab(records, QStringLiteral("认购记录"));

  gb_HM = Named(new QGroupBox(QStringLiteral("合买信息"), this), "gb_HM");
  gb_HM->setGeometry(508, 2, 156, 433);
  HtmlLabel** labels[] = {&lb_AllMoney, &lb_Fen,      &lb_PerMoney,
                          &lb_SaleFen,  &lb_Progress, &lb_CanbuyFen};
  const char* names[] = {"lb_AllMoney", "lb_Fen",      "lb_PerMoney",
                         "lb_SaleFen",  "lb_Progress", "lb_CanbuyFen"};
  for (int i = 0; i < 6; ++i) {
    *labels[i] = Named(new HtmlLabel(gb_HM), names[i]);
    (*labels[i])->setGeometry(8, 26 + 26 * i, 144, 18);
  }
  bt_Cancal = Named(new QPushButton(QStringLiteral("关闭"), gb_HM), "bt_Cancal");
  bt_Cancal->setGeometry(34, 396, 88, 28);
  connect(bt_Cancal, &QPushButton::clicked, this, &TFProjectHMDetail::reject);
  connect(adv_Detail, &HtmlGrid::anchorClicked, this, &TFProjectHMDetail::adv_DetailAnchorClick);
  connect(adv_YouRec, &HtmlGrid::anchorClicked, this, &TFProjectHMDetail::adv_YouRecAnchorClick);
}

void TFProjectHMDetail::InitHMDetail(const TSingleProjectInfo& project, const TMyBuyInfos& buys) {
  project_ = project;
  myBuys_ = buys;
  FillDetailGrid(adv_Detail, JointDetailRows(project_));
  pnl_IE->ShowProject(project_);
  const TProjectLabels labels = ProjectLabels(project_);
  lb_AllMoney->setText(Markup(labels.allMoney));
  lb_Fen->setText(Markup(labels.shares));
  lb_PerMoney->setText(Markup(labels.perShare));
  lb_SaleFen->setText(Markup(labels.sold));
  lb_Progress->setText(Markup(labels.progress));
  lb_CanbuyFen->setText(Markup(labels.canBuy));
  FillSubscriptionGrid(adv_YouRec, SubscriptionRows(myBuys_, UserInfo.UserName));
}

bool TFProjectHMDetail::ReloadProject() {
  TSingleProjectInfo project;
  TMyBuyInfos buys;
  if (!FetchProject(this, project_.lotid, project_.pid, project_.id, project, buys)) return false;
  InitHMDetail(project, buys);
  return true;
}

void TFProjectHMDetail::adv_DetailAnchorClick(int, int, const QString& anchor) {
  DetailAnchorClicked(this, project_, anchor, QStringLiteral("1"));
}

void TFProjectHMDetail::adv_YouRecAnchorClick(int col, int row, const QString&) {
  const TMyBuyInfo* buy = ClickedSubscription(adv_YouRec, myBuys_, col, row);
  if (buy == nullptr) return;
  const TSingleProjectInfo p = project_;
  const int subscription = buy->myid;
  if (SendBalanceRequest(this, [&](TecProtocol& c, std::string& reply) {
        return c.CancelJoin(p.lotid, p.pid, reply, subscription);
      }) != TBalanceOutcome::Done)
    return;
  ReloadProject();
  ShowInfo(this, QStringLiteral("撤单成功。"));
  if (OnProjectChanged) OnProjectChanged(this, project_.id);
}

void TFProjectHMDetail::reject() {
  if (!IsInputLocked(this)) QDialog::reject();
}

int ShowJointDetail(QWidget* owner, const TOpenArgs& args) {
  TSingleProjectInfo project;
  TMyBuyInfos buys;
  if (!FetchProject(owner, args.lottery, args.play, args.id, project, buys)) return -1;
  TFProjectHMDetail form(owner);
  if (args.onChanged)
    form.OnProjectChanged = [onChanged = args.onChanged](QWidget*, int id) { onChanged(id); };
  form.InitHMDetail(project, buys);
  ShowModal(form);
  return 1;
}

}  // namespace zer
