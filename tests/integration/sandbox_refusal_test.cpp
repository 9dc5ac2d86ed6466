// Requests the service must refuse: each gets state 0 with a Chinese des, and
// the database is exactly as it was before.

#include <gtest/gtest.h>

#include <functional>

#include "SandboxDb.h"
#include "SandboxOps.h"

namespace zer::test {
namespace {

bool HasChinese(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

class SandboxRefusal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
    ASSERT_TRUE(Login(client, "alice", kDemoPassword, alice).Ok());
    ASSERT_TRUE(Login(client, "bob", kDemoPassword, bob).Ok());
    ASSERT_TRUE(Login(client, "demo", kDemoPassword, demo).Ok());
    issue = ActiveIssue(client, "1");
    // 21 bets, multiple 99: 4158 yuan in 4158 shares, more than demo has.
    NewProject big;
    big.exp = issue.exp;
    big.code = "05,09,14,22,28,33,35|02,11";
    big.bs = "99";
    big.am = big.an = "4158";
    big.hn = "1";
    big.pm = "1";
    TestReply created = CreateProject(client, alice, big);
    ASSERT_TRUE(created.Ok()) << created.des;
    bigId = created["id"];
    small.exp = issue.exp;
    small.code = "01,02,03,04,05,06|01,02,03";
    small.am = "36";
    small.an = "12";
    small.hn = "1";
    small.pm = "3";
    created = CreateProject(client, alice, small);
    ASSERT_TRUE(created.Ok()) << created.des;
    smallId = created["id"];
  }

  // Sends the request and checks the refusal and that nothing changed.
  void ExpectRefused(const std::function<TestReply()>& send, int tp, const std::string& desPart) {
    std::string before = Dump(sandbox.DbPath());
    TestReply reply = send();
    ASSERT_TRUE(reply.parsed) << reply.raw;
    EXPECT_EQ(reply.state, "0");
    EXPECT_EQ(reply.tp, std::to_string(tp + 1));
    EXPECT_TRUE(HasChinese(reply.des)) << reply.des;
    EXPECT_NE(reply.des.find(desPart), std::string::npos) << reply.des;
    EXPECT_EQ(Dump(sandbox.DbPath()), before);
  }

