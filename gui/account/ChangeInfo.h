#pragma once
// The personal data window: the logged-in user changes the betting password,
// the contact data or the bank card, each confirmed with the betting password.

#include <QDialog>

#include "core/account/AccountRules.h"
#include "core/protocol/ecDefine.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace zer {

class TFChangeInfo : public QDialog {
  Q_OBJECT
 public:
  explicit TFChangeInfo(QWidget* owner = nullptr);

  // Fills the pages from the service's record of the user; they stay empty when that fails.
  void LoadUserData();
  const TUserDetail& Detail() const { return detail_; }

 private:
  void bt_MdPwdClick();
  void bt_MdInfoClick();
  void bt_MdCardClick();
  QLineEdit* FieldEdit(ChangeField field) const;
  // Focuses the refused input and shows the message; false when refused.
  bool Accepted(const TInputCheck<ChangeField>& check);
  // Sends one change; shows success or the service's text. True when it was taken.
  bool Modify(int kind, const TUserRegist& record, const QString& success);

  QTabWidget* RzPageControl1;
  QWidget* PassWord;
  QLineEdit* UseNameEdit;
  QLineEdit* OldPassWordEdit;
  QLineEdit* NewPassWordEdit;
  QLineEdit* AgainPassWordEdit;
  QPushButton* bt_MdPwd;
  QPushButton* bt_close;
  QWidget* UserInfo;
  QLineEdit* UersEdit;
  QLineEdit* AddressEdit;
  QLineEdit* MailNumEdit;
  QLineEdit* TelEdit;
  QLineEdit* EMailEdit;
  QLineEdit* QQEdit;
  QLineEdit* PassWordEdit1;
  QPushButton* bt_MdInfo;
  QPushButton* bt_Close2;
  QWidget* CardInfo;
  QLineEdit* OldCardBankEdit;
  QLineEdit* OldCardEdit;
  QButtonGroup* cardBank_;  // ids are the bank codes
  QRadioButton* rb_zs;
  QRadioButton* rb_gh;
  QRadioButton* rb_js;
  QRadioButton* rb_qt;
  QLineEdit* NewCardEdit;
  QButtonGroup* cardRegion_;  // ids are the region codes
  QRadioButton* rb_sz;
  QRadioButton* rb_other;
  QLineEdit* NewCardBankEdit;
  QLineEdit* PassWordEdit2;
  QPushButton* bt_MdCard;
  QPushButton* bt_Close3;

  TUserDetail detail_;
};

// Creates the personal data window over owner, loads the user's data and shows it modally.
int ShowChangeInfo(QWidget* owner);

}  // namespace zer
