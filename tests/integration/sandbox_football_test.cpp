// Football single-match projects: a period's match results in the coding of
// the bet detail frames, projects with their choices, bankers and pass type,
// and their prizes once the period is drawn.

#include <gtest/gtest.h>

#include <set>

#include "SandboxDb.h"
#include "SandboxOps.h"

namespace zer::test {
namespace {

// Asks for a period's matches with an empty sid, so no login is needed.
TestReply MatchInfo(SandboxClient& c, const std::string& period) {
  PackWriter p;
  p.Add("ver", "1.60").Add("lotid", "9").Add("exp", period).Add("sid", "");
  return c.Post(190, p);
}

class SandboxFootball : public ::testing::Test {
 protected:
  // A new user is registered, credited 1000 through the admin money endpoint and logged in; the
  // active period of lotid 9 is then read from the database.
  void SetUp() override {
    ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
    ASSERT_TRUE(Register(client, "球迷", kDemoPassword, "球迷").Ok());
    ASSERT_TRUE(Admin(client, "/sandbox/money", "user=球迷&kind=20&amount=1000").Ok());
    ASSERT_TRUE(Login(client, "球迷", kDemoPassword, fan).Ok());
    period = QueryText(sandbox.DbPath(), "SELECT exp FROM issues WHERE lotid = 9 AND active = 1");
    ASSERT_FALSE(period.empty());
  }

  AdminAnswer Start(const std::string& form) {
    // Creates a project for the fan through the admin endpoint; the form is passed through as
    // given, so callers must escape "+" as %2B.
    return Admin(client, "/sandbox/match", "user=球迷&" + form);
  }

  Row Detail(const std::string& pid, const std::string& id) {
    PackWriter p;
    p.Add("ver", "1.60").Add("un", fan.un).Add("pw", fan.pw).Add("ut", fan.ut).Add("lotid", "9");
    // The signed line covers the name, the password, the lotid, the play and the id, in that
    // order.
    p.Add("pid", pid).Add("id", id).SignLine(client.Salt(), {fan.un, fan.pw, "9", pid, id});
    std::vector<Row> rows = UnpackRows(client.Post(110, p)["dt"]);
    // An unknown project gives an empty Row, whose missing fields read as empty strings in the
    // checks.
    return rows.empty() ? Row{} : rows.front();
  }

  SandboxProcess sandbox;
  SandboxClient client{sandbox};
  Account fan;
  std::string period;
};

long long Hundredths(const std::string& odds) {
  // Odds as whole hundredths, rounded rather than truncated, so "2.35" gives 235 even when the
  // double is stored as 234.999…
  return std::llround(std::stod(odds) * 100);
}

TEST_F(SandboxFootball, ResultsFollowTheChoiceCodingOnceDrawn) {
  // Before the draw: the matches, no results, no odds.
  std::vector<Row> before = UnpackRows(MatchInfo(client, period)["dt"]);
  ASSERT_EQ(before.size(), 10u);
  for (const Row& row : before) {
    EXPECT_EQ(row.at("result"), "0");
    EXPECT_EQ(row.at("bcresult"), "0");
    EXPECT_EQ(row.at("sf"), "");
    EXPECT_EQ(row.at("zcrate"), "0");
  }
  std::string end = QueryText(sandbox.DbPath(),
                              "SELECT et FROM issues WHERE lotid = 9 AND exp = '" + period + "'");
  // The clock has to reach the period's end before it can be drawn.
  ASSERT_TRUE(ClockTo(client, end).Ok());
  AdminAnswer drawn = DrawIssue(client, period, "", "9");
  ASSERT_TRUE(drawn.Ok()) << drawn.json;

  const std::set<std::string> sf = {"胜", "平", "负"};
  const std::set<std::string> ds = {"上+单", "上+双", "下+单", "下+双"};
  const std::set<std::string> bf = {"胜其他", "1:0",    "2:0", "2:1",    "3:0", "3:1", "3:2",
                                    "4:0",    "4:1",    "4:2", "平其他", "0:0", "1:1", "2:2",
                                    "3:3",    "负其他", "0:1", "0:2",    "1:2", "0:3", "1:3",
                                    "2:3",    "0:4",    "1:4", "2:4"};
  // The outcome is seen from the home side: 2 and 1 give 胜, equal scores give 平.
  auto outcome = [](int a, int b) { return std::string(a > b ? "胜" : a == b ? "平" : "负"); };
  std::vector<Row> rows = UnpackRows(MatchInfo(client, period)["dt"]);
  ASSERT_EQ(rows.size(), 10u);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.at("ordernum"));
    int home = 0, guest = 0, halfHome = 0, halfGuest = 0;
    ASSERT_EQ(std::sscanf(row.at("result").c_str(), "%d:%d", &home, &guest), 2);
    ASSERT_EQ(std::sscanf(row.at("bcresult").c_str(), "%d:%d", &halfHome, &halfGuest), 2);
    int goals = home + guest;
    EXPECT_TRUE(sf.count(row.at("sf")));
    // The handicap rq is added to the home goals first: at 1:1 with rq -1, the result is 0 against
    // 1, so 负.
    EXPECT_EQ(row.at("sf"), outcome(home + std::stoi(row.at("rq")), guest));
    // Total goals of seven or more share the one bucket "7+".
    EXPECT_EQ(row.at("jq"), goals >= 7 ? "7+" : std::to_string(goals));
    EXPECT_TRUE(ds.count(row.at("ds")));
    // Three or more goals are 上, an odd total is 单; 2:1 gives 上+单 and 1:1 gives 下+双.
    EXPECT_EQ(row.at("ds"), std::string(goals >= 3 ? "上" : "下") + (goals % 2 ? "+单" : "+双"));
    EXPECT_TRUE(bf.count(row.at("bf")));
    // The score choice equals the result unless the score falls into one of the three 其他 buckets.
    if (row.at("bf").find("其他") == std::string::npos) {
      EXPECT_EQ(row.at("bf"), row.at("result"));
    }
    // Half-time outcome, then full-time outcome, joined by a dash, such as 平-胜.
    EXPECT_EQ(row.at("bq"), outcome(halfHome, halfGuest) + "-" + outcome(home, guest));
    for (const char* odds : {"zcrate", "jqrate", "dsrate", "bfrate", "bqrate"})
      EXPECT_GT(std::stod(row.at(odds)), 1.0) << odds;
  }
  // The draw's numbers contain the first match's full-time result.
  EXPECT_NE(drawn["numbers"].find(rows[0].at("result")), std::string::npos);
}