  SandboxProcess sandbox;
  SandboxClient client{sandbox};
  Account alice, bob, demo;
  Issue issue;
  NewProject small;
  std::string bigId, smallId;
};

TEST_F(SandboxRefusal, SignaturesPasswordsAndSessions) {
  struct Case {
    const char* name;
    std::function<TestReply()> send;
    int tp;
    const char* des;
  };
  Account wrongPassword = bob;
  wrongPassword.pw = Md5Of("wrong-password");
  Account stranger = bob;
  stranger.un = "nobody";
  Account foreignSession = bob;
  foreignSession.sid = alice.sid;
  Account lostSession = bob;
  lostSession.sid = "0123456789ABCDEF0123456789ABCDEF";
  auto joinSigned = [&](const std::string& salt, const std::string& signedAmount) {
    PackWriter p;
    p.Add("ver", "1.60").Add("un", bob.un).Add("pw", bob.pw).Add("ut", bob.ut).Add("lotid", "28");
    p.Add("pid", "1").Add("id", smallId).Add("num", "1").Add("rm", "3").Add("bm", "19");
    p.Sign(salt, {bob.un, bob.pw, smallId, "28", "1", signedAmount});
    return client.Post(112, p);
  };
  const Case cases[] = {
      {"signed with another salt", [&] { return joinSigned("another salt", "3"); }, 112, "校验"},
      {"signature over other values", [&] { return joinSigned(client.Salt(), "30"); }, 112, "校验"},
      {"wrong password", [&] { return Join(client, wrongPassword, "1", smallId, "1", "3"); }, 112,
       "密码"},
      {"unknown user", [&] { return Join(client, stranger, "1", smallId, "1", "3"); }, 112, "密码"},
      {"unknown session", [&] { return UserProfile(client, lostSession); }, 144, "登录"},
      {"session of another user", [&] { return UserProfile(client, foreignSession); }, 144, "登录"},
      // A page needs no session, but one that is sent must still be the user's own.
      {"stale session where none is needed", [&] { return WebUrl(client, lostSession, "1"); }, 126,
       "登录"},
      {"wrong password with a good session", [&] { return UserProfile(client, wrongPassword); },
       144, "密码"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(c.send, c.tp, c.des);
  }
}

TEST_F(SandboxRefusal, MalformedPacks) {
  struct Case {
    const char* name;
    std::string body;
    int tp;
  };
  auto joinWith = [&](bool idFirst, bool extra) {
    PackWriter p;
    p.Add("ver", "1.60").Add("un", bob.un).Add("pw", bob.pw).Add("ut", bob.ut);
    if (idFirst)
      p.Add("id", smallId).Add("lotid", "28").Add("pid", "1");
    else
      p.Add("lotid", "28").Add("pid", "1").Add("id", smallId);
    p.Add("num", "1").Add("rm", "3").Add("bm", "19");
    if (extra) p.Add("note", "x");
    p.Sign(client.Salt(), {bob.un, bob.pw, smallId, "28", "1", "3"});
    return FormBody(112, p.Xml(), WireForm::Double);
  };
  const Case cases[] = {
      {"elements out of order", joinWith(true, false), 112},
      {"an element the request does not have", joinWith(false, true), 112},
      {"not XML",
       FormBody(112, "<?xml version='1.0' encoding='gb2312'?><xml><ver>1", WireForm::Double), 112},
      {"another document element",
       FormBody(104, "<?xml version='1.0' encoding='gb2312'?><pack><ver>1.60</ver></pack>",
                WireForm::Single),
       104},
      {"a value with markup inside",
       FormBody(104,
                "<?xml version='1.0' encoding='gb2312'?><xml><ver>1.60</ver><lotid><b>28</b>"
                "</lotid><type>0</type></xml>",
                WireForm::Single),
       104},
      {"unknown request type", FormBody(998, "<xml><ver>1.60</ver></xml>", WireForm::Single), 998},
      {"no pack at all", "tp=104", 104},
      {"not a form", "hello", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused([&] { return client.PostBody(c.body); }, c.tp, "");
  }
}

TEST_F(SandboxRefusal, MoneyAndShareRules) {
  struct Case {
    const char* name;
    std::function<TestReply()> send;
    int tp;
    const char* des;
  };
  NewProject badCode = small, badAmount = small, badShareMoney = small, closed = small;
  badCode.code = "01,02,03,04,36|01,02";
  // A banker that is also a drag: the input frames' rules pass, a ticket cannot.
  NewProject bankerAlsoDrag = small;
  bankerAlsoDrag.pid = "135";
  bankerAlsoDrag.code = "[D:01,02][T:02,03,04,05]|[D:][T:01,02]";
  bankerAlsoDrag.am = "8";
  bankerAlsoDrag.an = "8";
  bankerAlsoDrag.pm = "1";
  badAmount.am = "40";
  badAmount.pm = "3.34";
  badShareMoney.pm = "3.5";
  std::string pastIssue;
  for (const Row& row : UnpackRows(IssueList(client, 28)["exp"]))
    if (row.at("f1") < issue.f && row.at("exp") != issue.exp) pastIssue = row.at("exp");
  ASSERT_FALSE(pastIssue.empty());
  closed.exp = pastIssue;
  const Case cases[] = {
      {"purchase beyond the balance",
       [&] { return Join(client, demo, "1", bigId, "1500", "1500"); }, 112, "余额不足"},
      {"more shares than are left", [&] { return Join(client, bob, "1", smallId, "12", "36"); },
       112, "剩余份数"},
      {"amount that does not match the shares",
       [&] { return Join(client, bob, "1", smallId, "2", "3"); }, 112, "不符"},
      {"no shares", [&] { return Join(client, bob, "1", smallId, "0", "0"); }, 112, "至少"},
      {"unknown project", [&] { return Join(client, bob, "1", "99999", "1", "3"); }, 112, "不存在"},
      {"guarantee by someone else",
       [&] { return AddGuarantee(client, bob, "1", smallId, "3", "9"); }, 136, "发起人"},
      {"cancel by someone else", [&] { return Cancel(client, 120, bob, "1", smallId); }, 120,
       "发起人"},
      {"invalid compound code", [&] { return CreateProject(client, alice, badCode); }, 160,
       "格式不正确"},
      {"banker that is also a drag", [&] { return CreateProject(client, alice, bankerAlsoDrag); },
       160, "格式不正确"},
      {"amount not matching the bets", [&] { return CreateProject(client, alice, badAmount); }, 160,
       "不符"},
      {"share money not matching", [&] { return CreateProject(client, alice, badShareMoney); }, 160,
       "每份金额"},
      {"initiation after the deadline", [&] { return CreateProject(client, alice, closed); }, 160,
       "截止"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(c.send, c.tp, c.des);
  }
}

TEST_F(SandboxRefusal, BetFilesPayForTheirBets) {
  const std::string five =
      "01,02,03,04,05|01,02\r\n02,03,04,05,06|01,02\r\n03,04,05,06,07|01,02\r\n"
      "04,05,06,07,08|01,02\r\n05,06,07,08,09|01,02";
  struct Case {
    const char* pid;
    std::string code;
    const char* am;
    bool packed;
    const char* refusal;  // nullptr: accepted
  };
  const Case cases[] = {
      {"3", five, "10", false, nullptr},
      {"3", five, "10", true, nullptr},
      {"3", five, "12", false, "与方案金额不符"},
      {"99", five, "10", false, "与方案金额不符"},
      {"99", five, "15", false, nullptr},
      {"101", "01,02\r\n03,04\r\n11,12", "6", false, nullptr},
      {"101", "01,02\r\n03,04,05", "4", false, "第2注号码格式不正确"},
      {"3", "01,02,03,04,05|01,02$01,02,03,04,05,06|01,02", "4", false, "第2注号码格式不正确"},
      {"3", "01,02,03,04,05|01,02\r\n\r\n", "2", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pid) + " " + c.am + (c.packed ? " packed" : ""));
    NewProject n = small;
    n.pid = c.pid;
    n.exp = ActiveIssue(client, c.pid).exp;
    n.code = c.packed ? TGZip::PackText(c.code) : c.code;
    n.isys = c.packed ? "1" : "0";
    n.isds = "1";
    n.am = n.an = c.am;
    n.pm = "1";
    if (c.refusal) {
      ExpectRefused([&] { return CreateProject(client, alice, n); }, 160, c.refusal);
    } else {
      TestReply created = CreateProject(client, alice, n);
      EXPECT_TRUE(created.Ok()) << created.des;
    }
  }
}

TEST_F(SandboxRefusal, GuaranteeMustCoverAFifthOrAllThatIsLeft) {
  // 10 shares of 6 yuan; alice holds 1. At least 2 shares must be guaranteed.
  NewProject n = small;
  n.code = "03,07,12,18,25,31|04,09";
  n.bs = "5";
  n.am = "60";
  n.an = "10";
  n.pm = "6";
  TestReply created = CreateProject(client, alice, n);
  ASSERT_TRUE(created.Ok()) << created.des;
  std::string id = created["id"];
  ExpectRefused([&] { return AddGuarantee(client, alice, "1", id, "1", "6"); }, 136,
                "至少为该方案的20%，份数：2份");
  ASSERT_TRUE(Join(client, bob, "1", id, "7", "42").Ok());
  // Two shares left: the guarantee must be exactly those two.
  ExpectRefused([&] { return AddGuarantee(client, alice, "1", id, "1", "6"); }, 136,
                "必须等于剩余份数");
  ExpectRefused([&] { return AddGuarantee(client, alice, "1", id, "3", "18"); }, 136,
                "不能大于该方案剩余的份数");
  ExpectRefused([&] { return AddGuarantee(client, alice, "1", id, "2", "10"); }, 136, "不符");
  TestReply done = AddGuarantee(client, alice, "1", id, "2", "12");
  ASSERT_TRUE(done.Ok()) << done.des;
  ExpectRefused([&] { return AddGuarantee(client, alice, "1", id, "2", "12"); }, 136, "已经保底");

  // Twelve shares: a fifth is rounded up to three.
  ExpectRefused([&] { return AddGuarantee(client, alice, "1", smallId, "2", "6"); }, 136,
                "至少为该方案的20%，份数：3份");
  TestReply rounded = AddGuarantee(client, alice, "1", smallId, "3", "9");
  EXPECT_TRUE(rounded.Ok()) << rounded.des;
}

TEST_F(SandboxRefusal, CancellingPastHalfNeedsCustomerService) {
  ASSERT_TRUE(Join(client, bob, "1", smallId, "5", "15").Ok());  // 6 of 12 sold
  ExpectRefused([&] { return Cancel(client, 120, alice, "1", smallId); }, 120, "50%");
}

TEST_F(SandboxRefusal, DeadlinesOfSubscriptionAndUpload) {
  // A single-bet project of 20 yuan whose codes come later.
  NewProject later = small;
  later.pid = "3";
  later.code = "";
  later.isup = "0";
  later.isds = "1";
  later.am = "20";
  later.an = "10";
  later.pm = "2";
  later.exp = ActiveIssue(client, "3").exp;
  TestReply created = CreateProject(client, alice, later);
  ASSERT_TRUE(created.Ok()) << created.des;
  std::string id = created["id"];
  ExpectRefused([&] { return Upload(client, alice, "3", id, "01,02,03,04,05|01,02", "0"); }, 124,
                "与方案金额不符");

  // Past the subscription deadline the service has settled the small project.
  ASSERT_TRUE(ClockTo(client, issue.r).Ok());
  ExpectRefused([&] { return Join(client, bob, "1", smallId, "1", "3"); }, 112, "截止");
  ASSERT_TRUE(ClockTo(client, ActiveIssue(client, "3").u).Ok());
  ExpectRefused(
      [&] {
        return Upload(client, alice, "3", id,
                      "01,02,03,04,05|01,02\r\n02,03,04,05,06|01,02\r\n03,04,05,06,07|01,02\r\n"
                      "04,05,06,07,08|01,02\r\n05,06,07,08,09|01,02\r\n06,07,08,09,10|01,02\r\n"
                      "07,08,09,10,11|01,02\r\n08,09,10,11,12|01,02\r\n09,10,11,12,13|01,02\r\n"
                      "10,11,12,13,14|01,02",
                      "0");
      },
      124, "上传已截止");
}

}  // namespace
}  // namespace zer::test
