#pragma once
// The filter's result as a purchase: buy it for oneself (代购) or start a joint
// purchase (发起合买) with it.

#include <QDialog>
#include <functional>
#include <string>

#include "core/lotto/FilterPurchase.h"
#include "core/protocol/ecDefine.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zer {

class HtmlLabel;
class TCodeMemo;
class TRadioGroup;

class TfFQ_Filter : public QDialog {
  Q_OBJECT
 public:
  explicit TfFQ_Filter(QWidget* owner = nullptr);
  ~TfFQ_Filter() override;

  // The host's result: lottery, play, bets, lottery name, issue and bet text.
  // Lays the window out for its kind and fetches the issues.
  void InitFilter(int lotteryId, int playId, int betCount, const QString& lotName,
                  const QString& issue, std::string codes);

  const TFilterResult& Result() const { return result_; }
  // The project the service created, 0 before.
  int ProjectId() const { return projectId_; }
  // Closing is refused while a request runs.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void MoveUpForCompound();
  void ShowPlayPanel();
  void ShowUser();
  void Recount();
  void ChooseIssue(QComboBox* chosen);
  void ShowDeadline();
  void ed_moneyChange();
  bool MoneyLeft();
  void bt_daigouClick();
  void bt_FQClick();
  void bt_AddMoneyClick();
  // Builds the record (off the user-interface thread), sends it and reads the
  // reply; false after telling the user why not.
  bool SendProject(const std::function<TNewProjectInfo()>& build);

  TFilterResult result_;
  bool compound_ = false;
  int shares_ = 0;
  int baodiShares_ = 0;
  int selfBuyShares_ = 0;
  TExpectInfo expectInfo_;
  int projectId_ = 0;
  bool warningMoney_ = false;

  QGroupBox* gb_Code;
  TCodeMemo* mm_Code;
  QGroupBox* gb_FQ;
  HtmlLabel* st_Play;
  QLabel* st_Money;
  QLineEdit* ed_money;
  QLabel* lb_yuan;
  HtmlLabel* st_num;
  QTabWidget* pg_Search;
  QWidget* ts_hm;
  QComboBox* cb_hmExp;
  HtmlLabel* st_hmExp;
  QLineEdit* Ed_Title;
  QPlainTextEdit* mm_Describe;
  QLineEdit* Ed_Set;
  HtmlLabel* st_Set;
  QWidget* pn_play;
  TRadioGroup* rg_IsOpen;
  TRadioGroup* rg_IsUp;
  QLabel* lb_baodi;
  QCheckBox* Ck_Baodi;
  QLineEdit* ed_Baodi;
  HtmlLabel* st_Baodi;
  QLabel* lb_selfbuy;
  QLineEdit* Ed_SelfBuy;
  HtmlLabel* st_SelfBuy;
  HtmlLabel* st_User;
  QPushButton* bt_AddMoney;
  QPushButton* bt_FQ;
  QPushButton* bt_Cancel;
  QWidget* ts_dg;
  QComboBox* cb_Exp;
  HtmlLabel* st_Exp;
  HtmlLabel* st_User2;
  QPushButton* bt_AddMoney2;
  QPushButton* bt_daigou;
  QPushButton* bt_Cancel2;
};

}  // namespace zer
