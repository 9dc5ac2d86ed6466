// A joint purchase from login to the tickets, with balances and statements
// checked to the fen after every step.

#include <gtest/gtest.h>

#include <ctime>

#include "SandboxDb.h"
#include "SandboxOps.h"

namespace zer::test {
namespace {

// Local date from the host clock as YYYY-MM-DD; the 16-byte buffer holds its 10 characters and the
// terminator, and localtime_r avoids the shared buffer that localtime uses.
std::string Today() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &parts);
  return buffer;
}

// Statement rows of today, newest first: "tid amount balance".
std::vector<std::string> TodaysMoves(SandboxClient& c, const Account& a) {
  std::vector<std::string> moves;
  // Asks for statements of type "0" from today to today and renders each as "tid pm hp", such as
  // "30 6.00 4985.00", so that a whole row can be compared as one string.
  for (const Row& row : UnpackRows(AccountDetail(c, a, "0", Today(), Today())["dt"]))
    moves.push_back(row.at("tid") + " " + row.at("pm") + " " + row.at("hp"));
  return moves;
}

// Each test starts its own sandbox with both demo users logged in and the active issue of the
// first play read, so balances always start from the seeded 5000.00.
class SandboxFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
    ASSERT_TRUE(Login(client, "alice", kDemoPassword, alice).Ok());
    ASSERT_TRUE(Login(client, "bob", kDemoPassword, bob).Ok());
    issue = ActiveIssue(client, "1");
    ASSERT_FALSE(issue.exp.empty());
  }

  // 18 bets of 2 yuan in 12 shares of 3 yuan; alice buys 2.
  NewProject Compound() {
    NewProject n;
    n.exp = issue.exp;
    n.code = "01,02,03,04,05,06|01,02,03";
    // am 36 is 18 bets at 2 yuan; at 12 shares, each share costs pm 3, and alice's 2 shares freeze
    // 6.
    n.am = "36";
    n.an = "12";
    n.hn = "2";
    n.pm = "3";
    return n;
  }

  // A gap of "0" means that no money was created or lost in the database.
  void ExpectMoneyConserved() { EXPECT_EQ(ConservationGap(sandbox.DbPath()), "0"); }

  SandboxProcess sandbox;
  SandboxClient client{sandbox};
  Account alice, bob;
  Issue issue;
};

TEST_F(SandboxFlow, LoginReplyIsSignedAndCarriesTheSeededBalance) {
  EXPECT_EQ(alice.un, "alice");
  EXPECT_EQ(alice.um, "5000.00");
  // The session id is 32 characters long.
  EXPECT_EQ(alice.sid.size(), 32u);
  Account again;
  TestReply reply = Login(client, "alice", kDemoPassword, again);
  EXPECT_EQ(reply.tp, "101");
  // The reply's crc is the MD5 of the salt, the name, the balance and the sid run together, so a
  // client holding the salt can check the reply.
  EXPECT_TRUE(SameText(reply["crc"], Md5Of(client.Salt() + "alice" + reply["um"] + reply["sid"])));
  // Each login issues a new session id.
  EXPECT_NE(again.sid, alice.sid);
}

