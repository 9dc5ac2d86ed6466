#pragma once
// The bets tab of the project windows: the browser with the bets page, or for
// a football single-match project the match frame (the bet frame in the
// subscription window, the award frame in the detail windows).

#include <QWidget>

#include "core/account/MatchCoding.h"
#include "core/hall/ProjectRules.h"

namespace zer {

class TMatchDetailFrame;
class WebView;

class TBetsTab : public QWidget {
  Q_OBJECT
 public:
  TBetsTab(TBetsRule rule, TMatchFrame frame, QWidget* parent = nullptr);

  void ShowProject(const TSingleProjectInfo& project);

  WebView* Browser() const { return InnerIE; }
  TMatchDetailFrame* MatchFrame() const { return matchFrame_; }

 private:
  TBetsRule rule_;
  TMatchFrame frame_;
  WebView* InnerIE = nullptr;
  TMatchDetailFrame* matchFrame_ = nullptr;
};

}  // namespace zer
