// The login window without a service: input checks, a failed login, the switch
// question, the remembered names, the keyboard and the host hand-over.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/common/FileUtil.h"
#include "core/common/ListFile.h"
#include "core/common/velSimpleXml.h"
#include "gui/account/ecLogin.h"
#include "gui/widgets/HostWindows.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "support/GuiFixture.h"

namespace zer {
namespace {

// The message expected when a login cannot reach any service.
const QString kNetworkError = QStringLiteral("网络连接有误！暂时无法连接服务器或者服务器忙！");

// Each test gets a fresh program folder and a ScriptedMessages that records message box texts and
// answers questions from a queue.
class LoginTest : public ::testing::Test {
 protected:
  // Controls are looked up by object name among all descendants of the window.
  template <typename W>
  static W* Child(QWidget& w, const char* name) {
    return w.findChild<W*>(QLatin1String(name));
  }
  static void Type(TfecLogin& w, const QString& name, const QString& password) {
    Child<QComboBox>(w, "Comb_UserName")->setEditText(name);
    Child<QLineEdit>(w, "ed_Pwd")->setText(password);
  }
  static void Login(TfecLogin& w) { Child<QPushButton>(w, "bt_Login")->click(); }

  test::ProgramFolder folder;
  ScriptedMessages messages;
};

TEST_F(LoginTest, BlankNameOrPasswordIsRefusedBeforeAnyRequest) {
  const struct {
    const char16_t* name;
    const char16_t* password;
    const char16_t* message;
  } cases[] = {
      {u"", u"pw", u"请输入用户名。"},
      {u"   ", u"pw", u"请输入用户名。"},
      {u"demo", u"", u"请输入密码。"},
      {u"demo", u"  \t ", u"请输入密码。"},
  };
  // Messages are cleared per case because the recorder lives across the loop; a name or password
  // of only spaces or tabs counts as blank, and a result of 0 shows the dialog was not accepted.
  for (const auto& c : cases) {
    messages.clear();
    TfecLogin w;
    Type(w, QString::fromUtf16(c.name), QString::fromUtf16(c.password));
    Login(w);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf16(c.message)});
    EXPECT_EQ(w.result(), 0);
  }
}

TEST_F(LoginTest, FailedLoginKeepsTheInputsAndTheRecord) {
  UserInfo.Vf = "VF";
  TfecLogin w;
  int logins = 0;
  w.OnLogin = [&](QObject&) { ++logins; };
  // Leading and trailing spaces are typed on purpose, since the failed login must leave both
  // fields exactly as typed.
  Type(w, QStringLiteral(" demo "), QStringLiteral(" demo123 "));
  Login(w);
  EXPECT_EQ(messages.texts(), QStringList{kNetworkError});
  EXPECT_EQ(Child<QComboBox>(w, "Comb_UserName")->currentText(), QStringLiteral(" demo "));
  EXPECT_EQ(Child<QLineEdit>(w, "ed_Pwd")->text(), QStringLiteral(" demo123 "));
  for (const char* name : {"Comb_UserName", "ed_Pwd", "bt_Login"})
    EXPECT_TRUE(Child<QWidget>(w, name)->isEnabled()) << name;
  EXPECT_EQ(logins, 0);
  EXPECT_EQ(w.result(), 0);
  EXPECT_FALSE(UserInfo.IsLogin);
  EXPECT_TRUE(UserInfo.PassWord.empty());
  // The machine identifier is filled in even though the login failed.
  EXPECT_EQ(UserInfo.Guid.size(), 32U) << "the machine identifier";
  EXPECT_FALSE(FileExists(TfecLogin::ListNamesPath()));
}

TEST_F(LoginTest, WhileTheServiceHangsTheWindowPaintsAndCancelStopsTheLogin) {
  // The silent service gives no answer, so the login can end only through the cancel or its
  // time-out.
  test::SilentService service;
  SetCurrentSettings(service.Settings());
  TfecLogin w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  Type(w, QStringLiteral("demo"), QStringLiteral("demo123"));
  bool lockedMeanwhile = false;
  bool loginOffMeanwhile = false;
  // At 300 ms, while Login below still waits, the check sees the window locked and the login
  // button disabled, then clicks close, which stays usable to cancel.
  QTimer::singleShot(300, &w, [&] {
    lockedMeanwhile = IsInputLocked(&w);
    loginOffMeanwhile = !Child<QPushButton>(w, "bt_Login")->isEnabled();
    QTest::mouseClick(Child<QPushButton>(w, "bt_Close"), Qt::LeftButton);
  });
  QElapsedTimer clock;
  clock.start();
  Login(w);
  EXPECT_LT(clock.elapsed(), 60000) << "cancel ends the wait long before the time-out";
  EXPECT_TRUE(lockedMeanwhile);
  EXPECT_TRUE(loginOffMeanwhile) << "the user sees the login under way";
  EXPECT_EQ(w.result(), int(QDialog::Rejected));
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(messages.texts().isEmpty()) << "a stopped login is no failure to report";
  EXPECT_FALSE(UserInfo.IsLogin);
}

TEST_F(LoginTest, AnsweringNoToTheSwitchKeepsTheOldUserAndCloses) {
  UserInfo.UserName = "old";
  UserInfo.IsLogin = true;
  TfecLogin w;
  w.show();
  Type(w, QStringLiteral("new"), QStringLiteral("pw"));
  // The queued false answers the switch question no, so the old user stays logged in and the
  // window is rejected.
  messages.queueAnswer(false);
  Login(w);
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("用户:old 已登录,是否要切换成用户:new")});
  EXPECT_EQ(w.result(), int(QDialog::Rejected));
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(UserInfo.UserName, "old");
  EXPECT_TRUE(UserInfo.IsLogin);
}

