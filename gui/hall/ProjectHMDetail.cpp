/*
 * Builds the detail window of a joint-purchase project from a fixed layout handed to
 * TJointProjectWindow, then adds a close button. Filling the window and opening it from the open
 * arguments both go through the base's ShowJointProject and ShowJointWindow.
 */
#include "gui/hall/ProjectHMDetail.h"

#include <QGroupBox>
#include <QPushButton>

#include "core/hall/ProjectRules.h"
#include "gui/widgets/Named.h"

namespace zer {
namespace {

TJointLayout HMDetailLayout() {
  TJointLayout layout{
      .size = {668, 439},
      .detailTitle = QStringLiteral("投注方案信息"),
      .detailBox = {4, 2, 500, 433},
      .tabs = {6, 18, 488, 409},
      .grids = {2, 2, 478, 374},
      .captions = {"投注用户", "彩        种", "玩        法", "期        号", "开奖号码",
                   "方案编号", "投注信息", "方案标题", "方案描述", "保底金额", "中奖情况",
                   "方案状态", "投注时间", "出  票  号"},
      .captionWidth = 84,
      .valueWidth = 378,
      .matchFrame = TMatchFrame::Award,
      .subscriptionWidths = {83, 102, 111, 82, 115},
      .jointBox = {508, 2, 156, 433},
      .labels = {},
      .ticketAnchor = QStringLiteral("1"),
  };
  // Six stacked labels 26 pixels apart: label 0 sits at y 26 and label 5 at 26 + 26 * 5 = 156.
  for (int i = 0; i < 6; ++i) layout.labels[static_cast<size_t>(i)] = {8, 26 + 26 * i, 144, 18};
  return layout;
}

}  // namespace

TFProjectHMDetail::TFProjectHMDetail(QWidget* owner)
    : TJointProjectWindow(owner, HMDetailLayout()) {
  setObjectName(QStringLiteral("FProjectHMDetail"));
  setWindowTitle(QStringLiteral("投注方案－澜星ZENLOT彩票代购客户端"));
  bt_Cancal = Named(new QPushButton(QStringLiteral("关闭"), gb_HM), "bt_Cancal");
  bt_Cancal->setGeometry(34, 396, 88, 28);
  // The close button rejects the dialog, so the window ends without being accepted.
  connect(bt_Cancal, &QPushButton::clicked, this, &TFProjectHMDetail::reject);
}

void TFProjectHMDetail::InitHMDetail(const TSingleProjectInfo& project, const TMyBuyInfos& buys) {
  ShowJointProject(project, buys, JointDetailRows(project));
}

int ShowJointDetail(QWidget* owner, const TOpenArgs& args) {
  // InitHMDetail is the initializer run on the fetched project and its buys.
  return ShowJointWindow(owner, args, &TFProjectHMDetail::InitHMDetail);
}

}  // namespace zer
