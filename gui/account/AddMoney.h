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

// The least amount the payment page takes, in yuan.
inline constexpr int kLeastRecharge = 5;

// The whole yuan of a typed amount (the fraction dropped; 0 when empty or not a number).
int RechargeAmount(std::string_view text);

// The query of the payment page: "type=6&sid=..&UserName=..&Password=..&deposit=..&crc=..",
// signed over the web salt, the encoded name, the password digest and the amount.
std::string PaymentQuery(const TUserInfo& user, std::string_view webSalt, int amount);

class TfAddMoney : public QDialog {
  Q_OBJECT
 public:
  explicit TfAddMoney(QWidget* owner = nullptr);

  // Fetches the three instruction texts; their memos stay empty when that fails.
  void LoadInstructions();

 private:
  void ed_MoneyChange();
  void bt_AddClick();

  bool busy_ = false;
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
