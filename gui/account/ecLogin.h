#pragma once
// The login window: logs the user into the website account, fills the user
// record, remembers the user names, and offers the on-screen keyboard.

#include <QDialog>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "gui/account/velKeyBoard.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QCheckBox;
class QPushButton;

namespace zer {

// The remembered user names: UTF-16 LE with a byte-order mark, one a line, CR LF.
QStringList ReadNameList(const std::string& path);
bool WriteNameList(const std::string& path, const QStringList& names);

class TfecLogin : public QDialog {
  Q_OBJECT
 public:
  explicit TfecLogin(QWidget* owner = nullptr);
  ~TfecLogin() override;

  // Raised once after a successful login, before the names are saved and the window closes.
  std::function<void(QObject& sender)> OnLogin;

  TfKeyBoard* KeyBoard() const { return keyBoard_; }
  bool KeyBoardShown() const { return keyBoardShown_; }
  const std::string& UserInfoText() const { return userInfoText_; }

  static std::string UserInfoPath();
  static std::string ListNamesPath();

 protected:
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void bt_LoginClick();
  void bt_CloseClick();
  void bt_QQLoginClick();
  void btKeyBoardClick();
  void SetInputsEnabled(bool enabled);
  void PlaceKeyBoard();
  void ForgetKeyBoard();
  void SaveNames(const QString& name);

  QLabel* Image_Title;
  QGroupBox* gpUserPwd;
  QLabel* Label3;
  QLabel* Label4;
  QComboBox* Comb_UserName;
  QLineEdit* ed_Pwd;
  QCheckBox* cb_SavePwd;
  QLabel* lb_Alarm;
  QPushButton* bt_QQLogin;
  QPushButton* btKeyBoard;
  QPushButton* bt_RegNew;
  QPushButton* bt_Close;
  QPushButton* bt_Login;

  QPointer<TfKeyBoard> keyBoard_;
  bool keyBoardShown_ = false;
  QString pwdBeforeKeyBoard_;
  std::string userInfoText_;
  std::string userInfoLoaded_;
  std::shared_ptr<std::atomic<bool>> cancel_;  // set while a login is under way
};

}  // namespace zer
