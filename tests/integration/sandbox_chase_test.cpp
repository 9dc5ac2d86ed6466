// Chase plans that run with the clock: each period is bought when its issue
// opens, settled by the issue's draw, or stopped with exactly its frozen money
// given back.

#include <gtest/gtest.h>

#include "SandboxDb.h"
#include "SandboxOps.h"

namespace zer::test {
namespace {

class SandboxChase : public ::testing::Test {
 protected:
  // A user of its own, so that the seeded plans' periods do not move its money.
  void SetUp() override {
    ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
    ASSERT_TRUE(Register(client, "chaser", kDemoPassword, "追号人").Ok());
    ASSERT_TRUE(Admin(client, "/sandbox/money", "user=chaser&kind=20&amount=1000").Ok());
    ASSERT_TRUE(Login(client, "chaser", kDemoPassword, chaser).Ok());
    ASSERT_TRUE(Login(client, "alice", kDemoPassword, alice).Ok());
    issue = ActiveIssue(client, "1");
  }

  std::string Start(const std::string& form) {
    AdminAnswer started = Admin(client, "/sandbox/chase", form);
    EXPECT_TRUE(started.Ok()) << started.json;
    return started["mid"];
  }

  std::vector<Row> Periods(const std::string& mid) {
    TestReply detail = ChaseList(client, chaser, "1", mid);
    EXPECT_TRUE(detail.Ok()) << detail.des;
    return UnpackRows(detail["dt"], "plan");
  }

  Row Plan(const std::string& mid) {
    for (const Row& plan : UnpackRows(ChaseList(client, chaser, "0", "0")["dt"]))
      if (plan.at("mpid") == mid) return plan;
    return {};
  }

  // The balances of the user now, in fen: available and frozen.
  std::pair<long long, long long> Money() {
    Account now;
    Login(client, "chaser", kDemoPassword, now);
    return {Fen(now.um), Fen(now.dm)};
  }

  std::string End(const std::string& exp) {
    return QueryText(sandbox.DbPath(),
                     "SELECT et FROM issues WHERE lotid = 28 AND exp = '" + exp + "'");
  }

  SandboxProcess sandbox;
  SandboxClient client{sandbox};
  Account chaser, alice;
  Issue issue;
};

TEST_F(SandboxChase, PlanThroughThreeIssuesBoughtDrawnAndStopped) {
  auto [available, frozen] = Money();
  // One bet at multiple 2: 4 yuan a period, 12 in all; the first is bought now.
  std::string mid = Start("user=chaser&pid=1&periods=3&multiple=2&code=01,02,03,04,05|01,02");
  auto [afterStart, frozenAfterStart] = Money();
  EXPECT_EQ(afterStart, available - 1200);
  EXPECT_EQ(frozenAfterStart, frozen + 800);
  std::vector<Row> periods = Periods(mid);
  ASSERT_EQ(periods.size(), 3u);
  EXPECT_EQ(periods[0].at("exp"), issue.exp);
  EXPECT_EQ(periods[0].at("cstate"), "1");
  EXPECT_EQ(periods[0].at("allowcancel"), "1");
  EXPECT_EQ(periods[0].at("playtype"), "1");
  std::string project = periods[0].at("pid");
  EXPECT_EQ(periods[0].at("proid"),
            QueryText(sandbox.DbPath(), "SELECT proid FROM projects WHERE id = " + project));
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(periods[i].at("cstate"), "0");
    EXPECT_EQ(periods[i].at("allowcancel"), "0");
    EXPECT_EQ(periods[i].at("pid"), "0");
  }

  // The issue closes, the next opens and its period is bought from the frozen money.
  AdminAnswer moved = ClockTo(client, End(issue.exp));
  ASSERT_TRUE(moved.Ok()) << moved.json;
  EXPECT_GE(std::stoi(moved["chasePeriodsBought"]), 1);
  // 4+2 at multiple 2: 6000 yuan.
  ASSERT_TRUE(DrawIssue(client, issue.exp, "01,02,03,04,06|01,02").Ok());
  periods = Periods(mid);
  EXPECT_EQ(periods[0].at("opencode"), "01,02,03,04,06|01,02");
  EXPECT_EQ(periods[0].at("getmoney"), "6000");
  EXPECT_EQ(periods[0].at("isjprize"), "1");
  EXPECT_EQ(periods[1].at("cstate"), "1");
  EXPECT_EQ(periods[1].at("exp"), ActiveIssue(client, "1").exp);
  EXPECT_EQ(periods[1].at("isjprize"), "0");
  Row detail = UnpackRows(ProjectDetail(client, chaser, "1", project)["dt"]).front();
  EXPECT_EQ(detail["ishm"], "0");
  EXPECT_EQ(detail["gm"], "6000");

