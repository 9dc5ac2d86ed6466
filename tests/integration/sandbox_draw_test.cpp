// The service clock and draws: an issue closes and is ticketed when the clock
// passes its end, a draw settles every ticket with the prize table, and the
// prize reaches the subscribers to the fen.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "SandboxDb.h"
#include "SandboxOps.h"

namespace zer::test {
namespace {

// Each test gets its own fixture, so each starts a fresh SandboxProcess, one client, the three
// seeded accounts logged in, and the issue now on sale for pid "1", before any project is bought.
class SandboxDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
    ASSERT_TRUE(Login(client, "alice", kDemoPassword, alice).Ok());
    ASSERT_TRUE(Login(client, "bob", kDemoPassword, bob).Ok());
    ASSERT_TRUE(Login(client, "demo", kDemoPassword, demo).Ok());
    // Buy and End both use this exp, so every project a test creates sits in the issue that End
    // later closes.
    issue = ActiveIssue(client, "1");
    ASSERT_FALSE(issue.exp.empty());
  }

  // A purchase on behalf: one share that is the whole project.
  std::string Buy(const std::string& pid, const std::string& code, int yuan,
                  const std::string& multiple = "1") {
    // With am = pm = yuan and an = hn = "1", the whole project is one share that alice buys on
    // creation, so any prize of the project is alice's alone. pids 3, 99 and 101 go out with isds
    // "1" and all others with "0".
    NewProject n;
    n.pid = pid;
    n.exp = issue.exp;
    n.code = code;
    n.am = n.pm = std::to_string(yuan);
    n.an = n.hn = "1";
    n.bs = multiple;
    n.ishm = "0";
    n.isds = pid == "3" || pid == "99" || pid == "101" ? "1" : "0";
    TestReply created = CreateProject(client, alice, n);
    EXPECT_TRUE(created.Ok()) << code << ": " << created.des;
    return created["id"];
  }

  // Returns an empty Row when the detail has no rows, instead of calling front() on an empty
  // vector.
  Row Detail(const std::string& pid, const std::string& id) {
    std::vector<Row> rows = UnpackRows(ProjectDetail(client, alice, pid, id)["dt"]);
    return rows.empty() ? Row{} : rows.front();
  }

  // The issue's end: the clock passes it and the issue closes.
  std::string End() {
    // The et column of the fixture's issue in lotid 28; moving the clock to this value is what
    // closes the issue and opens the next.
    return QueryText(sandbox.DbPath(),
                     "SELECT et FROM issues WHERE lotid = 28 AND exp = '" + issue.exp + "'");
  }

  SandboxProcess sandbox;
  SandboxClient client{sandbox};
  Account alice, bob, demo;
  Issue issue;
};

