// The registration and personal data windows, and the plug-in slots that open
// them, against a real zer-sandbox with its demo data.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/account/AccountRules.h"
#include "core/account/Session.h"
#include "core/common/velFunctions.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/ChangeInfo.h"
#include "gui/account/RegisterUser.h"
#include "gui/account/ecLogin.h"
#include "gui/plugin/zer_avadidMain.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "support/SandboxWindowTest.h"

namespace zer {
namespace {

using test::Child;

// Shorthand for finding a QLineEdit by object name, used for every input field in these windows.
QLineEdit* Edit(QWidget& w, const char* name) {
  return Child<QLineEdit>(w, name);
}

class AccountSandboxTest : public test::SandboxWindowTest {
 protected:
  // Logs in as the login window does; false with the service's text.
  static bool LogIn(const std::string& name, const std::string& password,
                    std::string* error = nullptr) {
    AllowUiRequests setUp;
    TecProtocol client;
    if (zer::LogIn(client, name, password, 19)) return true;
    if (error) *error = client.LastError;
    return false;
  }
  // Fetches and parses the logged-in user's profile. Its expectations are non-fatal, so a failure
  // still returns whatever detail was read.
  static TUserDetail Profile() {
    AllowUiRequests check;
    TecProtocol client;
    std::string reply;
    TUserDetail detail;
    EXPECT_TRUE(client.GetUserProfile(reply)) << client.LastError;
    EXPECT_TRUE(client.ReadUserProfileReply(reply, detail)) << client.LastError;
    return detail;
  }
  // Fields 2 and 3 hold the login password and fields 10 and 11 the betting password. Question
  // item 3 is chosen.
  static void Fill(TFRegisterFrm& w, const QString& name) {
    Edit(w, "RzMaskEdit1")->setText(name);
    for (const char* e : {"RzMaskEdit2", "RzMaskEdit3"})
      Edit(w, e)->setText(QStringLiteral("login12"));
    for (const char* e : {"RzMaskEdit10", "RzMaskEdit11"})
      Edit(w, e)->setText(QStringLiteral("betting12"));
    Edit(w, "RzMaskEdit12")->setText(QStringLiteral("赵六"));
    Edit(w, "RzMaskEdit13")->setText(QStringLiteral("zl@example.com"));
    Child<QComboBox>(w, "RzComboBox1")->setCurrentIndex(3);
    Edit(w, "RzMaskEdit15")->setText(QStringLiteral("红色"));
  }
};

TEST_F(AccountSandboxTest, NewUserRegistersWithTheServiceQuestionAndCanLogIn) {
  TFRegisterFrm w;
  // Questions come from the service. Item 0 is a placeholder with data 0.
  w.LoadQuestions();
  EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
  auto* questions = Child<QComboBox>(w, "RzComboBox1");
  ASSERT_GT(questions->count(), 3);
  EXPECT_EQ(questions->itemText(0), QStringLiteral("--请选择密码提示问题--"));
  EXPECT_EQ(questions->itemData(0).toInt(), 0);
  EXPECT_EQ(questions->itemText(1), QStringLiteral("我的宠物名字?"));
  Fill(w, QStringLiteral("zhao6"));

  Child<QPushButton>(w, "RzButton1")->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该用户名可以使用!")});
  messages.clear();

  Child<QPushButton>(w, "RzButton2")->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("恭喜您,注册成功!")});
  EXPECT_EQ(w.result(), int(QDialog::Accepted));
  EXPECT_FALSE(UserInfo.IsLogin) << "registering does not log in";
  const std::string where = " FROM users WHERE name = 'zhao6'";
  // The stored question is item 3's data, not its index.
  EXPECT_EQ(Db("SELECT que" + where), std::to_string(questions->itemData(3).toInt()));
  EXPECT_EQ(Db("SELECT rt || '|' || em || '|' || cf || '|' || cf2" + where),
            "赵六|zl@example.com|zenlot|0");

  std::string error;
  // Registration keeps the two passwords apart, so only login12 logs in.
  EXPECT_FALSE(LogIn("zhao6", "betting12", &error)) << "the login password is the other one";
  EXPECT_TRUE(LogIn("zhao6", "login12", &error)) << error;
  EXPECT_EQ(UserInfo.UserName, "zhao6");
}

