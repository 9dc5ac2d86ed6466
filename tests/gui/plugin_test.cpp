// The plug-in object inside the process: the host's records, the login gate, the
// withdrawal page and its signed query.

#include <gtest/gtest.h>

#include <QDialog>

#include "core/common/velEncrypt.h"
#include "gui/plugin/zer_avadidMain.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "support/GuiFixture.h"

namespace zer {
namespace {

// Letters and digits pass through unchanged, while "-", "_", ".", "~" and blanks are
// percent-escaped like other bytes. The sid is inserted exactly as given, with its "+" and "/".
TEST(WithdrawalQuery, EncodesTheNameAsGbkAndSignsIt) {
  const struct {
    const char* name;
    const char* encoded;
  } cases[] = {
      {"demo", "demo"},
      {"张三 x", "%D5%C5%C8%FD%20x"},  // GBK bytes, blank as %20
      {"a-b_c.d~e", "a%2Db%5Fc%2Ed%7Ee"},
  };
  for (const auto& c : cases) {
    TUserInfo user;
    user.UserName = c.name;
    user.Sid = "S+1/2";
    user.PassWordMd5 = "0123456789ABCDEF0123456789ABCDEF";
    const std::string salt = "websalt-17-chars!";
    // The crc is the MD5 of the salt, the encoded name and the password digest, so it depends on
    // the escaped form of the name, not the raw one.
    const std::string crc = TMd5Encrypt::Md5OfBytes(salt + c.encoded + user.PassWordMd5);
    EXPECT_EQ(MemberPageQuery(kWithdrawalPage, user, salt),
              std::string("type=4&sid=S+1/2&UserName=") + c.encoded +
                  "&Password=0123456789ABCDEF0123456789ABCDEF&crc=" + crc)
        << c.name;
  }
}

// A host written against the interface, counting what the plug-in asks of it.
struct FakeHost {
  // base is the first member, and the plug-in passes back its address. Of casts that pointer back
  // to reach the counters.
  IHostBase_filter base{&kVtbl};
  int changes = 0;
  TUserInfo lastSeen;
  static FakeHost& Of(IHostBase_filter* h) { return *reinterpret_cast<FakeHost*>(h); }
  // Refuses every interface query.
  static int32_t Query(IHostBase_filter*, const PlugGuid*, void**) { return PLUG_E_NOINTERFACE; }
  static int32_t Count(IHostBase_filter*) { return -1; }
  // Counts the host's change notices and keeps the record converted back to TUserInfo, so tests
  // can read the fields sent.
  static void Change(IHostBase_filter* h, const ::TUserInfo* info) {
    ++Of(h).changes;
    Of(h).lastSeen = FromPlugUserInfo(*info);
  }
  // Supplies only Vf and Guid. The init test expects these values to end up in UserInfo.
  static void Get(IHostBase_filter*, ::TUserInfo* result) {
    TUserInfo host;
    host.Vf = "VF";
    host.Guid = "HOST-GUID";
    *result = ToPlugUserInfo(host);
  }
  // Hands over a one-entry list for lottery 28.
  static void List(IHostBase_filter*, TLottArys* result) {
    *result = PlugLottArysAlloc(1);
    result->Items[0].LotId = 28;
    result->Items[0].LotName = NewPlugStr("超级大乐透");
    result->Items[0].LotGroup = 2;
  }
  static void Unused(IHostBase_filter*) {}
  // Slots are filled in the order of IHostBase_filterVtbl's fields. Count fills two slots and
  // Unused fills the slots the tests never reach.
  static constexpr IHostBase_filterVtbl kVtbl = {Query,  Count,  Count,  Change, Get,
                                                 Unused, List,   Unused, Unused, Unused,
                                                 Unused, Unused, Unused, Unused};
};

class PlugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plug = new Tfzer_avadidMain;
    iface = plug->Interface();
    // Every call goes through the interface's vtable, as a real host would make it, with lottery
    // 28.
    iface->lpVtbl->InitPlug(iface, &host.base, 28);
  }
  void TearDown() override { iface->lpVtbl->FreePlug(iface); }
  test::ProgramFolder folder;
  ScriptedMessages messages;
  FakeHost host;
  Tfzer_avadidMain* plug = nullptr;
  IPlugBase_filter* iface = nullptr;
};

