#pragma once
// The detail window of a joint-purchase project the user took part in: its
// data, draw and award, bets, sales figures and subscriptions; the user may
// cancel one of their own subscriptions.

#include <QDialog>
#include <functional>

#include "core/protocol/ecDefine.h"

class QGroupBox;
class QPushButton;
class QTabWidget;

namespace zer {

class HtmlGrid;
class HtmlLabel;
class TBetsTab;
struct TOpenArgs;

class TFProjectHMDetail : public QDialog {
  Q_OBJECT
 public:
  explicit TFProjectHMDetail(QWidget* owner = nullptr);

  void InitHMDetail(const TSingleProjectInfo& project, const TMyBuyInfos& buys);
  bool ReloadProject();

  const TSingleProjectInfo& Project() const { return project_; }
  const TMyBuyInfos& MyBuys() const { return myBuys_; }

  // Raised after a subscription was cancelled, with the project's id.
  std::function<void(QWidget* sender, int projectId)> OnProjectChanged;

  void reject() override;

 private:
  void adv_DetailAnchorClick(int col, int row, const QString& anchor);
  void adv_YouRecAnchorClick(int col, int row, const QString& anchor);

  TSingleProjectInfo project_;
  TMyBuyInfos myBuys_;

  QGroupBox* gb_Detail;
  QTabWidget* pc_Detail;
  HtmlGrid* adv_Detail;
  TBetsTab* pnl_IE;
  HtmlGrid* adv_YouRec;
  QGroupBox* gb_HM;
  HtmlLabel* lb_AllMoney;
  HtmlLabel* lb_Fen;
  HtmlLabel* lb_PerMoney;
  HtmlLabel* lb_SaleFen;
  HtmlLabel* lb_Progress;
  HtmlLabel* lb_CanbuyFen;
  QPushButton* bt_Cancal;
};

// Fetches the project of args (lottery, play, id) and opens its window; 1
// after the fetch, -1 when it failed (the error shown).
int ShowJointDetail(QWidget* owner, const TOpenArgs& args);

}  // namespace zer