TEST_F(AccountSandboxTest, TakenNameIsRefusedWithTheServiceTextAndInputsStay) {
  // The database fingerprint is compared again at the end to show the refused registration wrote
  // nothing.
  const std::string before = test::Fingerprint(sandbox.DbPath());
  TFRegisterFrm w;
  w.show();
  Fill(w, QStringLiteral("alice"));
  Child<QPushButton>(w, "RzButton2")->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该用户名已被注册，请换一个！")});
  EXPECT_EQ(w.focusWidget(), Edit(w, "RzMaskEdit1"));
  EXPECT_EQ(Edit(w, "RzMaskEdit1")->text(), QStringLiteral("alice"));
  EXPECT_EQ(Edit(w, "RzMaskEdit2")->text(), QStringLiteral("login12"));
  EXPECT_EQ(Edit(w, "RzMaskEdit11")->text(), QStringLiteral("betting12"));
  EXPECT_EQ(Edit(w, "RzMaskEdit15")->text(), QStringLiteral("红色"));
  EXPECT_NE(w.result(), int(QDialog::Accepted));
  EXPECT_EQ(test::Fingerprint(sandbox.DbPath()), before);

  messages.clear();
  // A name of blanks passes the window's own checks and is refused by the service with one plain
  // message.
  Edit(w, "RzMaskEdit1")->setText(QStringLiteral("   "));
  Child<QPushButton>(w, "RzButton2")->click();
  ASSERT_EQ(messages.shown().size(), 1U) << "blanks pass the local check, not the service's";
  EXPECT_EQ(messages.shown()[0].kind,
            MessageKind::Plain);  // the last input check, told as the others
}

TEST_F(AccountSandboxTest, PasswordChangeTakesEffectForLaterRequestsAndLogins) {
  ASSERT_TRUE(LogIn("demo", "demo123"));
  TFChangeInfo w;
  w.LoadUserData();
  ASSERT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
  EXPECT_EQ(Edit(w, "UseNameEdit")->text(), QStringLiteral("demo"));
  auto* pages = Child<QTabWidget>(w, "RzPageControl1");
  pages->setCurrentIndex(0);
  Edit(w, "OldPassWordEdit")->setText(QStringLiteral("demo123"));
  // The blanks are trimmed away, as the stored password "fresh99" shows.
  Edit(w, "NewPassWordEdit")->setText(QStringLiteral(" fresh99 "));
  Edit(w, "AgainPassWordEdit")->setText(QStringLiteral(" fresh99 "));
  Child<QPushButton>(w, "bt_MdPwd")->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("修改投注密码成功")});
  EXPECT_EQ(UserInfo.PassWord, "fresh99");
  EXPECT_EQ(UserInfo.PassWordMd5, PasswordDigest("fresh99"));
  // Succeeds only if the session now signs requests with the digest of the new password.
  EXPECT_EQ(Profile().un, "demo") << "the next request signs with the new digest";

  std::string error;
  EXPECT_FALSE(LogIn("demo", "demo123"));
  EXPECT_TRUE(LogIn("demo", "fresh99", &error)) << error;
}

TEST_F(AccountSandboxTest, ContactAndCardChangesShowInTheProfile) {
  ASSERT_TRUE(LogIn("demo", "demo123"));
  {
    TFChangeInfo w;
    w.LoadUserData();
    ASSERT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Edit(w, "UersEdit")->text(), QStringLiteral("demo"));
    EXPECT_EQ(Edit(w, "OldCardEdit")->text(), QStringLiteral("622200001111****"));
    EXPECT_EQ(Edit(w, "OldCardBankEdit")->text(), QStringLiteral("中国工商银行"));

    Edit(w, "AddressEdit")->setText(QStringLiteral("深圳市福田区1号"));
    Edit(w, "MailNumEdit")->setText(QStringLiteral("518000"));
    Edit(w, "TelEdit")->setText(QStringLiteral("0755-12345678"));
    Edit(w, "EMailEdit")->setText(QStringLiteral("demo@zenlot.cn"));
    Edit(w, "QQEdit")->setText(QStringLiteral("12345678901"));
    Edit(w, "PassWordEdit1")->setText(QStringLiteral("demo123"));
    Child<QPushButton>(w, "bt_MdInfo")->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("修改用户信息成功")});

    messages.clear();
    Child<QTabWidget>(w, "RzPageControl1")->setCurrentIndex(2);
    Child<QRadioButton>(w, "rb_js")->setChecked(true);
    Child<QRadioButton>(w, "rb_other")->setChecked(true);
    Edit(w, "NewCardEdit")->setText(QStringLiteral("6227001234567890"));
    Edit(w, "NewCardBankEdit")->setText(QStringLiteral("建设银行北京分行"));
    Edit(w, "PassWordEdit2")->setText(QStringLiteral("demo123"));
    Child<QPushButton>(w, "bt_MdCard")->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("修改银行卡号成功")});
    EXPECT_EQ(Edit(w, "OldCardEdit")->text(), QStringLiteral("622200001111****"))
        << "the window does not reload";
  }
  const TUserDetail d = Profile();
  EXPECT_EQ(d.ad, "深圳市福田区1号");
  EXPECT_EQ(d.zc, "518000");
  EXPECT_EQ(d.tp, "0755-12345678");
  EXPECT_EQ(d.em, "demo@zenlot.cn");
  EXPECT_EQ(d.qq, "12345678901");
  EXPECT_EQ(d.bc, "6227001234567890");
  EXPECT_EQ(d.bn, "建设银行北京分行");
  EXPECT_EQ(d.bt, 3);
  EXPECT_EQ(d.bz, 1);

  TFChangeInfo again;
  again.LoadUserData();
  // The window shows the new card masked as its first 12 digits followed by "****".
  EXPECT_EQ(Edit(again, "OldCardEdit")->text(), QStringLiteral("622700123456****"));
  EXPECT_TRUE(Child<QRadioButton>(again, "rb_js")->isChecked());
  EXPECT_TRUE(Child<QRadioButton>(again, "rb_other")->isChecked());
  EXPECT_EQ(Edit(again, "MailNumEdit")->text(), QStringLiteral("518000"));
}