// Every tier of the table on the draw 01,02,03,04,05|01,02, for the basic play,
// with the additional bet, and for the extra play.
TEST_F(SandboxDraw, PrizeTableTierByTier) {
  // prize is the expected whole-project prize in yuan, checked in fen below; award is a substring
  // expected somewhere in the project's zjqk text.
  struct Case {
    const char* pid;
    const char* code;
    int yuan;
    const char* multiple;
    long long prize;  // yuan
    const char* award;
  };
  // All cases are scored against the draw 01,02,03,04,05|01,02. The multiple-3 case pays 200 × 3 =
  // 600, and "01,02,05" on pid 100 is three pairs at 2 yuan (6 yuan), one of which (01,02) wins
  // 60.
  const Case cases[] = {
      {"1", "01,02,03,04,05|01,02", 2, "1", 10000000, "一等奖:1;"},
      {"1", "01,02,03,04,05|01,03", 2, "1", 200000, "二等奖:1;"},
      {"1", "01,02,03,04,05|03,04", 2, "1", 10000, "三等奖:1;"},
      {"1", "01,02,03,04,06|01,02", 2, "1", 3000, "四等奖:1;"},
      {"1", "01,02,03,04,06|01,03", 2, "1", 300, "五等奖:1;"},
      {"1", "01,02,03,06,07|01,02", 2, "1", 200, "六等奖:1;"},
      {"1", "01,02,03,04,06|03,04", 2, "1", 100, "七等奖:1;"},
      {"1", "01,02,03,06,07|01,03", 2, "1", 15, "八等奖:1;"},
      {"1", "01,02,06,07,08|01,02", 2, "1", 15, "八等奖:1;"},
      {"1", "01,02,03,06,07|03,04", 2, "1", 5, "九等奖:1;"},
      {"1", "01,06,07,08,09|01,02", 2, "1", 5, "九等奖:1;"},
      {"1", "01,02,06,07,08|01,03", 2, "1", 5, "九等奖:1;"},
      {"1", "06,07,08,09,10|01,02", 2, "1", 5, "九等奖:1;"},
      {"1", "01,02,06,07,08|03,04", 2, "1", 0, "九等奖:0;"},
      {"1", "01,06,07,08,09|01,03", 2, "1", 0, "九等奖:0;"},
      {"1", "01,02,03,06,07|01,02", 6, "3", 600, "六等奖:1;"},
      // The additional bet adds 80% to the first three tiers only.
      {"98", "01,02,03,04,05|01,02", 3, "1", 18000000, "追加一等奖:1;"},
      {"98", "01,02,03,04,05|01,03", 3, "1", 360000, "追加二等奖:1;"},
      {"98", "01,02,03,04,05|03,04", 3, "1", 18000, "追加三等奖:1;"},
      {"98", "01,02,03,04,06|01,02", 3, "1", 3000, "四等奖:1;"},
      {"98", "01,02,03,06,07|03,04", 3, "1", 5, "九等奖:1;"},
      {"99", "01,02,03,04,05|03,04", 3, "1", 18000, "追加三等奖:1;"},
      // The extra play wins when both its numbers are the back numbers.
      {"100", "01,02", 2, "1", 60, "附加奖:1;"},
      {"100", "02,01", 2, "1", 60, "附加奖:1;"},
      {"100", "01,03", 2, "1", 0, "附加奖:0;"},
      {"100", "01,02,05", 6, "1", 60, "附加奖:1;"},
      {"101", "01,02", 2, "1", 60, "附加奖:1;"},
  };
  // ids keeps the order of cases, so ids[i] is the project bought for cases[i] in the checking
  // loop.
  std::vector<std::string> ids;
  for (const Case& c : cases) ids.push_back(Buy(c.pid, c.code, c.yuan, c.multiple));

  // Closing the issue tickets every project bought in it.
  AdminAnswer closed = ClockTo(client, End());
  ASSERT_TRUE(closed.Ok()) << closed.json;
  EXPECT_GE(std::stoi(closed["issuesClosed"]), 1);
  EXPECT_GE(std::stoi(closed["issuesOpened"]), 1);
  // At least, not exactly: projects other than these may also be ticketed when the issue closes.
  EXPECT_GE(std::stoi(closed["projectsTicketed"]), static_cast<int>(std::size(cases)));
  EXPECT_NE(ActiveIssue(client, "1").exp, issue.exp) << "the next issue is on sale";
  Row ticketed = Detail("1", ids.front());
  // Before the draw a ticketed project shows issuc 1 and ispj 0; the loop below expects ispj 1
  // once it is drawn.
  EXPECT_EQ(ticketed["issuc"] + "/" + ticketed["ispj"], "1/0");
  EXPECT_FALSE(ticketed["ph"].empty());

  // The numbers are sent unsorted with the back pair swapped; the next check expects the service
  // to answer them in ascending order.
  AdminAnswer drawn = DrawIssue(client, issue.exp, "05,04,03,02,01|02,01");
  ASSERT_TRUE(drawn.Ok()) << drawn.json;
  EXPECT_EQ(drawn["numbers"], "01,02,03,04,05|01,02");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.pid) + " " + c.code);
    Row project = Detail(c.pid, ids[i]);
    EXPECT_EQ(project["ispj"], "1");
    EXPECT_EQ(project["oc"], "01,02,03,04,05|01,02");
    EXPECT_EQ(Fen(project["gm"]), c.prize * 100);
    EXPECT_NE(project["zjqk"].find(c.award), std::string::npos) << project["zjqk"];
    // sgdcount is expected to be 1 for each winning case and 0 for the two cases that win nothing.
    EXPECT_EQ(project["sgdcount"], c.prize > 0 ? "1" : "0");
  }
  EXPECT_EQ(ConservationGap(sandbox.DbPath()), "0");
}

