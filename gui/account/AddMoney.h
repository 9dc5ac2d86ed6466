#pragma once
// The recharge window: the balance, the instructions for paying in by bank,
// post or cash, and the online payment page of the website.

#include <QDialog>
#include <string>
#include <string_view>

#include "core/protocol/UserInfo.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zer {

class HtmlLabel;

class TfAddMoney : public QDialog {
  Q_OBJECT
 public:
  explicit TfAddMoney(QWidget* owner = nullptr);

  // Fetches the three instruction texts; their memos stay empty when that fails.
  void LoadInstructions();

 private:
  void ed_MoneyChange();
  void bt_AddClick();

  QLabel* lb_Title;
  QTabWidget* pg_AddMoney;
  QLabel* lb_User;
  QLabel* lb_Money;
  QLineEdit* ed_Money;
  HtmlLabel* lb_Least;
  HtmlLabel* lb_MoneyInfo;
  QPushButton* bt_Add;
  QPlainTextEdit* mm_zhuanzhang;
  QPlainTextEdit* mm_feikuan;
  QPlainTextEdit* mm_xianjin;
  QPushButton* bt_Close;
};

// Creates the recharge window over owner, fills it and shows it modally.
int ShowAddMoney(QWidget* owner);

}  // namespace zer