  // Stopping the plan gives back the one period left, and nothing else.
  auto [beforeStop, frozenBeforeStop] = Money();
  EXPECT_EQ(frozenBeforeStop, frozen + 400);
  TestReply stopped = StopChase(client, chaser, "0", mid, "0");
  ASSERT_TRUE(stopped.Ok()) << stopped.des;
  EXPECT_EQ(Fen(stopped["um"]), beforeStop + 400);
  EXPECT_EQ(Fen(stopped["dm"]), frozen);
  periods = Periods(mid);
  EXPECT_EQ(periods[2].at("cstate"), "2");
  EXPECT_FALSE(periods[2].at("returntime").empty());
  Row plan = Plan(mid);
  EXPECT_EQ(plan.at("state"), "2");
  EXPECT_EQ(plan.at("sucnum"), "2");
  EXPECT_EQ(plan.at("cancelnum"), "1");
  EXPECT_EQ(plan.at("sucmoney"), "8");
  EXPECT_EQ(ConservationGap(sandbox.DbPath()), "0");
}

TEST_F(SandboxChase, OnePeriodStopsByItsIdAndAWinStopsThePlan) {
  auto [available, frozen] = Money();
  // 2 yuan a period; the plan stops after a win.
  std::string mid = Start("user=chaser&pid=100&periods=4&isstop=1&code=01,02");
  std::vector<Row> periods = Periods(mid);
  ASSERT_EQ(periods.size(), 4u);

  // The window sends the period alone (the plan's id as 0).
  std::string before = Dump(sandbox.DbPath());
  EXPECT_EQ(StopChase(client, chaser, "1", "0", periods[0].at("id")).state, "0")
      << "a bought period cannot be stopped";
  EXPECT_EQ(StopChase(client, alice, "1", "0", periods[2].at("id")).state, "0")
      << "nor another user's";
  EXPECT_EQ(Dump(sandbox.DbPath()), before);
  TestReply one = StopChase(client, chaser, "1", "0", periods[2].at("id"));
  ASSERT_TRUE(one.Ok()) << one.des;
  EXPECT_EQ(Fen(one["um"]), available - 800 + 200);
  EXPECT_EQ(Fen(one["dm"]), frozen + 400);
  periods = Periods(mid);
  EXPECT_EQ(periods[2].at("cstate"), "2");
  EXPECT_EQ(periods[3].at("cstate"), "0");
  EXPECT_EQ(Plan(mid).at("state"), "0");

  // The extra play's pair is drawn: 60 yuan, and the plan stops.
  ASSERT_TRUE(ClockTo(client, End(issue.exp)).Ok());
  ASSERT_TRUE(DrawIssue(client, issue.exp, "11,12,13,14,15|02,01").Ok());
  periods = Periods(mid);
  EXPECT_EQ(periods[0].at("getmoney"), "60");
  EXPECT_EQ(periods[1].at("cstate"), "1");
  EXPECT_EQ(periods[3].at("cstate"), "-202");
  EXPECT_EQ(Plan(mid).at("state"), "1");
  auto [after, frozenAfter] = Money();
  EXPECT_EQ(frozenAfter, frozen);
  // Two periods bought, two given back, the prize paid.
  EXPECT_EQ(after, available - 400 + 6000);
  EXPECT_EQ(ConservationGap(sandbox.DbPath()), "0");
}

TEST_F(SandboxChase, APeriodThatCannotBeBoughtFailsAndLosesNothing) {
  auto [available, frozen] = Money();
  // Past the issue's initiation deadline the first period can no longer be bought.
  ASSERT_TRUE(ClockTo(client, issue.f).Ok());
  std::string mid = Start("user=chaser&pid=1&periods=2&code=01,02,03,04,05|01,02");
  std::vector<Row> periods = Periods(mid);
  ASSERT_EQ(periods.size(), 2u);
  EXPECT_EQ(periods[0].at("cstate"), "-201");
  EXPECT_EQ(periods[0].at("allowcancel"), "1");
  EXPECT_EQ(periods[1].at("cstate"), "0");
  auto [after, frozenAfter] = Money();
  EXPECT_EQ(after, available - 200);
  EXPECT_EQ(frozenAfter, frozen + 200);

  // Refusals of the endpoint start nothing.
  std::string before = Dump(sandbox.DbPath());
  for (const char* form : {"user=chaser&pid=1&periods=2&code=01,02,03,04,36|01,02",
                           "user=chaser&pid=3&periods=2&code=01,02,03,04,05|01,02",
                           "user=nobody&pid=1&periods=2&code=01,02,03,04,05|01,02",
                           "user=chaser&pid=1&periods=0&code=01,02,03,04,05|01,02",
                           "user=chaser&pid=1&periods=2&multiple=100&code=01,02,03,04,05|01,02"}) {
    SCOPED_TRACE(form);
    AdminAnswer refused = Admin(client, "/sandbox/chase", form);
    EXPECT_EQ(refused.status, 400) << refused.json;
  }
  EXPECT_EQ(Dump(sandbox.DbPath()), before);
  EXPECT_EQ(ConservationGap(sandbox.DbPath()), "0");
}

}  // namespace
}  // namespace zer::test