// The bets a compound or banker/drag code expands into, one a line.
std::vector<std::vector<int>> Choose(const std::vector<int>& from, size_t k) {
  // Builds every k-element subset of from, keeping from's order, by depth-first recursion. For
  // example Choose({1,2,3}, 2) gives {1,2}, {1,3}, {2,3}; k == 0 gives one empty subset.
  std::vector<std::vector<int>> out;
  std::function<void(size_t, std::vector<int>&)> pick = [&](size_t start, std::vector<int>& now) {
    if (now.size() == k) {
      out.push_back(now);
      return;
    }
    for (size_t i = start; i < from.size(); ++i) {
      now.push_back(from[i]);
      pick(i + 1, now);
      now.pop_back();
    }
  };
  std::vector<int> now;
  pick(0, now);
  return out;
}

// Each line joins all dan numbers with a subset of the tuo numbers sized to make five front and
// two back, sorted and zero-padded. Lines are joined by "\r\n" with none after the last. Example:
// Expand({1,2}, {3..7}, {1}, {2,3,4}) gives C(5,3) × C(3,1) = 30 lines.
std::string Expand(const std::vector<int>& frontDan, const std::vector<int>& frontTuo,
                   const std::vector<int>& backDan, const std::vector<int>& backTuo) {
  std::string lines;
  for (const std::vector<int>& frontPick : Choose(frontTuo, 5 - frontDan.size())) {
    for (const std::vector<int>& backPick : Choose(backTuo, 2 - backDan.size())) {
      std::vector<int> front = frontPick, back = backPick;
      front.insert(front.end(), frontDan.begin(), frontDan.end());
      back.insert(back.end(), backDan.begin(), backDan.end());
      std::sort(front.begin(), front.end());
      std::sort(back.begin(), back.end());
      char line[32];
      std::snprintf(line, sizeof line, "%02d,%02d,%02d,%02d,%02d|%02d,%02d", front[0], front[1],
                    front[2], front[3], front[4], back[0], back[1]);
      lines += std::string(lines.empty() ? "" : "\r\n") + line;
    }
  }
  return lines;
}

// One more than the count of '\n', which is the number of bets because Expand leaves no trailing
// newline; an empty string still counts as 1.
int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

TEST_F(SandboxDraw, CompoundAndBankerDragWinWhatTheirBetsWin) {
  struct Case {
    const char* pid;
    const char* filePid;  // the same bets as a bet file
    const char* code;
    std::string bets;
  };
  // The first case expands to C(7,5) × C(3,2) = 63 bets, the last to C(6,4) × C(3,2) = 45 bets.
  const Case cases[] = {
      {"1", "3", "01,02,03,04,05,06,07|01,02,03", Expand({}, {1, 2, 3, 4, 5, 6, 7}, {}, {1, 2, 3})},
      {"98", "99", "01,02,03,04,08,09|01,05,06", Expand({}, {1, 2, 3, 4, 8, 9}, {}, {1, 5, 6})},
      {"135", "3", "[D:01,02][T:03,04,05,06,07]|[D:01][T:02,03,04]",
       Expand({1, 2}, {3, 4, 5, 6, 7}, {1}, {2, 3, 4})},
      {"143", "99", "[D:04][T:01,02,03,09,10,11]|[D:][T:01,02,07]",
       Expand({4}, {1, 2, 3, 9, 10, 11}, {}, {1, 2, 7})},
  };
  std::vector<std::pair<std::string, std::string>> ids;
  for (const Case& c : cases) {
    // pids 98 and 143 are charged 3 yuan a bet and the others 2, so the first case costs 63 × 2 =
    // 126 yuan. The compound and its bet file are bought at the same price.
    int price = std::string(c.pid) == "98" || std::string(c.pid) == "143" ? 3 : 2;
    int yuan = price * Lines(c.bets);
    ids.emplace_back(Buy(c.pid, c.code, yuan), Buy(c.filePid, c.bets, yuan));
  }
  ASSERT_TRUE(ClockTo(client, End()).Ok());
  // Each case's bets include a winner for this draw, which the EXPECT_GT below relies on.
  ASSERT_TRUE(DrawIssue(client, issue.exp, "01,02,03,04,08|01,02").Ok());
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].code);
    Row compound = Detail(cases[i].pid, ids[i].first);
    Row file = Detail(cases[i].filePid, ids[i].second);
    EXPECT_GT(Fen(compound["gm"]), 0);
    // Equal prize, award text and sgdcount mean the compound or banker/drag code was scored as the
    // sum of its expanded bets.
    EXPECT_EQ(compound["gm"], file["gm"]);
    EXPECT_EQ(compound["zjqk"], file["zjqk"]);
    EXPECT_EQ(compound["sgdcount"], file["sgdcount"]);
  }
}

