// The demo seed reaches every state the windows show, read back through the
// wire as the windows read it.

#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "SandboxDb.h"
#include "SandboxOps.h"

namespace zer::test {
namespace {

std::string Date(std::time_t t) {
  std::tm parts{};
  localtime_r(&t, &parts);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &parts);
  return buffer;
}

class SandboxSeed : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
    ASSERT_TRUE(Login(client, "demo", kDemoPassword, demo).Ok());
    issue = ActiveIssue(client, "1");
  }

  std::vector<Row> Hall(const std::string& pid) {
    return UnpackRows(ProjectList(client, pid, issue.exp)["dt"]);
  }

  Row Detail(const std::string& lotid, const std::string& pid, const std::string& id) {
    PackWriter p;
    p.Add("ver", "1.60").Add("un", demo.un).Add("pw", demo.pw).Add("ut", demo.ut);
    p.Add("lotid", lotid).Add("pid", pid).Add("id", id);
    p.SignLine(client.Salt(), {demo.un, demo.pw, lotid, pid, id});
    std::vector<Row> rows = UnpackRows(client.Post(110, p)["dt"]);
    return rows.empty() ? Row{} : rows.front();
  }

  SandboxProcess sandbox;
  SandboxClient client{sandbox};
  Account demo;
  Issue issue;
};

TEST_F(SandboxSeed, HallOfTheCurrentIssueInEveryState) {
  EXPECT_EQ(demo.um, "1000.00");
  std::vector<Row> basic = Hall("1");
  int plainBasic = 0;
  std::set<std::string> plays;
  for (const Row& row : basic) plainBasic += row.at("pid") == "1";
  EXPECT_GE(plainBasic, 130) << "three pages of fifty";
  // The website's top rows come first: the project of more than 1000 yuan.
  ASSERT_FALSE(basic.empty());
  EXPECT_NE(basic.front().at("order"), "0");
  EXPECT_GE(std::stod(basic.front().at("am")), 1000);

  // Demo's own projects in every state the hall draws.
  std::set<std::string> demoStates;
  for (const char* hall : {"1", "3", "100", "101", "135"}) {
    for (const Row& row : Hall(hall)) {
      plays.insert(row.at("pid"));
      if (row.at("fname") != "demo") continue;
      if (row.at("isrt") == "1")
        demoStates.insert("cancelled");
      else if (row.at("ismy") == "1")
        demoStates.insert("full");
      else if (row.at("isbd") == "1")
        demoStates.insert("guaranteed");
      else if (row.at("isup") == "0")
        demoStates.insert("to upload");
      else if (row.at("isshow") != "0")
        demoStates.insert("secret");
      else if (std::stoi(row.at("rq")) < 50)
        demoStates.insert("open to cancel");
    }
  }
  EXPECT_EQ(demoStates, (std::set<std::string>{"cancelled", "full", "guaranteed", "to upload",
                                               "secret", "open to cancel"}));
  EXPECT_EQ(plays, (std::set<std::string>{"1", "98", "3", "99", "100", "101", "135", "143"}));

  // Subscriptions newest first, the initiator's own first one last.
  Row big = basic.front();
  TestReply detail = ProjectDetail(client, demo, big.at("pid"), big.at("id"));
  std::vector<Row> buyers = UnpackRows(detail["dt"], "row");
  ASSERT_GE(buyers.size(), 3u);
  for (size_t i = 1; i < buyers.size(); ++i)
    EXPECT_GE(buyers[i - 1].at("myt"), buyers[i].at("myt"));
  EXPECT_EQ(buyers.back().at("un"), big.at("fname"));
}

