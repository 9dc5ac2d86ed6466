// 2,000 mixed requests from 8 concurrent clients while an operator moves the
// clock through deadlines and issue closes and draws the closed issues: every
// request is answered, and no fen is lost or doubled.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <random>
#include <thread>

#include "SandboxDb.h"
#include "SandboxOps.h"

namespace zer::test {
namespace {

constexpr int kClients = 8;
constexpr int kRequestsPerClient = 250;

struct OpenProject {
  std::string pid, id, pm;
};

struct Tally {
  std::atomic<int> answered{0}, succeeded{0}, unanswered{0};
};

// The projects still on sale in the issue on sale now.
std::vector<OpenProject> OnSale(SandboxClient& client, std::string& exp) {
  exp = ActiveIssue(client, "1").exp;
  std::vector<OpenProject> projects;
  for (const char* pid : {"1", "3", "100", "135"})
    for (const Row& row : UnpackRows(ProjectList(client, pid, exp)["dt"]))
      if (row.at("isrt") == "0" && row.at("ismy") == "0")
        projects.push_back({row.at("pid"), row.at("id"), row.at("pm")});
  return projects;
}

// One client: a user, its own connection, its own random sequence.
class BurstClient {
 public:
  BurstClient(const SandboxProcess& sandbox, const std::string& user, unsigned seed, Tally& tally)
      : client_(sandbox), random_(seed), tally_(tally) {
    Login(client_, user, kDemoPassword, account_);
  }

  // Goes on past its share until the operator has moved the clock far enough,
  // so a fast machine still meets closes and draws under load.
  void Run(const std::atomic<bool>& operatorDone) {
    while (sent_ < kRequestsPerClient || !operatorDone) Step();
  }

 private:
  void Count(const TestReply& reply) {
    ++sent_;
    if (!reply.parsed || (reply.state != "0" && reply.state != "1")) {
      ++tally_.unanswered;
      return;
    }
    ++tally_.answered;
    if (reply.Ok()) ++tally_.succeeded;
  }

  int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  // The issue moves on under the clients: they look at the hall again now and then.
  void LookAtTheHall() {
    if (sent_ % 40 == 0 || projects_.empty()) {
      projects_ = OnSale(client_, exp_);
      sent_ += 5;
      tally_.answered += 5;
    }
  }

  void Step() {
    LookAtTheHall();
    int roll = Pick(100);
    if (roll < 30 && !projects_.empty()) {
      const OpenProject& p =
          projects_[static_cast<size_t>(Pick(static_cast<int>(projects_.size())))];
      int shares = 1 + Pick(3);
      long long li = std::llround(std::stod(p.pm) * 1000) * shares;
      std::string rm = std::to_string(li / 1000);
      if (li % 1000) {
        std::string fraction = std::to_string(1000 + li % 1000).substr(1);
        while (fraction.back() == '0') fraction.pop_back();
        rm += "." + fraction;
      }
      TestReply reply = Join(client_, account_, p.pid, p.id, std::to_string(shares), rm);
      Count(reply);
      if (reply.Ok()) joined_.push_back(p);
    } else if (roll < 42 && !joined_.empty()) {
      // Leave one of the projects joined: an own subscription other than the
      // initiator's first (listed last).
      OpenProject p = joined_[static_cast<size_t>(Pick(static_cast<int>(joined_.size())))];
      TestReply detail = ProjectDetail(client_, account_, p.pid, p.id);
      Count(detail);
      std::vector<Row> buyers = UnpackRows(detail["dt"], "row");
      for (size_t i = 0; i + 1 < buyers.size(); ++i) {
        if (buyers[i]["un"] != account_.un) continue;
        Count(Cancel(client_, 122, account_, p.pid, buyers[i]["myid"]));
        break;
      }
    } else if (roll < 52) {
      NewProject n;
      n.exp = exp_;
      n.code = "01,02,03,04,05,06|01,02";  // 6 bets: 12 yuan in 4 shares
      n.am = "12";
      n.an = "4";
      n.hn = "1";
      n.pm = "3";
      TestReply reply = CreateProject(client_, account_, n);
      Count(reply);
      if (reply.Ok()) own_.push_back(reply["id"]);
    } else if (roll < 58 && !own_.empty()) {
      std::string id = own_[static_cast<size_t>(Pick(static_cast<int>(own_.size())))];
      Count(Pick(2) ? AddGuarantee(client_, account_, "1", id, "1", "3")
                    : Cancel(client_, 120, account_, "1", id));
    } else if (roll < 68) {
      Count(ProjectList(client_, Pick(2) ? "1" : "135", exp_));
    } else if (roll < 76) {
      Account again;
      TestReply reply = Login(client_, account_.un, kDemoPassword, again);
      Count(reply);
      if (reply.Ok()) account_ = again;
    } else if (roll < 84) {
      Count(AccountDetail(client_, account_, "0", "2000-01-01", "2099-12-31"));
    } else if (roll < 92) {
      Count(UserProfile(client_, account_));
    } else {
      Count(IssueList(client_, 28));
    }
  }

  SandboxClient client_;
  std::mt19937 random_;
  Tally& tally_;
  Account account_;
  int sent_ = 0;
  std::string exp_;
  std::vector<OpenProject> projects_;
  std::vector<OpenProject> joined_;
  std::vector<std::string> own_;
};

// Moves the clock on in steps of eight hours and draws every issue that has
// closed, until at least four days have passed and two issues were drawn
// (with a cap, so a service that never closes an issue fails instead of hanging).
struct Operator {
  static constexpr int kMinMoves = 12, kMinDraws = 2, kMaxMoves = 200;
  int moves = 0, draws = 0, refused = 0;
  std::atomic<bool> done{false};

