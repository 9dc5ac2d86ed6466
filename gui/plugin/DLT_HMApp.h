#pragma once
// The joint-purchase application window: the Super Lotto hall under a toolbar
// of account commands, over a status bar with the user and the balances. It
// runs the commands the hall raises (21-26) and tells the host whenever it
// repaints the user display.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "gui/plugin/PlugStrings.h"

class QLabel;
class QToolButton;

namespace zer {

class HtmlLabel;
class TfZERAvadid_HM;

class TfDLT_HMApp : public QDialog {
  Q_OBJECT
 public:
  explicit TfDLT_HMApp(QWidget* owner = nullptr);

  // Called after every repaint of the user display made by UserChanged.
  std::function<void(QObject& sender)> OnUserChange;

  // The host's lottery and list; starts loading the hall.
  void SetLottery(int lotteryId, const std::vector<LotteryEntry>& lottArys);
  // Passes when a user is logged in, after offering the login window if not.
  bool EnsureLogin();
  void RefreshUserInfo();
  void UserChanged();
  // Logs in again to read the balances; a failure changes nothing.
  void RefreshMoney();
  // Runs a command of the hall: 0 when nobody logged in, else the command's answer.
  int RunCommand(QObject* sender, int cmd, const std::string& param);

  TfZERAvadid_HM* Hall() const { return fZERAvadid_HM1; }
  int LotteryId() const { return lotteryId_; }

 private:
  void BuildToolBar();
  void BuildStatusBar();
  QToolButton* AddItem(const char* name, const QString& caption, int image);
  int ExecCommand(int cmd, const std::string& param);
  bool OpenPage(int pageKind, int lottery, int play, int projectId, const std::string& function,
                bool signedQuery);
  void tb_LoginClick();
  void lb_MoneyAnchorClick(const QString& anchor);
  void lb_DMoneyAnchorClick();
  void img_logo2Click();

  int lotteryId_ = 0;
  std::vector<LotteryEntry> lottArys_;

  QWidget* ToolBarDock;
  QWidget* ToolBar;
  QToolButton* tb_Login;
  QToolButton* tb_Register;
  QToolButton* tb_AccountIn;
  QToolButton* tb_AccountOut;
  QToolButton* tb_AccountDetail;
  QToolButton* tb_MyTrade;
  QToolButton* tb_SuperAdd;
  QToolButton* tb_Fillter;
  QWidget* pan_log;
  QLabel* img_logo1;
  QToolButton* img_logo2;
  TfZERAvadid_HM* fZERAvadid_HM1;
  QWidget* pan_Bottom;
  QLabel* st_User;
  HtmlLabel* lb_Money;
  HtmlLabel* lb_DMoney;
  QLabel* st_phone;
};

}  // namespace zer