TEST_F(SandboxFootball, ProjectsWinWhatTheirHitsAreWorth) {
  // Every outcome of two matches, one by one: 6 bets; every up/down pick of
  // two matches two at a time: 16 bets; a three-match pass with a banker.
  AdminAnswer single = Start("pid=34&gname=单关&code=1:[胜,平,负]/2:[胜,平,负]");
  AdminAnswer pair = Start(
      "pid=41&gname=2串1&multiple=2&code=3:[上%2B单,上%2B双,下%2B单,下%2B双]/"
      "4:[上%2B单,上%2B双,下%2B单,下%2B双]");
  AdminAnswer banker = Start(
      "pid=34&gname=3串1&code=5:[胜,平,负]/6:[胜,平,负]/7:[胜]/8:[负]"
      "&dm=5:[胜,平,负]");
  for (const AdminAnswer* a : {&single, &pair, &banker}) ASSERT_TRUE(a->Ok()) << a->json;
  Row open = Detail("34", single["id"]);
  EXPECT_EQ(open["code"], "1:[胜,平,负]/2:[胜,平,负]");
  EXPECT_EQ(open["gname"], "单关");
  EXPECT_EQ(open["am"], "12");
  EXPECT_EQ(open["an"], "6");
  EXPECT_EQ(open["sgdcount"], "0");
  Row pairOpen = Detail("41", pair["id"]);
  EXPECT_EQ(pairOpen["am"], "64");
  EXPECT_EQ(pairOpen["bs"], "2");
  // The banker in every bet, with two of 6, 7, 8: 3x3x1 + 3x3x1 + 3x1x1 bets.
  Row bankerOpen = Detail("34", banker["id"]);
  EXPECT_EQ(bankerOpen["am"], "42");
  EXPECT_EQ(bankerOpen["dm"], "5:[胜,平,负]");
  // Only the fan buys, so fill them: a share a bet, all bought by another user.
  for (const auto& [pid, answer] : {std::pair{"34", &single}, {"41", &pair}, {"34", &banker}}) {
    Row project = Detail(pid, (*answer)["id"]);
    // Everything not yet bought is bought by alice, at pm per share, so each project fills and is
    // settled at the draw.
    int left = std::stoi(project["an"]) - std::stoi(project["hn"]);
    std::string each = project["pm"];
    Account alice;
    ASSERT_TRUE(Login(client, "alice", kDemoPassword, alice).Ok());
    PackWriter p;
    std::string num = std::to_string(left);
    std::string rm = std::to_string(left * std::stoi(each));
    p.Add("ver", "1.60").Add("un", alice.un).Add("pw", alice.pw).Add("ut", alice.ut);
    p.Add("lotid", "9").Add("pid", pid).Add("id", (*answer)["id"]).Add("num", num).Add("rm", rm);
    // The signed values for a purchase are the name, the password, the id, the lotid, the share
    // count and the amount, in that order.
    p.Add("bm", "19").Sign(client.Salt(), {alice.un, alice.pw, (*answer)["id"], "9", num, rm});
    TestReply joined = client.Post(112, p);
    ASSERT_TRUE(joined.Ok()) << joined.des;
  }

  std::string end = QueryText(sandbox.DbPath(),
                              "SELECT et FROM issues WHERE lotid = 9 AND exp = '" + period + "'");
  ASSERT_TRUE(ClockTo(client, end).Ok());
  ASSERT_TRUE(DrawIssue(client, period, "", "9").Ok());
  std::vector<Row> rows = UnpackRows(MatchInfo(client, period)["dt"]);
  ASSERT_EQ(rows.size(), 10u);
  auto odds = [&](int match, const char* field) { return Hundredths(rows[match - 1].at(field)); };
  // Each winning bet pays 2 yuan x odds x 65%, cut to the fen.
  long long singleFen = 130 * odds(1, "zcrate") / 100 + 130 * odds(2, "zcrate") / 100;
  // Each match's four picks cover every outcome, so one of the 16 bets hits; it is paid twice for
  // the multiple, and the product of two hundredths is divided by 10000.
  long long pairFen = 2 * (130 * odds(3, "dsrate") * odds(4, "dsrate") / 10000);
  Row settled = Detail("34", single["id"]);
  EXPECT_EQ(settled["ispj"], "1");
  EXPECT_EQ(settled["state"], "1");
  // One winning bet per match, two in all.
  EXPECT_EQ(settled["sgdcount"], "2");
  EXPECT_EQ(Fen(settled["gm"]), singleFen);
  Row pairSettled = Detail("41", pair["id"]);
  EXPECT_EQ(pairSettled["sgdcount"], "1");
  EXPECT_EQ(Fen(pairSettled["gm"]), pairFen);
  // Matches 5 and 6 always hit; 7 and 8 as their one pick says. A combination
  // of three wins when all three hit.
  bool hit7 = rows[6].at("sf") == "胜", hit8 = rows[7].at("sf") == "负";
  long long o5 = odds(5, "zcrate"), o6 = odds(6, "zcrate"), o7 = odds(7, "zcrate"),
            o8 = odds(8, "zcrate");
  // Three factors in hundredths are divided by 1000000; a combination that misses adds 0.
  long long bankerFen = (hit7 ? 130 * o5 * o6 * o7 / 1000000 : 0) +
                        (hit8 ? 130 * o5 * o6 * o8 / 1000000 : 0) +
                        (hit7 && hit8 ? 130 * o5 * o7 * o8 / 1000000 : 0);
  Row bankerSettled = Detail("34", banker["id"]);
  EXPECT_EQ(Fen(bankerSettled["gm"]), bankerFen);
  // The count of winning bets is 0, 1 or 3, depending on which of matches 7 and 8 hit.
  EXPECT_EQ(bankerSettled["sgdcount"], std::to_string(hit7 + hit8 + (hit7 && hit8)));
  EXPECT_EQ(ConservationGap(sandbox.DbPath()), "0");
}

