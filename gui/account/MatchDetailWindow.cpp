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

template <typename Frame>
int ShowFrameWindow(QWidget* owner, const TOpenArgs& args, const char* name, const QString& title) {
  TSingleProjectInfo project;
  TMyBuyInfos buys;
  if (!FetchProject(owner, args.lottery, args.play, args.id, project, buys)) return -1;
  QDialog window(owner);
  window.setObjectName(QLatin1String(name));
  window.setWindowTitle(title);
  window.resize(600, 400);
  auto* layout = new QVBoxLayout(&window);
  auto* frame = TAllFrameParent::Create<Frame>(&window);
  layout->addWidget(frame);
  frame->ShowProject(project);
  ShowModal(window);
  return 1;
}

}  // namespace

int ShowFootballBets(QWidget* owner, const TOpenArgs& args) {
  return ShowFrameWindow<TTzDetial>(owner, args, "fFootballBets",
                                    QStringLiteral("足球单场--投注明细"));
}

int ShowFootballAward(QWidget* owner, const TOpenArgs& args) {
  return ShowFrameWindow<TfAwardDetial>(owner, args, "fFootballAward",
                                        QStringLiteral("足球单场--中奖明细"));
}

}  // namespace zer
