// Accounts and records: registration, password and data changes, chase plans,
// the user's purchases and statement links.

#include <gtest/gtest.h>

#include "SandboxDb.h"
#include "SandboxOps.h"

namespace zer::test {
namespace {

// Each test runs against its own freshly seeded sandbox with demo just logged in; sandbox is
// declared before client, so it is built first and the client reads a port already known.
class SandboxAccount : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
    // On a failed login the ASSERT ends the test before its body runs, so every test starts with a
    // valid demo.
    ASSERT_TRUE(Login(client, "demo", kDemoPassword, demo).Ok());
  }

  SandboxProcess sandbox;
  SandboxClient client{sandbox};
  Account demo;
};

TEST_F(SandboxAccount, RegistersAChineseNameAndLogsInWithIt) {
  EXPECT_TRUE(CheckUserName(client, "张三丰").Ok());
  TestReply taken = CheckUserName(client, "ALICE");
  EXPECT_EQ(taken.state, "0");
  EXPECT_FALSE(taken.des.empty());
  // A name containing a blank is refused as well.
  EXPECT_EQ(CheckUserName(client, "a b").state, "0");

  TestReply registered = Register(client, "张三丰", "secret99", "张三");
  ASSERT_TRUE(registered.Ok()) << registered.des;
  // Registering the same name a second time is refused.
  EXPECT_EQ(Register(client, "张三丰", "secret99", "张三").state, "0");
  // The stored secret is a salted hash, never the digest the client sends.
  EXPECT_EQ(QueryText(sandbox.DbPath(), "SELECT COUNT(*) FROM users WHERE pw_hash LIKE '%" +
                                            Md5Of("secret99") + "%'"),
            "0");

  Account user;
  TestReply login = Login(client, "张三丰", "secret99", user);
  ASSERT_TRUE(login.Ok()) << login.des;
  EXPECT_EQ(user.un, "张三丰");
  // A new account starts with an available balance of zero.
  EXPECT_EQ(user.um, "0.00");
  EXPECT_EQ(Login(client, "张三丰", "secret98", user).state, "0");
}

TEST_F(SandboxAccount, PasswordChangeTakesEffectForTheNextRequests) {
  Change change;
  change.kind = "1";
  change.pwn = "newpass1";
  TestReply changed = ModifyUserInfo(client, demo, change);
  ASSERT_TRUE(changed.Ok()) << changed.des;
  Account again;
  // The old password no longer logs in, while the new one does.
  EXPECT_EQ(Login(client, "demo", kDemoPassword, again).state, "0");
  ASSERT_TRUE(Login(client, "demo", "newpass1", again).Ok());
  // A request signed with the old digest is refused.
  EXPECT_EQ(UserProfile(client, demo).state, "0");
  EXPECT_TRUE(UserProfile(client, again).Ok());
}

TEST_F(SandboxAccount, ContactAndCardChangesShowInTheProfile) {
  Change contact;
  contact.kind = "2";
  contact.ad = "北京市海淀区";
  contact.pc = "100080";
  contact.tp = "010-12345678";
  contact.em = "demo@example.org";
  contact.qq = "12345";
  ASSERT_TRUE(ModifyUserInfo(client, demo, contact).Ok());
  Change card;
  card.kind = "3";
  card.bc = "6222000099998888";
  card.bn = "中国建设银行";
  card.bt = "3";
  ASSERT_TRUE(ModifyUserInfo(client, demo, card).Ok());
  Change badPostcode = contact;
  // A postcode of four digits is refused, where the six digits of 100080 pass.
  badPostcode.pc = "1000";
  EXPECT_EQ(ModifyUserInfo(client, demo, badPostcode).state, "0");

  std::vector<Row> profile = UnpackRows(UserProfile(client, demo)["dt"]);
  ASSERT_EQ(profile.size(), 1u);
  EXPECT_EQ(profile[0]["un"], "demo");
  EXPECT_EQ(profile[0]["ad"], "北京市海淀区");
  // The postcode sent as pc comes back under the attribute zc.
  EXPECT_EQ(profile[0]["zc"], "100080");
  EXPECT_EQ(profile[0]["em"], "demo@example.org");
  EXPECT_EQ(profile[0]["bc"], "6222000099998888");
  EXPECT_EQ(profile[0]["bn"], "中国建设银行");
  EXPECT_EQ(profile[0]["bt"], "3");
}

