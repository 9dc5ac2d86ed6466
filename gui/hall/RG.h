#pragma once
// The subscription window: one joint-purchase project with its figures, bets
// and subscriptions, where the user buys shares, and its initiator adds a
// guarantee or cancels it. Every action reloads the project.

#include <QDialog>
#include <functional>

#include "core/protocol/ecDefine.h"

class QLabel;
class QLineEdit;
class QGroupBox;
class QPushButton;
class QTabWidget;

namespace zer {

class HtmlGrid;
class HtmlLabel;
class TBetsTab;
struct TOpenArgs;

class TfRG : public QDialog {
  Q_OBJECT
 public:
  explicit TfRG(QWidget* owner = nullptr);

  void InitRG(const TSingleProjectInfo& project, const TMyBuyInfos& buys);
  // Fetches the project again and shows it; false (with the error shown) when it failed.
  bool ReloadProject();

  const TSingleProjectInfo& Project() const { return project_; }
  const TMyBuyInfos& MyBuys() const { return myBuys_; }
  double ShareMoney() const { return shareMoney_; }
  double SelfBuyMoney() const { return selfBuyMoney_; }
  double GuaranteeMoney() const { return guaranteeMoney_; }

  // Raised after every purchase, guarantee or cancel the service took, with
  // the project's id, so the hall can show the project as it is now.
  std::function<void(QWidget* sender, int projectId)> OnProjectChanged;

  // Closing is refused while a request runs.
  void reject() override;

 private:
  void BuildLayout();
  void Edit_SelfBuyChange();
  void Edit_BaodiChange();
  void RzButton1Click();
  void But_BaoDiClick();
  void But_CheDanClick();
  void adv_YouRecAnchorClick(int col, int row, const QString& anchor);
  void adv_DetailAnchorClick(int col, int row, const QString& anchor);
  void Changed();

  TSingleProjectInfo project_;
  TMyBuyInfos myBuys_;
  int selfBuyShares_ = 0;
  double shareMoney_ = 0;
  double selfBuyMoney_ = 0;
  int guaranteeShares_ = 0;
  double guaranteeMoney_ = 0;

  QGroupBox* gb_Detail;
  QTabWidget* pc_Detail;
  HtmlGrid* adv_Detail;
  TBetsTab* pnl_IE;
  HtmlGrid* adv_YouRec;
  QGroupBox* gb_HM;
  HtmlLabel* lb_AllMoney;
  HtmlLabel* lb_Fen;
  HtmlLabel* lb_PerMoney;
  HtmlLabel* lb_Mul;
  HtmlLabel* lb_Baodi;
  QLineEdit* Edit_Baodi;
  HtmlLabel* lb_BaodiSet;
  QPushButton* But_BaoDi;
  HtmlLabel* lb_SaleFen;
  HtmlLabel* lb_Progress;
  HtmlLabel* lb_CanbuyFen;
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