TEST_F(SandboxDraw, JointPrizeIsSplitByShareToTheFenWithTheRestToTheInitiator) {
  // Three bets in six shares of a yuan: alice 1, bob 2, demo 3.
  NewProject n;
  n.exp = issue.exp;
  n.code = "01,02,03,04,05|01,02,03";
  n.am = "6";
  n.an = "6";
  n.hn = "1";
  n.pm = "1";
  TestReply created = CreateProject(client, alice, n);
  ASSERT_TRUE(created.Ok()) << created.des;
  std::string id = created["id"];
  ASSERT_TRUE(Join(client, bob, "1", id, "2", "2").Ok());
  ASSERT_TRUE(Join(client, demo, "1", id, "3", "3").Ok());
  // Counted before the draw, so that the final check can see the draw added statement rows.
  std::string statements = QueryText(sandbox.DbPath(), "SELECT COUNT(*) FROM statements");

  ASSERT_TRUE(ClockTo(client, End()).Ok());
  // 3+1 twice (the pairs with 01) and 3+0 once: 15 + 15 + 5 = 35 yuan.
  ASSERT_TRUE(DrawIssue(client, issue.exp, "01,02,03,20,30|01,12").Ok());
  Row project = Detail("1", id);
  EXPECT_EQ(project["gm"], "35");
  // 3500 fen: bob 2/6 is 1166.66, demo 3/6 is 1750, alice 1/6 is 583.33 and the
  // 1 fen left over.
  auto prize = [&](const std::string& user) {
    // Concatenates every prize statement (tid 52) this user got for this project; each user is
    // expected to have exactly one.
    return QueryText(sandbox.DbPath(),
                     "SELECT group_concat(s.amount) FROM statements s JOIN users u ON "
                     "u.id = s.user_id WHERE s.tid = 52 AND u.name = '" +
                         user + "' AND s.target_id = " + id);
  };
  EXPECT_EQ(prize("bob"), "1166");
  EXPECT_EQ(prize("demo"), "1750");
  // 583 plus the 1 fen left over. 1166 + 1750 + 584 is exactly 3500, so no fen is lost.
  EXPECT_EQ(prize("alice"), "584");
  std::vector<Row> trades = UnpackRows(MyTrades(client, demo, "1")["dt"]);
  auto mine = std::find_if(trades.begin(), trades.end(),
                           [&](const Row& row) { return row.at("id") == id; });
  ASSERT_NE(mine, trades.end());
  // gm is demo's own part, 1750 fen shown in yuan; allgm is the whole project's prize.
  EXPECT_EQ(mine->at("gm"), "17.5");
  EXPECT_EQ(mine->at("allgm"), "35");
  EXPECT_EQ(ConservationGap(sandbox.DbPath()), "0");
  // The stats body must carry a prizes attribute equal to the books' total of prize statements.
  auto stats = client.Get("/sandbox/stats");
  ASSERT_TRUE(stats);
  EXPECT_NE(stats->body.find("prizes=\"" +
                             QueryText(sandbox.DbPath(),
                                       "SELECT SUM(amount) FROM statements WHERE "
                                       "tid = 52") +
                             "\""),
            std::string::npos)
      << stats->body;
  EXPECT_GT(std::stoll(QueryText(sandbox.DbPath(), "SELECT COUNT(*) FROM statements")),
            std::stoll(statements));
}