TEST_F(PlugTest, InitTakesTheHostsRecordListAndSetsTheClientCode) {
  // InitPlug sets the process client code to 19 and copies the host's record into UserInfo.
  EXPECT_EQ(ProcessClientCode(), 19);
  EXPECT_EQ(UserInfo.Vf, "VF");
  EXPECT_EQ(UserInfo.Guid, "HOST-GUID");
  ASSERT_EQ(plug->LottArys().size(), 1U);
  EXPECT_EQ(plug->LottArys()[0].LotName, "超级大乐透");
  EXPECT_EQ(plug->LotteryId(), 28);
}

TEST_F(PlugTest, GateOffersTheLoginWindowAndFailsWhenItIsCancelled) {
  int shown = 0;
  // Rejecting stands in for the user cancelling the login window each time it is shown.
  ScopedModalHandler modal([&](QDialog& d) {
    ++shown;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("用户登录－澜星ZENLOT彩票代购客户端"));
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(plug->EnsureLogin());
  EXPECT_EQ(shown, 1);
  // The withdrawal slot is behind the same gate, so it shows the login window a second time and
  // then does nothing.
  iface->lpVtbl->ShowAccountOut(iface);  // gated: the login window again, then nothing
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(host.changes, 0);

  UserInfo.IsLogin = true;
  // An already logged-in user passes the gate without any window.
  EXPECT_TRUE(plug->EnsureLogin());
  EXPECT_EQ(shown, 2);
}

TEST_F(PlugTest, WithdrawalShowsTheServiceErrorAndOpensNoPage) {
  UserInfo.IsLogin = true;
  UserInfo.UserName = "demo";
  int pages = 0;
  // No service runs in this test, so the query fails before any page dialog opens. An Info box
  // reports the failure.
  ScopedModalHandler modal([&](QDialog&) { return ++pages, int(QDialog::Accepted); });
  iface->lpVtbl->ShowAccountOut(iface);
  EXPECT_EQ(pages, 0);
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_EQ(messages.shown()[0].kind, MessageKind::Info);
  EXPECT_EQ(messages.texts()[0], QStringLiteral("网络连接有误！暂时无法连接服务器或者服务器忙！"));
}

TEST_F(PlugTest, LogoutTellsTheHostWithTheClearedRecord) {
  UserInfo.IsLogin = true;
  UserInfo.UserName = "demo";
  UserInfo.Money = 5;
  UserInfo.Sid = "SID";
  // Answers yes to the logout question.
  messages.queueAnswer(true);
  iface->lpVtbl->Logout(iface);
  EXPECT_EQ(messages.texts(), QStringList{LogoutQuestion("demo")});
  EXPECT_EQ(LogoutQuestion("demo"), QStringLiteral("您是否确定要注销\"demo\"？"));
  // The host is told once. The record it receives is logged out with the money zeroed, but it
  // still carries the sid.
  EXPECT_EQ(host.changes, 1);
  EXPECT_FALSE(host.lastSeen.IsLogin);
  EXPECT_EQ(host.lastSeen.Money, 0);
  EXPECT_EQ(host.lastSeen.Sid, "SID");
}

TEST_F(PlugTest, NetSettingIsKeptAsGiven) {
  // A null password is stored as an empty string.
  iface->lpVtbl->SetNetSetting(iface, 1, 3128, "10.0.0.1", "me", nullptr);
  EXPECT_EQ(plug->SavedNetSetting().NetType, 1);
  EXPECT_EQ(plug->SavedNetSetting().Port, 3128);
  EXPECT_EQ(plug->SavedNetSetting().IP, "10.0.0.1");
  EXPECT_EQ(plug->SavedNetSetting().User, "me");
  EXPECT_EQ(plug->SavedNetSetting().Password, "");
}

}  // namespace
}  // namespace zer
