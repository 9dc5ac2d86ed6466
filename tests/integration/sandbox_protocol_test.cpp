// The protocol client of the product against the sandbox: the same joint
// purchase as the hand-written flow, through TecProtocol and its readers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "SandboxProcess.h"
#include "core/common/Settings.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/protocol/UserInfo.h"
#include "core/protocol/ecProtocol.h"

namespace zer::test {
namespace {

// Local date from the host clock as YYYY-MM-DD, used as both ends of the statement range.
std::string Today() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &parts);
  return buffer;
}

class SandboxProtocol : public ::testing::Test {
 protected:
  // The product's code reads global settings and the global UserInfo, so every test loads the
  // sandbox's settings, points the app folder at the sandbox and starts from an empty session.
  void SetUp() override {
    ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
    // The environment's proxy must not carry loopback requests away.
    unsetenv("http_proxy");
    // Both spellings are cleared, because either of them may be read.
    unsetenv("HTTP_PROXY");
    std::string error;
    ASSERT_TRUE(LoadServiceSettings(sandbox.AppDir(), settings, error)) << error;
    SetCurrentSettings(settings);
    SetAppFolder(sandbox.AppDir());
    UserInfo = TUserInfo();
    UserInfo.ClientCode = 19;
  }

  // The global settings are reset so that later tests do not see the sandbox's.
  void TearDown() override { ResetCurrentSettings(); }

  // Logs in as the login window does: the reply fills the session.
  bool LogIn(const std::string& name) {
    // ReadLoginReply fills UserInfo from the reply, including Sid, Money and IsLogin.
    TecProtocol protocol;
    std::string reply;
    if (!protocol.Login(name, "demo123", reply) || !protocol.ReadLoginReply(reply)) return false;
    UserInfo.PassWord = "demo123";
    // The plain password is copied in first, so that Md5Str can turn it into the digest used for
    // signing.
    UserInfo.PassWordMd5 = "demo123";
    TMd5Encrypt::Md5Str(UserInfo.PassWordMd5);
    return UserInfo.IsLogin;
  }

  SandboxProcess sandbox;
  ServiceSettings settings;
};

TEST_F(SandboxProtocol, JointPurchaseThroughTheClient) {
  ASSERT_TRUE(LogIn("alice"));
  EXPECT_EQ(UserInfo.Money, 5000);
  TecProtocol protocol;
  std::string reply;
  EXPECT_TRUE(protocol.CheckVersion(2, UserInfo.Guid, reply)) << protocol.LastError;
  ASSERT_TRUE(protocol.GetIssueList(28, 0, reply)) << protocol.LastError;
  TExpectInfo expect;
  std::vector<std::string> issues;
  ASSERT_TRUE(protocol.ReadIssueListReply(1, reply, expect, issues));
  // The last five closed issues, the one on sale and the next two.
  ASSERT_EQ(issues.size(), 8u);
  EXPECT_EQ(issues[5], expect.exp);
  ASSERT_FALSE(expect.exp.empty());

  TNewProjectInfo info;
  info.lotid = 28;
  info.pid = 1;
  info.exp = expect.exp;
  info.am = 36;
  // The same numbers as the hand-written flow: 2 of 12 shares at 3 yuan leave alice at 4994.
  info.an = 12;
  info.hn = 2;
  info.bs = 1;
  // The title holds "&" and "<", so the detail reply below checks that they come back unchanged.
  info.tl = "协议测试 & <合买>";
  info.myuser = "all";
  info.isup = 1;
  info.ishm = 1;
  info.code = "01,02,03,04,05,06|01,02,03";
  ASSERT_TRUE(protocol.CreateProject(info, reply)) << protocol.LastError;
  int id = 0;
  ASSERT_TRUE(protocol.ReadCreateProjectReply(reply, id));
  ASSERT_GT(id, 0);
  EXPECT_EQ(UserInfo.Money, 4994);

  ASSERT_TRUE(LogIn("bob"));
  // 12 yuan for 4 shares, so bob goes from 5000 to 4988.
  ASSERT_TRUE(protocol.JoinProject(28, 1, reply, 12, 4, id)) << protocol.LastError;
  ASSERT_TRUE(protocol.ReadBalanceReply(reply));
  EXPECT_EQ(UserInfo.Money, 4988);

  ASSERT_TRUE(LogIn("alice"));
  // 9 yuan guarantees 3 shares, so alice goes from 4994 to 4985.
  ASSERT_TRUE(protocol.AddGuarantee(28, 1, reply, 9, 3, id)) << protocol.LastError;
  ASSERT_TRUE(protocol.ReadBalanceReply(reply));
  EXPECT_EQ(UserInfo.Money, 4985);

  ASSERT_TRUE(protocol.GetProjectDetail(28, 1, reply, id)) << protocol.LastError;
  TSingleProjectInfo project;
  TMyBuyInfos buyers;
  ASSERT_TRUE(protocol.ReadProjectDetailReply(reply, project, buyers));
  EXPECT_EQ(project.tl, "协议测试 & <合买>");
  EXPECT_EQ(project.hn, 6);
  EXPECT_EQ(project.isbd, 1);
  EXPECT_DOUBLE_EQ(project.bdm, 9);
  ASSERT_EQ(buyers.size(), 2u);
  // Buyers come newest first, so bob is ahead of alice.
  EXPECT_EQ(buyers[0].un, "bob");
  EXPECT_DOUBLE_EQ(buyers[0].mym, 12);

  ASSERT_TRUE(protocol.GetAccountDetail(0, Today(), Today(), reply)) << protocol.LastError;
  TUserTradeInfos trades;
  ASSERT_TRUE(protocol.ReadAccountDetailReply(reply, trades));
  ASSERT_GE(trades.size(), 2u);
  // Newest first: the 9-yuan guarantee freeze at 301, then the 6-yuan share freeze at 38, with the
  // balances after each.
  EXPECT_EQ(trades[0].tid, 301);
  EXPECT_DOUBLE_EQ(trades[0].pm, 9);
  EXPECT_DOUBLE_EQ(trades[0].hp, 4985);
  EXPECT_EQ(trades[1].tid, 38);
  EXPECT_DOUBLE_EQ(trades[1].pm, 6);
  EXPECT_DOUBLE_EQ(trades[1].hp, 4994);
}

