#pragma once
// The detail window of a joint-purchase project the user took part in: its
// data, draw and award, bets, sales figures and subscriptions; the user may
// cancel one of their own subscriptions.

#include "gui/hall/JointProjectWindow.h"

class QPushButton;

namespace zer {

class TFProjectHMDetail : public TJointProjectWindow {
  Q_OBJECT
 public:
  explicit TFProjectHMDetail(QWidget* owner = nullptr);

  void InitHMDetail(const TSingleProjectInfo& project, const TMyBuyInfos& buys);

 private:
  void InitWindow(const TSingleProjectInfo& project, const TMyBuyInfos& buys) override {
    InitHMDetail(project, buys);
  }

  QPushButton* bt_Cancal;
};

// Fetches the project of args (lottery, play, id) and opens its window; 1
// after the fetch, -1 when it failed (the error shown).
int ShowJointDetail(QWidget* owner, const TOpenArgs& args);

}  // namespace zer