TEST_F(LoginTest, StartsWithTheRememberedNamesAndTheLastUser) {
  // The user info file is saved with the key from the current settings, so the window can read it
  // back.
  const std::string key = CurrentSettings()->userInfoKey;
  ASSERT_TRUE(
      WriteNameList(TfecLogin::ListNamesPath(), {QStringLiteral("甲"), QStringLiteral("demo")}));
  // The folder of the user info file is created first, for SaveListText to write into.
  ASSERT_TRUE(MakeDirs(folder.Path("System/Data/LottClient")));
  ASSERT_TRUE(SaveListText(TfecLogin::UserInfoPath(), "<UserName>demo</UserName>", key));
  TfecLogin w;
  auto* combo = Child<QComboBox>(w, "Comb_UserName");
  // Items follow the order of the list file, while the current text comes from the saved user
  // info.
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("甲"));
  EXPECT_EQ(combo->currentText(), QStringLiteral("demo"));
}

TEST_F(LoginTest, NameListIsUtf16WithByteOrderMarkAndCrLf) {
  const std::string path = TfecLogin::ListNamesPath();
  ASSERT_TRUE(WriteNameList(path, {QStringLiteral("a"), QStringLiteral("张")}));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  // 14 bytes: the two-byte mark, then a and 张 at two bytes each, each followed by CR LF at four
  // bytes, so 2 + 6 + 6.
  EXPECT_EQ(bytes, std::string("\xFF\xFE"
                               "a\0\r\0\n\0\x20\x5F\r\0\n\0",
                               14));
  EXPECT_EQ(ReadNameList(path), (QStringList{QStringLiteral("a"), QStringLiteral("张")}));
  // A missing file reads as an empty list.
  EXPECT_TRUE(ReadNameList(path + ".missing").isEmpty());
}

TEST_F(LoginTest, CancelWithoutAChangeWritesNothing) {
  {
    // Each window lives in its own block, so it is destroyed before the next case starts.
    TfecLogin w;
    Child<QPushButton>(w, "bt_Close")->click();
    EXPECT_FALSE(FileExists(TfecLogin::UserInfoPath())) << "nothing changed, nothing written";
  }
  {
    TfecLogin w;
    Type(w, QStringLiteral("demo"), QStringLiteral("pw"));
    Login(w);  // a failed login remembers no name
    // UserInfoText is the text that would be saved; empty means nothing is written on close.
    EXPECT_TRUE(w.UserInfoText().empty());
    Child<QPushButton>(w, "bt_Close")->click();
    EXPECT_FALSE(FileExists(TfecLogin::UserInfoPath()));
  }
}

TEST_F(LoginTest, KeyboardFollowsConfirmsAndCancels) {
  TfecLogin w;
  w.show();
  auto* pwd = Child<QLineEdit>(w, "ed_Pwd");
  auto* button = Child<QPushButton>(w, "btKeyBoard");
  pwd->setText(QStringLiteral("ab"));

  button->click();
  ASSERT_TRUE(w.KeyBoard());
  EXPECT_TRUE(w.KeyBoardShown());
  EXPECT_EQ(w.KeyBoard()->Text, QStringLiteral("ab"));
  // The keyboard's top left sits 2 pixels up and left of the window's right edge, at the height of
  // the keyboard button within the password group.
  const QPoint expected =
      w.mapToGlobal(QPoint(w.width(), button->y() + Child<QWidget>(w, "gpUserPwd")->y())) -
      QPoint(2, 2);
  EXPECT_EQ(w.KeyBoard()->pos(), expected);
  w.KeyBoard()->findChild<QPushButton*>(QStringLiteral("NSpace"))->click();
  EXPECT_EQ(pwd->text(), QStringLiteral("ab ")) << "the password follows every key";
  // Cancel restores the text the password had when the keyboard opened and closes the keyboard.
  w.KeyBoard()->findChild<QPushButton*>(QStringLiteral("NCancel"))->click();
  EXPECT_EQ(pwd->text(), QStringLiteral("ab"));
  EXPECT_FALSE(w.KeyBoard());

  button->click();
  w.KeyBoard()->findChild<QPushButton*>(QStringLiteral("NBack"))->click();
  w.KeyBoard()->findChild<QPushButton*>(QStringLiteral("NEnter"))->click();
  // Enter keeps the edited text, a after the backspace, and hides the keyboard.
  EXPECT_EQ(pwd->text(), QStringLiteral("a"));
  EXPECT_FALSE(w.KeyBoardShown());

  button->click();
  button->click();  // a second click closes it
  EXPECT_FALSE(w.KeyBoard());
  button->click();
  // QPointer turns null when the keyboard is destroyed.
  QPointer<TfKeyBoard> open = w.KeyBoard();
  w.reject();
  // The keyboard goes away through deferred deletion, so posted deletions are flushed before the
  // check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(open.isNull()) << "closing the window closes its keyboard";
}

TEST_F(LoginTest, ChatLoginButtonSendsTheHostMessageAndCloses) {
  QWidget hostWindow;
  std::vector<int> received;
  // The host window is registered under a window class name; the callback records each message
  // sent to it and expects both parameters to be zero.
  RegisterHostWindow(&hostWindow, QStringLiteral("TfKolmClientMainForm"),
                     [&](int message, long long w, long long l) {
                       received.push_back(message);
                       EXPECT_EQ(w, 0);
                       EXPECT_EQ(l, 0);
                       return 0LL;
                     });
  TfecLogin w;
  w.show();
  Child<QPushButton>(w, "bt_QQLogin")->click();
  // Exactly one message, 1125, reaches the host.
  EXPECT_EQ(received, std::vector<int>{1125});
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(UserInfo.IsLogin);
}

}  // namespace
}  // namespace zer