TEST_F(SandboxFlow, JointPurchaseFromCreationToTickets) {
  std::string aliceFrozen = alice.dm, bobFrozen = bob.dm;
  TestReply created = CreateProject(client, alice, Compound());
  ASSERT_TRUE(created.Ok()) << created.des;
  std::string id = created["id"];
  EXPECT_EQ(created.tp, "161");
  // 5000 less 2 shares at 3 yuan gives 4994.00.
  EXPECT_EQ(created["um"], "4994.00");
  EXPECT_TRUE(SameText(created["crc"], Md5Of(client.Salt() + "alice" + "4994.00" + id)));

  TestReply joined = Join(client, bob, "1", id, "4", "12");
  ASSERT_TRUE(joined.Ok()) << joined.des;
  // bob pays for 4 shares at 3 yuan: 5000 - 12 = 4988.00.
  EXPECT_EQ(joined["um"], "4988.00");
  EXPECT_TRUE(SameText(joined["crc"], Md5Of(client.Salt() + "bob" + "4988.00")));

  // 6 of 12 shares left; at least 20% (3 shares) must be guaranteed.
  TestReply guaranteed = AddGuarantee(client, alice, "1", id, "3", "9");
  ASSERT_TRUE(guaranteed.Ok()) << guaranteed.des;
  // Guaranteeing 3 shares freezes 9 more of alice's money: 4994 - 9 = 4985.00.
  EXPECT_EQ(guaranteed["um"], "4985.00");

  TestReply detail = ProjectDetail(client, bob, "1", id);
  ASSERT_TRUE(detail.Ok()) << detail.des;
  std::vector<Row> project = UnpackRows(detail["dt"]);
  ASSERT_EQ(project.size(), 1u);
  EXPECT_EQ(project[0]["hn"], "6");
  EXPECT_EQ(project[0]["isbd"], "1");
  EXPECT_EQ(project[0]["bdm"], "9");
  EXPECT_EQ(project[0]["ismy"], "0");
  EXPECT_EQ(project[0]["code"], "01,02,03,04,05,06|01,02,03");
  // Newest first: the initiator's own subscription comes last.
  std::vector<Row> buyers = UnpackRows(detail["dt"], "row");
  ASSERT_EQ(buyers.size(), 2u);
  EXPECT_EQ(buyers[0]["un"] + buyers[0]["myn"] + "/" + buyers[0]["mym"], "bob4/12");
  EXPECT_EQ(buyers[1]["un"] + buyers[1]["myn"] + "/" + buyers[1]["mym"], "alice2/6");

  // Bob buys the rest: the project is full, the tickets are paid from the
  // frozen money and the guarantee is released.
  TestReply rest = Join(client, bob, "1", id, "6", "18");
  ASSERT_TRUE(rest.Ok()) << rest.des;
  // 4988 - 18 = 4970.00, and the project now holds 2 + 4 + 6 = 12 shares.
  EXPECT_EQ(rest["um"], "4970.00");
  // The frozen money went on tickets, so bob's frozen amount is back where it started.
  EXPECT_EQ(rest["dm"], bobFrozen);
  Account aliceNow;
  ASSERT_TRUE(Login(client, "alice", kDemoPassword, aliceNow).Ok());
  // Releasing the 9-yuan guarantee returns alice to 4994.00.
  EXPECT_EQ(aliceNow.um, "4994.00");
  EXPECT_EQ(aliceNow.dm, aliceFrozen);

  // Newest first: guarantee released, tickets paid, guarantee frozen, shares frozen.
  std::vector<std::string> aliceMoves = TodaysMoves(client, aliceNow);
  ASSERT_GE(aliceMoves.size(), 4u);
  EXPECT_EQ(aliceMoves[0], "303 9.00 4994.00");
  // Paying tickets from frozen money leaves the available balance at 4985.00, and freezing the
  // guarantee lowered it from 4994.00 to 4985.00.
  EXPECT_EQ(aliceMoves[1], "30 6.00 4985.00");
  EXPECT_EQ(aliceMoves[2], "301 9.00 4985.00");
  EXPECT_EQ(aliceMoves[3], "38 6.00 4994.00");
  std::vector<std::string> bobMoves = TodaysMoves(client, bob);
  ASSERT_GE(bobMoves.size(), 4u);
  EXPECT_EQ(bobMoves[0], "30 18.00 4970.00");
  EXPECT_EQ(bobMoves[1], "30 12.00 4970.00");
  EXPECT_EQ(bobMoves[2], "38 18.00 4970.00");
  EXPECT_EQ(bobMoves[3], "38 12.00 4988.00");
  std::vector<Row> full = UnpackRows(ProjectDetail(client, alice, "1", id)["dt"]);
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0]["ismy"], "1");
  ExpectMoneyConserved();
}

TEST_F(SandboxFlow, CancellingReturnsEveryFrozenFen) {
  NewProject n = Compound();
  n.isbd = "1";
  // The 6-yuan guarantee and the 6 yuan for 2 shares together take alice from 5000 to 4988.00.
  n.bdm = "6";  // 2 shares
  TestReply created = CreateProject(client, alice, n);
  ASSERT_TRUE(created.Ok()) << created.des;
  EXPECT_EQ(created["um"], "4988.00");
  std::string id = created["id"];
  ASSERT_TRUE(Join(client, bob, "1", id, "1", "3").Ok());
  std::vector<Row> buyers = UnpackRows(ProjectDetail(client, bob, "1", id)["dt"], "row");
  ASSERT_EQ(buyers.size(), 2u);

  // buyers[0] is bob's subscription, the newest. Withdrawing it returns his balance and frozen
  // amount to their values at login.
  TestReply left = Cancel(client, 122, bob, "1", buyers[0]["myid"]);
  ASSERT_TRUE(left.Ok()) << left.des;
  EXPECT_EQ(left["um"], bob.um);
  EXPECT_EQ(left["dm"], bob.dm);
  // The initiator's own first subscription goes only with the whole project.
  EXPECT_FALSE(Cancel(client, 122, alice, "1", buyers[1]["myid"]).Ok());

  // Cancelling the whole project returns the 12 yuan that alice had frozen.
  TestReply cancelled = Cancel(client, 120, alice, "1", id);
  ASSERT_TRUE(cancelled.Ok()) << cancelled.des;
  EXPECT_EQ(cancelled["um"], alice.um);
  EXPECT_EQ(cancelled["dm"], alice.dm);
  std::vector<Row> project = UnpackRows(ProjectDetail(client, alice, "1", id)["dt"]);
  ASSERT_EQ(project.size(), 1u);
  EXPECT_EQ(project[0]["isrt"], "1");
  // A cancelled project takes no more subscriptions.
  EXPECT_FALSE(Join(client, bob, "1", id, "1", "3").Ok());
  ExpectMoneyConserved();
}

TEST_F(SandboxFlow, HallListsTheNewProjectWithItsProgress) {
  TestReply created = CreateProject(client, alice, Compound());
  ASSERT_TRUE(created.Ok()) << created.des;
  TestReply list = ProjectList(client, "1", issue.exp);
  ASSERT_TRUE(list.Ok()) << list.des;
  bool found = false;
  for (const Row& row : UnpackRows(list["dt"])) {
    if (row.at("id") != created["id"]) continue;
    found = true;
    EXPECT_EQ(row.at("fname"), "alice");
    EXPECT_EQ(row.at("am"), "36");
    EXPECT_EQ(row.at("pm"), "3");
    // The progress is a whole percentage cut down: 2 of 12 shares is 16.7, reported as 16.
    EXPECT_EQ(row.at("rq"), "16");  // 2 of 12 shares
    EXPECT_EQ(row.at("isrt"), "0");
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace zer::test
