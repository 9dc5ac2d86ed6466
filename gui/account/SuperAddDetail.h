#pragma once
// One chase plan with its periods: the plan's figures and codes, stopping a
// pending period or the whole plan, and the project bought in a period.

#include <QDialog>
#include <memory>

#include "core/protocol/ecDefine.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace zer {

class HtmlGrid;
class HtmlLabel;
class TPageSwap;

class TfSuperAddDetail : public QDialog {
  Q_OBJECT
 public:
  explicit TfSuperAddDetail(QWidget* owner = nullptr);
  ~TfSuperAddDetail() override;

  // Shows the plan of a lottery and loads it. Without a lottery name the
  // caption takes the plan's own.
  void ShowPlan(const QString& lotteryName, int lottery, int planId);

  const TSuperAddRec& Plan() const { return plan_; }
  const TSuperAddDetails& Periods() const { return periods_; }
  void reject() override;

 private:
  void Load();
  void ShowPage(int page);
  void ShowCaption();
  void bt_StopTaskClick();
  void adv_DetailAnchorClick(const QString& anchor);
  // StopChase of one period (kind 1) or of the whole plan (kind 0).
  void Stop(int periodId, int planId, int kind);

  QString lotteryName_;
  int lottery_ = 0;
  int planId_ = 0;
  TSuperAddRec plan_;
  TSuperAddDetails periods_;
  std::unique_ptr<TPageSwap> pager_;

  QGroupBox* gb_Info;
  HtmlLabel* lb_Detail;
  HtmlLabel* lb_Detail2;
  QPlainTextEdit* mm_touzhu;
  QPushButton* bt_StopTask;
  QPushButton* bt_Close;
  HtmlGrid* adv_Detail;
  QWidget* pan_bottom;
};

// The plan's window over owner, modally.
int ShowSuperAddDetail(QWidget* owner, const QString& lotteryName, int lottery, int planId);

}  // namespace zer
