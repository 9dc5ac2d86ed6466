/*
 * Switches the tab between a browser and a match frame, each built on first use, showing one and
 * hiding the other; frame_ decides which match frame class is built.
 */
#include "gui/hall/BetsTab.h"

#include <QVBoxLayout>

#include "gui/account/FrameAwardDetial.h"
#include "gui/account/FrameTzDetial.h"
#include "gui/hall/ProjectView.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/WebView.h"

namespace zer {

TBetsTab::TBetsTab(TBetsRule rule, TMatchFrame frame, QWidget* parent)
    : QWidget(parent), rule_(rule), frame_(frame) {
  setObjectName(QStringLiteral("pnl_IE"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void TBetsTab::ShowProject(const TSingleProjectInfo& project) {
  // Made when first needed: a browser starts a process of its own.
  if (project.lotid == kSingleMatchLottery) {
    if (!matchFrame_) {
      if (frame_ == TMatchFrame::Bets)
        matchFrame_ = TAllFrameParent::Create<TTzDetial>(this);
      else
        matchFrame_ = TAllFrameParent::Create<TfAwardDetial>(this);
      layout()->addWidget(matchFrame_);
    }
    // The other view is only hidden, so returning to it reuses the same widget.
    if (InnerIE) InnerIE->hide();
    matchFrame_->show();
    matchFrame_->ShowProject(project);
    return;
  }
  if (!InnerIE) {
    InnerIE = Named(new WebView(this), "InnerIE");
    layout()->addWidget(InnerIE);
  }
  if (matchFrame_) matchFrame_->hide();
  InnerIE->show();
  // Every other project goes through the browser with the tab's rule.
  ShowBets(InnerIE, project, rule_);
}

}  // namespace zer