TEST_F(SandboxProtocol, RefusalsReachTheClientAsTheServiceText) {
  ASSERT_TRUE(LogIn("alice"));
  TecProtocol protocol;
  std::string reply;

  // A session the service does not know.
  std::string sid = UserInfo.Sid;
  // A well-formed 32-character sid that the service never issued.
  UserInfo.Sid = "0123456789ABCDEF0123456789ABCDEF";
  EXPECT_FALSE(protocol.GetUserProfile(reply));
  EXPECT_EQ(protocol.LastError, "登录已失效，请重新登录！");
  UserInfo.Sid = sid;
  // With the real sid back, the same call succeeds, so only the sid caused the refusal.
  EXPECT_TRUE(protocol.GetUserProfile(reply)) << protocol.LastError;

  // A client with another salt signs wrongly.
  ServiceSettings other = settings;
  other.requestSalt = "AbCdEfGhIjKlMnOp，。！？";
  // Requests are now signed with a salt the service does not use; the real settings are restored
  // right after.
  SetCurrentSettings(other);
  EXPECT_FALSE(protocol.GetUserProfile(reply));
  EXPECT_EQ(protocol.LastError, "数据校验失败，请求被拒绝！");
  SetCurrentSettings(settings);

  // Initiation in the issue whose deadline has passed.
  ASSERT_TRUE(protocol.GetIssueList(28, 0, reply));
  TExpectInfo expect;
  std::vector<std::string> issues;
  ASSERT_TRUE(protocol.ReadIssueListReply(1, reply, expect, issues));
  TNewProjectInfo info;
  info.lotid = 28;
  info.pid = 1;
  // Issues 0 to 4 are closed, so this one is past its deadline.
  info.exp = issues[4];  // the issue before the current one
  info.am = 36;
  info.an = 12;
  info.hn = 2;
  info.bs = 1;
  info.tl = "过期";
  info.isup = 1;
  info.ishm = 1;
  info.code = "01,02,03,04,05,06|01,02,03";
  EXPECT_FALSE(protocol.CreateProject(info, reply));
  EXPECT_NE(protocol.LastError.find("截止"), std::string::npos) << protocol.LastError;
}

}  // namespace
}  // namespace zer::test