TEST_F(SandboxDraw, TicketPagesOfABetFile) {
  // 378 lines, so am is 756 yuan for one share that alice buys whole.
  std::string lines = Expand({}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {1, 2, 3});  // 126 × 3 bets
  NewProject n;
  n.pid = "3";
  n.exp = issue.exp;
  n.code = lines;
  n.am = std::to_string(2 * Lines(lines));
  n.an = n.hn = "1";
  n.pm = n.am;
  n.ishm = "0";
  n.isds = "1";
  TestReply created = CreateProject(client, alice, n);
  ASSERT_TRUE(created.Ok()) << created.des;
  ASSERT_TRUE(ClockTo(client, End()).Ok());
  // A hundred bets a ticket page: "|" and the pages' paths.
  std::string ph = Detail("3", created["id"])["ph"];
  ASSERT_FALSE(ph.empty());
  // ph starts with "|", which substr(1) drops. At a hundred bets a page, 378 bets fill 100, 100,
  // 100 and 78: four pages.
  std::vector<std::string> pages = SplitToStrs(ph.substr(1), "|");
  ASSERT_EQ(pages.size(), 4u);
  std::string joined;
  for (const std::string& page : pages) {
    auto ticket = client.Get(page);
    ASSERT_TRUE(ticket);
    ASSERT_EQ(ticket->status, 200) << page;
    // The first line of each page is a header and is dropped. The pages joined must equal the bet
    // lines, each ended by "\r\n".
    std::string body = ticket->body.substr(ticket->body.find("\r\n") + 2);
    joined += body;
  }
  std::string all = lines + "\r\n";
  EXPECT_EQ(joined, all);
  // Drops the last five characters of the first page's path and appends "9.txt", naming a page
  // beyond the four that exist.
  auto missing = client.Get(pages.front().substr(0, pages.front().size() - 5) + "9.txt");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
}

TEST_F(SandboxDraw, DeadlinesSettleProjectsAsTheClockPassesThem) {
  // A user of its own, so the seeded projects' deadlines do not move its money.
  ASSERT_TRUE(Register(client, "late", kDemoPassword, "迟到").Ok());
  // 500 yuan paid in to late, so the expected balances below start from 50000 fen.
  ASSERT_TRUE(Admin(client, "/sandbox/money", "user=late&kind=20&amount=500").Ok());
  Account late;
  ASSERT_TRUE(Login(client, "late", kDemoPassword, late).Ok());
  auto create = [&](NewProject n) {
    TestReply created = CreateProject(client, late, n);
    EXPECT_TRUE(created.Ok()) << created.des;
    return created["id"];
  };
  // Answers "state/hn/isup" for a project, read from the books rather than through the client.
  auto state = [&](const std::string& id) {
    return QueryText(sandbox.DbPath(),
                     "SELECT state || '/' || hn || '/' || isup FROM projects WHERE id = " + id);
  };
  NewProject compound;
  compound.exp = issue.exp;
  // C(6,5) × C(3,2) = 18 bets, 36 yuan. The initiator buys 2 of the 12 shares, 6 yuan.
  compound.code = "01,02,03,04,05,06|01,02,03";  // 36 yuan in 12 shares of 3
  compound.am = "36";
  compound.an = "12";
  compound.hn = "2";
  compound.pm = "3";
  NewProject covered = compound, uncovered = compound;
  covered.isbd = "1";
  // 30 yuan covers the remaining 10 shares at 3 yuan; 9 yuan covers only 3, so that guarantee
  // cannot fill the project.
  covered.bdm = "30";  // the 10 shares left
  uncovered.isbd = "1";
  uncovered.bdm = "9";
  NewProject file;
  file.pid = "3";
  file.exp = ActiveIssue(client, "3").exp;
  file.code = "";
  file.isup = "0";
  file.isds = "1";
  // The initiator buys all ten 1-yuan shares of a project whose bets are not yet uploaded (isup
  // 0).
  file.am = file.an = file.hn = "10";  // sold out, the bets to come
  file.pm = "1";
  std::string coveredId = create(covered), uncoveredId = create(uncovered);
  // neverId and laterId are made from the same form; only laterId gets its bets before the upload
  // deadline.
  std::string neverId = create(file), laterId = create(file);
  // 6 + 30 + 6 + 9 + 10 + 10 yuan frozen.
  EXPECT_EQ(QueryText(sandbox.DbPath(), "SELECT um || '/' || dm FROM users WHERE name = 'late'"),
            "42900/7100");

  // The subscription deadline: the guarantee buys the rest, or the project fails.
  AdminAnswer sale = ClockTo(client, issue.r);
  ASSERT_TRUE(sale.Ok()) << sale.json;
  EXPECT_GE(std::stoi(sale["salesClosed"]), 4);
  // The guarantee bought the 10 missing shares, so hn is 12 and the project is bought (state 1).
  // uncovered stays at 2 shares and ends in state 3.
  EXPECT_EQ(state(coveredId), "1/12/1");
  EXPECT_EQ(state(uncoveredId), "3/2/1");
  EXPECT_EQ(state(neverId), "0/10/0") << "sold out, still waiting for its bets";
  // The newest subscription of the covered project is the one its guarantee bought: 10 shares,
  // 3000 fen, flagged as a guarantee.
  EXPECT_EQ(QueryText(sandbox.DbPath(),
                      "SELECT shares || '/' || amount || '/' || guarantee FROM subscriptions "
                      "WHERE project_id = " +
                          coveredId + " ORDER BY id DESC LIMIT 1"),
            "10/3000/1");
  // The bets arrive between the deadlines: the project is bought.
  ASSERT_TRUE(Upload(client, late, "3", laterId,
                     "01,02,03,04,05|01,02\r\n02,03,04,05,06|01,02\r\n03,04,05,06,07|01,02\r\n"
                     "04,05,06,07,08|01,02\r\n05,06,07,08,09|01,02",
                     "0")
                  .Ok());
  EXPECT_EQ(state(laterId), "1/10/1");

  // The upload deadline: the one still without bets fails and gives everything back.
  AdminAnswer upload = ClockTo(client, ActiveIssue(client, "3").u);
  ASSERT_TRUE(upload.Ok()) << upload.json;
  EXPECT_GE(std::stoi(upload["projectsFailed"]), 1);
  EXPECT_EQ(state(neverId), "3/10/0");
  // Only the two bought projects are paid for: 36 + 10 yuan.
  EXPECT_EQ(QueryText(sandbox.DbPath(), "SELECT um || '/' || dm FROM users WHERE name = 'late'"),
            "45400/0");
  EXPECT_EQ(ConservationGap(sandbox.DbPath()), "0");
}