TEST_F(SandboxAccount, StoppingAChaseReleasesItsFrozenPeriods) {
  // The seeded plan that runs on: some periods bought, more still pending.
  const Row* running = nullptr;
  // A plan qualifies when its state is 0, at least one period is bought and at least two are still
  // left (expnum > sucnum + 1), so that one stop and then the rest each release money; running
  // points into plans and is only valid while plans lives.
  std::vector<Row> plans = UnpackRows(ChaseList(client, demo, "0", "0")["dt"]);
  for (const Row& plan : plans)
    if (plan.at("state") == "0" && plan.at("sucnum") != "0" &&
        std::stoi(plan.at("expnum")) > std::stoi(plan.at("sucnum")) + 1)
      running = &plan;
  ASSERT_NE(running, nullptr);

  TestReply detail = ChaseList(client, demo, "1", running->at("mpid"));
  ASSERT_TRUE(detail.Ok()) << detail.des;
  // The periods sit under the plan child of the payload's root, not directly under the root.
  std::vector<Row> periods = UnpackRows(detail["dt"], "plan");
  std::vector<Row> pending;
  for (const Row& period : periods) {
    // Only a pending period may be cancelled; a bought one leads to its project.
    if (period.at("cstate") == "0") {
      pending.push_back(period);
      EXPECT_EQ(period.at("allowcancel"), "0");
    } else if (period.at("cstate") == "1") {
      EXPECT_EQ(period.at("allowcancel"), "1");
      EXPECT_NE(period.at("pid"), "0");
      EXPECT_EQ(period.at("proid").substr(0, 3), "DLT");
    }
  }
  ASSERT_GE(pending.size(), 2u);
  // Every pending period is taken to cost what the last one costs; rest below multiplies this
  // amount.
  long long each = Fen(pending.back().at("expmoney"));

  // One period, by its id alone, as the chase window sends it.
  TestReply one = StopChase(client, demo, "1", "0", pending.back().at("id"));
  ASSERT_TRUE(one.Ok()) << one.des;
  // The baseline is demo's balance from the login in SetUp: a stop moves the period's money from
  // frozen dm back to available um.
  EXPECT_EQ(Fen(one["um"]), Fen(demo.um) + each);
  EXPECT_EQ(Fen(one["dm"]), Fen(demo.dm) - each);
  // Stopping the same period again is refused.
  EXPECT_EQ(StopChase(client, demo, "1", "0", pending.back().at("id")).state, "0");
  TestReply whole = StopChase(client, demo, "0", running->at("mpid"), "0");
  ASSERT_TRUE(whole.Ok()) << whole.des;
  // With 3 pending periods of 200 fen, the first stop releases 200 and the whole-plan stop the
  // other 2 × 200 = 400, so um ends 600 fen above its start.
  long long rest = each * static_cast<long long>(pending.size() - 1);
  EXPECT_EQ(Fen(whole["um"]), Fen(demo.um) + each + rest);
  EXPECT_EQ(Fen(whole["dm"]), Fen(demo.dm) - each - rest);
  // Stopping a plan that is already stopped is refused.
  EXPECT_EQ(StopChase(client, demo, "0", running->at("mpid"), "0").state, "0");
}

TEST_F(SandboxAccount, PurchasesAndStatementLinksLeadToTheProject) {
  std::vector<Row> open = UnpackRows(MyTrades(client, demo, "0")["dt"]);
  std::vector<Row> settled = UnpackRows(MyTrades(client, demo, "1")["dt"]);
  ASSERT_FALSE(open.empty());
  ASSERT_FALSE(settled.empty());
  // Settled means drawn with the prize worked out; the seed paid demo some.
  for (const Row& row : open) EXPECT_EQ(row.at("allgm"), "0");
  bool won = false;
  for (const Row& row : settled) won = won || Fen(row.at("gm")) > 0;
  EXPECT_TRUE(won);

  // Every project statement carries a link "lottery|play|kind|target|item".
  std::string link = QueryText(sandbox.DbPath(),
                               "SELECT con FROM statements s JOIN users u ON u.id = s.user_id "
                               "WHERE u.name = 'demo' AND target_kind = 1 LIMIT 1");
  // The link is the text between the first two double quotes in con; splitting it on "|" must give
  // exactly five parts.
  size_t start = link.find('"') + 1;
  std::vector<std::string> parts =
      SplitToStrs(link.substr(start, link.find('"', start) - start), "|");
  ASSERT_EQ(parts.size(), 5u);
  TestReply target = RecordTarget(client, demo, parts[0], parts[1], parts[2], parts[3], parts[4]);
  ASSERT_TRUE(target.Ok()) << target.des;
  // The reply names the same project id, with idtype 1.
  EXPECT_EQ(target["id"], parts[3]);
  EXPECT_EQ(target["idtype"], "1");
  // An unknown record id is refused.
  EXPECT_EQ(RecordTarget(client, demo, parts[0], parts[1], parts[2], "99999", "0").state, "0");
}

}  // namespace
}  // namespace zer::test
