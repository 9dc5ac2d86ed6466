/*
 * Opens a football single-match project's bet-detail or award-detail frame in a modal dialog. Both
 * public openers go through FetchAndShow, which fetches the project by lottery, play and id and
 * passes it to ShowMatchFrameWindow. That builds a 600×400 dialog whose title and object name
 * follow the frame kind, puts the chosen frame in a vertical layout, fills it with the project and
 * runs ShowModal.
 */
#include "gui/account/MatchDetailWindow.h"

#include <QDialog>
#include <QVBoxLayout>

#include "gui/account/FrameAwardDetial.h"
#include "gui/account/FrameTzDetial.h"
#include "gui/hall/ProjectView.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Openers.h"

namespace zer {
namespace {

// Returns -1 when the fetch fails and 1 otherwise, whatever the dialog itself returns.
int FetchAndShow(QWidget* owner, const TOpenArgs& args, TMatchFrame frame) {
  TSingleProjectInfo project;
  TMyBuyInfos buys;
  if (!FetchProject(owner, args.lottery, args.play, args.id, project, buys)) return -1;
  ShowMatchFrameWindow(owner, project, frame);
  return 1;
}

}  // namespace

int ShowFootballBets(QWidget* owner, const TOpenArgs& args) {
  return FetchAndShow(owner, args, TMatchFrame::Bets);
}

int ShowFootballAward(QWidget* owner, const TOpenArgs& args) {
  return FetchAndShow(owner, args, TMatchFrame::Award);
}

int ShowMatchFrameWindow(QWidget* owner, const TSingleProjectInfo& project, TMatchFrame frame) {
  const bool bets = frame == TMatchFrame::Bets;
  QDialog window(owner);
  window.setObjectName(bets ? QStringLiteral("fFootballBets") : QStringLiteral("fFootballAward"));
  window.setWindowTitle(bets ? QStringLiteral("足球单场--投注明细")
                             : QStringLiteral("足球单场--中奖明细"));
  window.resize(600, 400);
  auto* layout = new QVBoxLayout(&window);
  // The cast gives both arms of the conditional the common base pointer type; the frame is
  // parented to the dialog.
  TMatchDetailFrame* shown =
      bets ? static_cast<TMatchDetailFrame*>(TAllFrameParent::Create<TTzDetial>(&window))
           : TAllFrameParent::Create<TfAwardDetial>(&window);
  layout->addWidget(shown);
  shown->ShowProject(project);
  return ShowModal(window);
}

}  // namespace zer