TEST_F(SandboxSeed, RecordsReachBackThroughDrawsPrizesAndChases) {
  // Demo's purchases: open ones in others' projects, settled ones with prizes.
  std::vector<Row> open = UnpackRows(MyTrades(client, demo, "0")["dt"]);
  bool others = false;
  for (const Row& row : open) others = others || row.at("fn") != "demo";
  EXPECT_TRUE(others);
  bool won = false;
  for (const Row& row : UnpackRows(MyTrades(client, demo, "1")["dt"]))
    won = won || Fen(row.at("gm")) > 0;
  EXPECT_TRUE(won);

  // Statements of every kind, reaching back four months.
  std::time_t now = std::time(nullptr);
  std::vector<Row> statements =
      UnpackRows(AccountDetail(client, demo, "0", Date(now - 120 * 86400), Date(now))["dt"]);
  std::set<std::string> kinds;
  std::string oldest = "9999";
  for (const Row& row : statements) {
    kinds.insert(row.at("tid"));
    oldest = std::min(oldest, row.at("time"));
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"1", "20", "30", "38", "42", "46", "52", "136", "281",
                                          "301", "303"}));
  EXPECT_LT(oldest, Date(now - 90 * 86400));

  // Chase plans: running, finished and stopped; periods in every state.
  std::set<std::string> planStates, periodStates;
  bool drawnPeriod = false;
  for (const Row& plan : UnpackRows(ChaseList(client, demo, "0", "0")["dt"])) {
    planStates.insert(plan.at("state"));
    for (const Row& period :
         UnpackRows(ChaseList(client, demo, "1", plan.at("mpid"))["dt"], "plan")) {
      periodStates.insert(period.at("cstate"));
      drawnPeriod =
          drawnPeriod || (period.at("isjprize") == "1" && Fen(period.at("getmoney")) > 0 &&
                          !period.at("opencode").empty());
    }
  }
  EXPECT_EQ(planStates, (std::set<std::string>{"0", "1", "2"}));
  EXPECT_EQ(periodStates, (std::set<std::string>{"0", "1", "2", "-201", "-202"}));
  EXPECT_TRUE(drawnPeriod);
  EXPECT_EQ(ConservationGap(sandbox.DbPath()), "0");
}

TEST_F(SandboxSeed, FootballDrawnAndNotAndTicketPages) {
  std::string drawn = QueryText(sandbox.DbPath(),
                                "SELECT p.id || '|' || p.pid FROM projects p JOIN users u ON "
                                "u.id = p.user_id WHERE p.lotid = 9 AND p.prize > 0 AND "
                                "u.name = 'demo' LIMIT 1");
  std::string pending = QueryText(sandbox.DbPath(),
                                  "SELECT id || '|' || pid FROM projects WHERE lotid = 9 AND "
                                  "ispj = 0 LIMIT 1");
  ASSERT_FALSE(drawn.empty());
  ASSERT_FALSE(pending.empty());
  std::vector<std::string> d = SplitToStrs(drawn, "|"), p = SplitToStrs(pending, "|");
  Row won = Detail("9", d[1], d[0]);
  EXPECT_EQ(won["ispj"], "1");
  EXPECT_GT(std::stoi(won["sgdcount"]), 0);
  EXPECT_GT(Fen(won["gm"]), 0);
  EXPECT_FALSE(won["gname"].empty());
  Row waiting = Detail("9", p[1], p[0]);
  EXPECT_EQ(waiting["ispj"], "0");
  EXPECT_EQ(waiting["sgdcount"], "0");

  // A bought bet file of demo's has its ticket pages.
  std::string ticketed = QueryText(sandbox.DbPath(),
                                   "SELECT p.id FROM projects p JOIN users u ON u.id = p.user_id "
                                   "WHERE p.pid = 3 AND p.issuc = 1 AND u.name = 'demo' LIMIT 1");
  ASSERT_FALSE(ticketed.empty());
  Row file = Detail("28", "3", ticketed);
  ASSERT_EQ(file["ph"].substr(0, 10), "|/tickets/");
  auto page = client.Get(SplitToStrs(file["ph"].substr(1), "|").front());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
}

}  // namespace
}  // namespace zer::test