TEST_F(SandboxDraw, RefusalsChangeNothing) {
  // A refusal must answer 400 with part in its error text and leave the database dump exactly as
  // it was before the request.
  auto expectRefused = [&](const std::function<AdminAnswer()>& send, const char* part) {
    std::string before = Dump(sandbox.DbPath());
    AdminAnswer answer = send();
    EXPECT_EQ(answer.status, 400) << answer.json;
    EXPECT_NE(answer["error"].find(part), std::string::npos) << answer.json;
    EXPECT_EQ(Dump(sandbox.DbPath()), before);
  };
  expectRefused([&] { return DrawIssue(client, issue.exp, "01,02,03,04,05|01,02"); }, "on sale");
  expectRefused([&] { return ClockTo(client, "2001-01-01 00:00:00"); }, "forward");
  // 367 days is more than the year the clock accepts in one move.
  expectRefused([&] { return ClockAdvance(client, 367LL * 86400); }, "year");
  expectRefused([&] { return ClockTo(client, "2199-01-01 00:00:00"); }, "year");
  // February 30 does not exist, so the date fails the yyyy-mm-dd check.
  expectRefused([&] { return ClockTo(client, "2030-02-30 10:00:00"); }, "yyyy-mm-dd");
  expectRefused([&] { return ClockAdvance(client, -5); }, "seconds");
  expectRefused([&] { return Admin(client, "/sandbox/clock", "advance=5&now=2030-01-01"); },
                "either");
  expectRefused([&] { return DrawIssue(client, "1999001", "01,02,03,04,05|01,02"); }, "no issue");

  // The issue must be closed first, or the draws below would be refused as on sale instead of for
  // their numbers.
  ASSERT_TRUE(ClockTo(client, End()).Ok());
  for (const char* numbers :
       {"01,02,03,04|01,02", "01,02,03,04,05|01", "01,02,03,04,36|01,02", "01,01,03,04,05|01,02",
        "01,02,03,04,05|01,13", "01,02,03,04,05|03,03", "1,2,3,4,5|1,2", "01,02,03,04,05,01,02",
        ""}) {
    SCOPED_TRACE(numbers);
    expectRefused([&] { return DrawIssue(client, issue.exp, numbers); }, "numbers");
  }
  ASSERT_TRUE(DrawIssue(client, issue.exp, "01,02,03,04,05|01,02").Ok());
  // Only after one draw has succeeded is a second draw of the same issue refused as already drawn.
  expectRefused([&] { return DrawIssue(client, issue.exp, "06,07,08,09,10|03,04"); }, "already");
}

}  // namespace
}  // namespace zer::test