TEST_F(AccountSandboxTest, ServiceRefusalOfAChangeShowsItsText) {
  ASSERT_TRUE(LogIn("demo", "demo123"));
  TFChangeInfo w;
  w.LoadUserData();
  messages.clear();
  // The changed sid makes the service refuse the request. The database email is checked to stay
  // unchanged.
  UserInfo.Sid = "expired";  // the service no longer knows the session
  Edit(w, "EMailEdit")->setText(QStringLiteral("x@y.cn"));
  Edit(w, "PassWordEdit1")->setText(QStringLiteral("demo123"));
  Child<QPushButton>(w, "bt_MdInfo")->click();
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_NE(messages.texts()[0], QStringLiteral("修改用户信息成功"));
  EXPECT_FALSE(messages.texts()[0].isEmpty());
  EXPECT_NE(Db("SELECT em FROM users WHERE name = 'demo'"), "x@y.cn");
}

TEST_F(AccountSandboxTest, SlotsOpenRegistrationWithoutLoginAndPersonalDataAfterIt) {
  // The plug-in is created without InitPlug and released through FreePlug at the end of the test.
  auto* plug = new Tfzer_avadidMain;
  IPlugBase_filter* iface = plug->Interface();
  QStringList shown;
  QString changeName;
  ScopedModalHandler modal([&](QDialog& d) {
    shown << QString::fromLatin1(d.metaObject()->className());
    // Fills and submits the login window as a user would, then returns whatever result the login
    // click left.
    if (auto* login = qobject_cast<TfecLogin*>(&d)) {
      login->findChild<QComboBox*>(QStringLiteral("Comb_UserName"))
          ->setEditText(QStringLiteral("demo"));
      Edit(d, "ed_Pwd")->setText(QStringLiteral("demo123"));
      Child<QPushButton>(d, "bt_Login")->click();
      return d.result();
    }
    if (qobject_cast<TFChangeInfo*>(&d)) changeName = Edit(d, "UersEdit")->text();
    if (auto* reg = qobject_cast<TFRegisterFrm*>(&d)) {
      EXPECT_GT(Child<QComboBox>(*reg, "RzComboBox1")->count(), 3) << "service questions";
    }
    return int(QDialog::Rejected);
  });
  // Registration opens without a login gate, and the slot returns the dialog's result.
  EXPECT_EQ(iface->lpVtbl->ShowRegister(iface), int(QDialog::Rejected));
  EXPECT_EQ(shown, QStringList{QStringLiteral("zer::TFRegisterFrm")});
  EXPECT_FALSE(UserInfo.IsLogin);

  shown.clear();
  // Logged out, the slot first shows the login window, which the handler completes, and then the
  // personal data window for "demo".
  iface->lpVtbl->ShowChangeInfo(iface);
  EXPECT_EQ(shown,
            (QStringList{QStringLiteral("zer::TfecLogin"), QStringLiteral("zer::TFChangeInfo")}));
  EXPECT_TRUE(UserInfo.IsLogin);
  EXPECT_EQ(changeName, QStringLiteral("demo"));
  EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
  iface->lpVtbl->FreePlug(iface);
}

}  // namespace
}  // namespace zer
