/*
 * Builds the parts that every joint-project window shares and keeps them in step with the service.
 * The constructor lays out the detail box with three tabs and the joint box of six labels from a
 * TJointLayout. ShowJointProject stores the project and buys and fills the grid, the bets tab, the
 * labels and the subscription grid. After a change the service took, SendChange fetches the
 * project again and passes it to the derived window's InitWindow, then tells the user and raises
 * OnProjectChanged. A cancel link in the subscription grid goes through that same path.
 */
#include "gui/hall/JointProjectWindow.h"

#include <QGroupBox>
#include <QTabWidget>

#include "core/hall/ProjectRules.h"
#include "core/protocol/UserInfo.h"
#include "core/protocol/ecProtocol.h"
#include "gui/hall/BetsTab.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/Named.h"

namespace zer {
namespace {

// Hands the label texts to the HtmlLabel as they are, without escaping them.
QString Markup(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

TJointProjectWindow::TJointProjectWindow(QWidget* owner, const TJointLayout& layout)
    : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(layout.size);
  gb_Detail = Named(new QGroupBox(layout.detailTitle, this), "gb_Detail");
  gb_Detail->setGeometry(layout.detailBox);
  pc_Detail = Named(new QTabWidget(gb_Detail), "pc_Detail");
  pc_Detail->setGeometry(layout.tabs);
  auto* info = new QWidget;
  adv_Detail =
      NewDetailGrid(info, "adv_Detail", layout.captions, layout.captionWidth, layout.valueWidth);
  adv_Detail->setGeometry(layout.grids);
  pc_Detail->addTab(info, QStringLiteral("方案信息"));
  pnl_IE = new TBetsTab(TBetsRule::Joint, layout.matchFrame);
  pc_Detail->addTab(pnl_IE, QStringLiteral("投注内容"));
  auto* records = new QWidget;
  adv_YouRec = NewSubscriptionGrid(records, layout.subscriptionWidths);
  adv_YouRec->setGeometry(layout.grids);
  pc_Detail->addTab(records, QStringLiteral("认购记录"));

  gb_HM = Named(new QGroupBox(QStringLiteral("合买信息"), this), "gb_HM");
  gb_HM->setGeometry(layout.jointBox);
  // Both tables follow the order of TJointLayout::labels. The loop runs over layout.labels.size(),
  // which the std::array fixes at 6, so each table must keep six entries.
  HtmlLabel** labels[] = {&lb_AllMoney, &lb_Fen,      &lb_PerMoney,
                          &lb_SaleFen,  &lb_Progress, &lb_CanbuyFen};
  const char* names[] = {"lb_AllMoney", "lb_Fen",      "lb_PerMoney",
                         "lb_SaleFen",  "lb_Progress", "lb_CanbuyFen"};
  for (size_t i = 0; i < layout.labels.size(); ++i) {
    *labels[i] = Named(new HtmlLabel(gb_HM), names[i]);
    (*labels[i])->setGeometry(layout.labels[i]);
  }

  // The ticket anchor is copied into the lambda, so the layout need not outlive the constructor.
  // project_ is read at click time, so the link acts on the project shown last.
  connect(adv_Detail, &HtmlGrid::anchorClicked, this,
          [this, ticketAnchor = layout.ticketAnchor](int, int, const QString& anchor) {
            DetailAnchorClicked(this, project_, anchor, ticketAnchor);
          });
  connect(adv_YouRec, &HtmlGrid::anchorClicked, this, &TJointProjectWindow::adv_YouRecAnchorClick);
}

void TJointProjectWindow::ShowJointProject(const TSingleProjectInfo& project,
                                           const TMyBuyInfos& buys,
                                           const std::vector<std::string>& detailRows) {
  project_ = project;
  myBuys_ = buys;
  FillDetailGrid(adv_Detail, detailRows);
  pnl_IE->ShowProject(project_);
  const TProjectLabels labels = ProjectLabels(project_);
  lb_AllMoney->setText(Markup(labels.allMoney));
  lb_Fen->setText(Markup(labels.shares));
  lb_PerMoney->setText(Markup(labels.perShare));
  lb_SaleFen->setText(Markup(labels.sold));
  lb_Progress->setText(Markup(labels.progress));
  lb_CanbuyFen->setText(Markup(labels.canBuy));
  // The rows are built from myBuys_ and the user name that UserInfo holds at the moment of the
  // call.
  FillSubscriptionGrid(adv_YouRec, SubscriptionRows(myBuys_, UserInfo.UserName));
}

bool TJointProjectWindow::ReloadProject() {
  TSingleProjectInfo project;
  TMyBuyInfos buys;
  // The fetch writes into locals, so a failed fetch leaves project_ and myBuys_ as they were. Only
  // on success does the derived InitWindow show the new data.
  if (!FetchProject(this, project_.lotid, project_.pid, project_.id, project, buys)) return false;
  InitWindow(project, buys);
  return true;
}

bool TJointProjectWindow::SendChange(const TBalanceSend& send, const QString& done) {
  // Only the Done outcome counts; any other outcome returns false before the reload, the message
  // or the event.
  if (SendBalanceRequest(this, send) != TBalanceOutcome::Done) return false;
  // The reload's result is ignored, because the service already took the change, so the message
  // and the event follow in any case.
  ReloadProject();
  ShowInfo(this, done);
  Changed();
  return true;
}

void TJointProjectWindow::Changed() {
  if (OnProjectChanged) OnProjectChanged(this, project_.id);
}

void TJointProjectWindow::adv_YouRecAnchorClick(int col, int row, const QString&) {
  const TMyBuyInfo* buy = ClickedSubscription(adv_YouRec, myBuys_, col, row);
  if (buy == nullptr) return;
  // The project and the subscription id are copied first. The lambda captures by reference, and
  // the reload inside SendChange replaces project_ and myBuys_, which buy points into.
  const TSingleProjectInfo p = project_;
  const int subscription = buy->myid;
  SendChange([&](TecProtocol& c,
                 std::string& reply) { return c.CancelJoin(p.lotid, p.pid, reply, subscription); },
             QStringLiteral("撤单成功。"));
}

// Escape and the close button both end in reject. While the input lock is on, the call is dropped
// and the window stays open.
void TJointProjectWindow::reject() {
  if (!IsInputLocked(this)) QDialog::reject();
}

}  // namespace zer
