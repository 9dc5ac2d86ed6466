#pragma once
// The subscription window: one joint-purchase project with its figures, bets
// and subscriptions, where the user buys shares, and its initiator adds a
// guarantee or cancels it. Every action reloads the project.

#include "gui/hall/JointProjectWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zer {

class TfRG : public TJointProjectWindow {
  Q_OBJECT
 public:
  explicit TfRG(QWidget* owner = nullptr);

  void InitRG(const TSingleProjectInfo& project, const TMyBuyInfos& buys);

  double ShareMoney() const { return shareMoney_; }
  double SelfBuyMoney() const { return selfBuyMoney_; }
  double GuaranteeMoney() const { return guaranteeMoney_; }

 private:
  void InitWindow(const TSingleProjectInfo& project, const TMyBuyInfos& buys) override {
    InitRG(project, buys);
  }
  void BuildLayout();
  void Edit_SelfBuyChange();
  void Edit_BaodiChange();
  void RzButton1Click();
  void But_BaoDiClick();
  void But_CheDanClick();

  int selfBuyShares_ = 0;
  double shareMoney_ = 0;
  double selfBuyMoney_ = 0;
  int guaranteeShares_ = 0;
  double guaranteeMoney_ = 0;

  HtmlLabel* lb_Mul;
  HtmlLabel* lb_Baodi;
  QLineEdit* Edit_Baodi;
  HtmlLabel* lb_BaodiSet;
  QPushButton* But_BaoDi;
  HtmlLabel* HTMLStaticText_Stata;
  HtmlLabel* st_chedan;
  QPushButton* But_CheDan;
  QLabel* lb_SelfBuy;
  QLineEdit* Edit_SelfBuy;
  HtmlLabel* HTMLStaticText_SelfBuy;
  QPushButton* RzButton1;
};

// Command 22: fetches the project of args (lottery, play, id) and opens the
// subscription window with it; 1 after the fetch, -1 when it failed.
int ShowSubscription(QWidget* owner, const TOpenArgs& args);

}  // namespace zer
