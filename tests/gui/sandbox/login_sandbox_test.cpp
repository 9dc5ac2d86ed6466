// The login window, the plug-in's login slot and the withdrawal page against a
// real zer-sandbox with its demo account.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/common/Settings.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "gui/account/ecLogin.h"
#include "gui/plugin/uFrmShowURL.h"
#include "gui/plugin/zer_avadidMain.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/WebView.h"
#include "support/SandboxWindowTest.h"

namespace zer {
namespace {

class LoginSandboxTest : public test::SandboxWindowTest {
 protected:
  // Fills the user-name combo's edit text and the password field, then clicks the login button,
  // finding each child by its object name; a renamed widget makes findChild return null here. It
  // works on unshown dialogs too, as the wrong-password test never calls show.
  static void Login(QDialog& w, const QString& name, const QString& password) {
    w.findChild<QComboBox*>(QStringLiteral("Comb_UserName"))->setEditText(name);
    w.findChild<QLineEdit*>(QStringLiteral("ed_Pwd"))->setText(password);
    w.findChild<QPushButton*>(QStringLiteral("bt_Login"))->click();
  }
};

TEST_F(LoginSandboxTest, GoodLoginFillsTheRecordTellsOnceAndRemembersTheName) {
  // Round 0 logs in fresh; round 1 logs in while demo is already logged in, which makes the window
  // ask the switch question, answered yes in advance by queueAnswer before the click.
  for (int round = 0; round < 2; ++round) {
    TfecLogin w;
    int logins = 0;
    // Checking IsLogin inside the callback proves the window calls OnLogin only after the global
    // record is filled; the counter proves it calls it once per login.
    w.OnLogin = [&](QObject&) {
      ++logins;
      EXPECT_TRUE(UserInfo.IsLogin) << "told after the record is filled";
    };
    w.show();
    if (round == 1) messages.queueAnswer(true);  // switch from demo to demo
    // Spaces around both name and password: the record below holds "demo" and "demo123", so the
    // window trims both before sending and storing them.
    Login(w, QStringLiteral(" demo "), QStringLiteral(" demo123 "));
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(logins, 1);
  }
  // One message over both rounds: the first login shows nothing, the second only the switch
  // question.
  EXPECT_EQ(messages.texts(),
            QStringList{QStringLiteral("用户:demo 已登录,是否要切换成用户:demo")});
  EXPECT_TRUE(UserInfo.IsLogin);
  EXPECT_EQ(UserInfo.UserName, "demo");
  EXPECT_EQ(UserInfo.PassWord, "demo123");
  // The stored digest is of the trimmed password.
  EXPECT_EQ(UserInfo.PassWordMd5, TMd5Encrypt::Md5OfBytes("demo123"));
  EXPECT_EQ(UserInfo.ClientCode, 19);
  EXPECT_FALSE(UserInfo.Sid.empty());
  // Round two logs in the same name again, yet the list read back from ListNamesPath holds it
  // once.
  EXPECT_EQ(ReadNameList(TfecLogin::ListNamesPath()), QStringList{QStringLiteral("demo")})
      << "a name already in the list is not added again";
}

// The window is never shown. One service message, result 0 (the value of QDialog::Rejected, so not
// accepted), no login, and the password field keeps its text and stays enabled for another try.
TEST_F(LoginSandboxTest, WrongPasswordShowsTheServiceTextAndKeepsTheInputs) {
  TfecLogin w;
  Login(w, QStringLiteral("demo"), QStringLiteral("wrong"));
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_FALSE(messages.texts()[0].isEmpty());
  EXPECT_EQ(w.result(), 0);
  EXPECT_FALSE(UserInfo.IsLogin);
  EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("ed_Pwd"))->text(), QStringLiteral("wrong"));
  EXPECT_TRUE(w.findChild<QLineEdit*>(QStringLiteral("ed_Pwd"))->isEnabled());
}

// A host behind the plug-in's C interface. base is the first member, so Of can cast the interface
// pointer the plug-in hands back into the CountingHost that holds it.
struct CountingHost {
  IHostBase_filter base{&kVtbl};
  int changes = 0;
  bool lastIsLogin = false;
  static CountingHost& Of(IHostBase_filter* h) { return *reinterpret_cast<CountingHost*>(h); }
  static int32_t Query(IHostBase_filter*, const PlugGuid*, void**) { return PLUG_E_NOINTERFACE; }
  static int32_t Count(IHostBase_filter*) { return -1; }
  static void Change(IHostBase_filter* h, const ::TUserInfo* info) {
    ++Of(h).changes;
    Of(h).lastIsLogin = info->IsLogin != 0;
  }
  static void Get(IHostBase_filter*, ::TUserInfo* result) { *result = ToPlugUserInfo(TUserInfo{}); }
  static void List(IHostBase_filter*, TLottArys* result) { *result = PlugLottArysAlloc(0); }
  static void Unused(IHostBase_filter*) {}
  // The table is positional: each function fills the slot at that position in the vtable's
  // declaration, so Change must stay in the fourth slot for the counts below to move.
  static constexpr IHostBase_filterVtbl kVtbl = {Query,  Count,  Count,  Change, Get,
                                                 Unused, List,   Unused, Unused, Unused,
                                                 Unused, Unused, Unused, Unused};
};

TEST_F(LoginSandboxTest, LoginSlotTellsTheHostOnceAndTheWithdrawalPageIsSigned) {
  CountingHost host;
  auto* plug = new Tfzer_avadidMain;
  IPlugBase_filter* iface = plug->Interface();
  iface->lpVtbl->InitPlug(iface, &host.base, 28);

  QString pageAddress;
  // Every modal dialog the plug-in opens passes through here: the URL page records its last
  // address and is accepted; any other dialog is taken as the login window, filled with the demo
  // account, and its own result is returned.
  ScopedModalHandler modal([&](QDialog& d) {
    if (auto* page = qobject_cast<TFrmShowURL*>(&d)) {
      pageAddress = page->IIE()->lastAddress();
      return int(QDialog::Accepted);
    }
    Login(d, QStringLiteral("demo"), QStringLiteral("demo123"));
    return d.result();
  });
  // ShowLogin returns the login dialog's result, and the host's change callback has run once with
  // a logged-in record.
  EXPECT_EQ(iface->lpVtbl->ShowLogin(iface), int(QDialog::Accepted));
  EXPECT_EQ(host.changes, 1);
  EXPECT_TRUE(host.lastIsLogin);

  iface->lpVtbl->ShowAccountOut(iface);
  EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
  // The query comes from MemberPageQuery over the withdrawal page, the record just filled and the
  // settings' salt, so the check fails if the plug-in signs with other values.
  const std::string query = MemberPageQuery(kWithdrawalPage, UserInfo, CurrentSettings()->webSalt);
  EXPECT_TRUE(pageAddress.endsWith(QStringLiteral("?") + QString::fromStdString(query)))
      << pageAddress.toStdString();
  EXPECT_TRUE(pageAddress.startsWith(QString::fromStdString(sandbox.BaseUrl())))
      << pageAddress.toStdString();
  EXPECT_EQ(host.changes, 1) << "the page does not notify the host";

  // Logout asks first; the queued yes lets it go on, and the host hears the logged-out record as
  // the second change.
  messages.queueAnswer(true);
  iface->lpVtbl->Logout(iface);
  EXPECT_EQ(host.changes, 2);
  EXPECT_FALSE(host.lastIsLogin);
  iface->lpVtbl->FreePlug(iface);
}

}  // namespace
}  // namespace zer