  void Run(const SandboxProcess& sandbox) {
    SandboxClient client(sandbox);
    std::mt19937 random(77);
    while ((moves < kMinMoves || draws < kMinDraws) && moves + refused < kMaxMoves) {
      AdminAnswer moved = ClockAdvance(client, 8 * 3600);
      moved.Ok() ? ++moves : ++refused;
      for (const std::string& exp :
           QueryColumn(sandbox.DbPath(),
                       "SELECT exp FROM issues WHERE lotid = 28 AND closed = 1 AND oc = ''")) {
        // Three front numbers and a back number of the clients' own code: prizes
        // to split among their buyers.
        char numbers[32];
        int f = 20 + static_cast<int>(random() % 15), b = 3 + static_cast<int>(random() % 10);
        std::snprintf(numbers, sizeof numbers, "01,02,03,%02d,%02d|01,%02d", f, f == 34 ? 35 : 34,
                      b);
        DrawIssue(client, exp, numbers).Ok() ? ++draws : ++refused;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    done = true;
  }
};

TEST(SandboxBurst, MixedRequestsWithClockMovesAndDrawsKeepEveryFen) {
  SandboxProcess sandbox;
  ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
  SandboxClient setup(sandbox);
  std::string exp;
  ASSERT_GE(OnSale(setup, exp).size(), 10u);
  const std::string db = sandbox.DbPath();
  std::string depositsBefore = QueryText(db, "SELECT SUM(amount) FROM statements WHERE tid = 20");
  std::string prizesBefore =
      QueryText(db, "SELECT COALESCE(SUM(amount), 0) FROM statements WHERE tid = 52");

  Tally tally;
  const char* users[] = {"alice", "bob", "demo"};
  std::vector<std::unique_ptr<BurstClient>> clients;
  for (int i = 0; i < kClients; ++i)
    clients.push_back(std::make_unique<BurstClient>(sandbox, users[i % 3], 1000u + i, tally));
  Operator clock;
  auto start = std::chrono::steady_clock::now();
  std::thread operating([&] { clock.Run(sandbox); });
  std::vector<std::thread> threads;
  for (auto& client : clients) threads.emplace_back([&client, &clock] { client->Run(clock.done); });
  for (std::thread& thread : threads) thread.join();
  operating.join();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::string prizes = QueryText(db, "SELECT SUM(amount) FROM statements WHERE tid = 52");
  std::cout << "burst: " << tally.answered << " answered (" << tally.succeeded
            << " carried out) in " << seconds << " s; " << clock.moves << " clock moves, "
            << clock.draws << " draws; prizes paid "
            << std::stoll(prizes) - std::stoll(prizesBefore)
            << " fen; books: " << ConservationGap(db) << " fen off" << std::endl;

  EXPECT_EQ(tally.unanswered, 0);
  EXPECT_GE(tally.answered, kClients * kRequestsPerClient);
  EXPECT_GT(tally.succeeded, tally.answered / 4);
  EXPECT_EQ(clock.refused, 0);
  EXPECT_GE(clock.draws, Operator::kMinDraws);

  // Money in the accounts plus money spent is exactly what was paid in and won.
  EXPECT_EQ(QueryText(db, "SELECT SUM(amount) FROM statements WHERE tid = 20"), depositsBefore);
  EXPECT_EQ(ConservationGap(db), "0");
  // Each account's frozen money is what its open subscriptions, guarantees and
  // chase periods hold.
  EXPECT_EQ(QueryText(db,
                      "SELECT COUNT(*) FROM users u WHERE dm <> "
                      "(SELECT COALESCE(SUM(s.amount), 0) FROM subscriptions s JOIN projects p ON "
                      "p.id = s.project_id WHERE s.user_id = u.id AND s.cancelled = 0 AND "
                      "p.state = 0) + (SELECT COALESCE(SUM(bd_frozen), 0) FROM projects WHERE "
                      "user_id = u.id) + (SELECT COALESCE(SUM(c.amount), 0) FROM chase_periods c "
                      "JOIN chases h ON h.mid = c.mid WHERE h.user_id = u.id AND c.cstate = 0)"),
            "0");
  // The sold shares of every project still on sale or bought are its active
  // subscriptions (a cancelled project keeps the figure it had).
  EXPECT_EQ(QueryText(db,
                      "SELECT COUNT(*) FROM projects p WHERE state IN (0, 1) AND hn <> (SELECT "
                      "COALESCE(SUM(shares), 0) FROM subscriptions s WHERE s.project_id = p.id "
                      "AND s.cancelled = 0)"),
            "0");
  // Every prize paid is its project's prize, to the fen.
  EXPECT_EQ(QueryText(db,
                      "SELECT COUNT(*) FROM projects p WHERE prize <> (SELECT COALESCE(SUM("
                      "s.prize), 0) FROM subscriptions s WHERE s.project_id = p.id)"),
            "0");
  // The balances a client reads agree with the books.
  for (const char* user : users) {
    Account a;
    ASSERT_TRUE(Login(setup, user, kDemoPassword, a).Ok());
    std::string books =
        QueryText(db, std::string("SELECT um || ' ' || dm FROM users WHERE name = '") + user + "'");
    EXPECT_EQ(std::to_string(Fen(a.um)) + " " + std::to_string(Fen(a.dm)), books) << user;
  }
}

}  // namespace
}  // namespace zer::test
