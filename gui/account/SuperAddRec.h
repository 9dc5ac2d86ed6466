#pragma once
// The chase plans of one lottery started on a chosen day, filtered by state;
// a plan's link opens its periods.

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ecDefine.h"
#include "gui/plugin/PlugStrings.h"

class QComboBox;
class QDateEdit;
class QPushButton;

namespace zer {

class HtmlGrid;
class TPageSwap;

class TfSuperAddRec : public QDialog {
  Q_OBJECT
 public:
  explicit TfSuperAddRec(QWidget* owner = nullptr);
  ~TfSuperAddRec() override;

  // Lists the lotteries that have chase plans and selects the remembered one;
  // nothing is asked until a search.
  void SetLotteries(const std::vector<LotteryEntry>& lotteries);

  const TSuperAddRecs& ShownPlans() const { return shown_; }
  void reject() override;
  // Remembers the selected lottery.
  void done(int result) override;

 private:
  void bt_searchClick();
  void Load();
  void cb_StatusSelect();
  void ShowPage(int page);
  void adv_RecAnchorClick(const QString& anchor);

  int searchedLottery_ = 0;
  std::string searchedDay_;
  TSuperAddRecs all_;
  TSuperAddRecs shown_;
  std::unique_ptr<TPageSwap> pager_;

  QComboBox* cb_LottName;
  QDateEdit* dt_from;
  QPushButton* bt_search;
  QComboBox* cb_Status;
  HtmlGrid* adv_Rec;
  QWidget* pan_bottom;
};

// The chase records over owner for the lotteries of the list, modally.
int ShowSuperAddRec(QWidget* owner, const std::vector<LotteryEntry>& lotteries);

}  // namespace zer