TEST_F(SandboxFootball, RefusedProjectsChangeNothing) {
  std::string before = Dump(sandbox.DbPath());
  struct Case {
    const char* form;
    const char* error;
  };
  // Bad choice texts, a repeated choice and a choice the play does not know fail on the choices;
  // match 11 of ten and a repeated match fail on the match; a code without brackets fails on the
  // format; a pass type that does not fit the number of matches fails on the pass; a banker
  // outside the code, in a single or covering every match fails on the banker; play 35 fails on
  // the play.
  const Case cases[] = {
      {"pid=34&code=1:[赢]", "选项"},
      {"pid=40&code=1:[8]", "选项"},
      {"pid=34&code=1:[胜,胜]", "选项"},
      {"pid=34&code=11:[胜]", "场次"},
      {"pid=34&code=1:[胜]/1:[负]", "场次"},
      {"pid=34&code=1:胜", "格式"},
      {"pid=34&gname=3串1&code=1:[胜]/2:[负]", "过关"},
      {"pid=34&gname=2串1&code=1:[胜]/2:[负]&dm=3:[胜]", "胆"},
      {"pid=34&gname=单关&code=1:[胜]/2:[负]&dm=1:[胜]", "胆"},
      {"pid=34&gname=2串1&code=1:[胜]/2:[负]&dm=1:[胜]/2:[负]", "胆"},
      {"pid=34&gname=4串2&code=1:[胜]/2:[负]/3:[胜]/4:[胜]", "过关"},
      {"pid=35&code=1:[胜]", "玩法"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    AdminAnswer refused = Start(c.form);
    EXPECT_EQ(refused.status, 400);
    EXPECT_NE(refused["error"].find(c.error), std::string::npos) << refused.json;
  }
  // The dump before and after must be identical, so a refused project leaves no rows at all.
  EXPECT_EQ(Dump(sandbox.DbPath()), before);
}

}  // namespace
}  // namespace zer::test
