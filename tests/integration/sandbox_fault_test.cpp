// --fault rules for the transport tests, and the command line.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

#include "SandboxDb.h"
#include "SandboxOps.h"

namespace zer::test {
namespace {

// Subscriptions of bob to the project.
std::string BobsShares(const SandboxProcess& sandbox, const std::string& id) {
  // Sums bob's uncancelled shares in one project; COALESCE turns the no-row case into "0", so
  // std::stoll at the caller always gets a number.
  return QueryText(sandbox.DbPath(),
                   "SELECT COALESCE(SUM(shares), 0) FROM subscriptions s JOIN users u ON u.id = "
                   "s.user_id WHERE u.name = 'bob' AND s.cancelled = 0 AND project_id = " +
                       id);
}

// One row of the fault table: the --fault argument, whether the first post gets no reply at all,
// the HTTP status expected otherwise, whether the one-share purchase still lands in the database,
// and text the reply body must contain, where an empty string means the body itself must be empty.
struct FaultCase {
  const char* rule;
  bool connectionDrops;
  int status;
  bool carriedOut;
  const char* bodyPart;
};

// gtest calls this to print the parameter in failure messages, so a failing case is shown by its
// rule alone.
void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.rule;
}

class SandboxFault : public ::testing::TestWithParam<FaultCase> {};

// Each rule has the count 1, so it covers only the first post; the test then checks that the
// second post is served normally and that both posts are counted.
TEST_P(SandboxFault, TheFirstPostsMisbehaveThenServiceIsNormal) {
  const FaultCase& c = GetParam();
  SandboxProcess sandbox({"--seed", "demo", "--fault", c.rule});
  ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
  SandboxClient client(sandbox);
  // A project on sale, found in the database so that the post under test is the
  // first one the service sees.
  std::string id = QueryText(sandbox.DbPath(),
                             "SELECT id FROM projects WHERE state = 0 AND pid = 1 AND hn + 2 < an "
                             "LIMIT 1");
  // The query needs hn + 2 < an, so at least three shares are left; the faulty post and the normal
  // post each buy one, and the project never fills in between.
  ASSERT_FALSE(id.empty());
  // The amount comes from pm_li with %g, which drops trailing zeros: 3000 gives "3", not
  // "3.000000".
  std::string rm = QueryText(sandbox.DbPath(),
                             "SELECT printf('%g', pm_li / 1000.0) FROM projects WHERE id = " + id);
  std::string before = BobsShares(sandbox, id);
  std::string pw = Md5Of(kDemoPassword);
  PackWriter p;
  p.Add("ver", "1.60").Add("un", "bob").Add("pw", pw).Add("ut", "1").Add("lotid", "28");
  p.Add("pid", "1").Add("id", id).Add("num", "1").Add("rm", rm).Add("bm", "19");
  // The signature covers these values in this order; changing any field listed here without
  // changing the matching Add above makes the service reject the post.
  p.Sign(client.Salt(), {"bob", pw, id, "28", "1", rm});
  // The body is built once and sent twice, so the normal post repeats the faulty one exactly.
  std::string body = FormBody(112, p.Xml(), WireForm::Double);

  // An empty result means the connection closed before any reply arrived.
  auto faulty = client.RawPost(body);
  if (c.connectionDrops) {
    EXPECT_FALSE(faulty);
  } else {
    ASSERT_TRUE(faulty);
    EXPECT_EQ(faulty->status, c.status);
    // An empty bodyPart means the rule must send nothing back, not merely text without a marker.
    if (*c.bodyPart == '\0')
      EXPECT_TRUE(faulty->body.empty());
    else
      EXPECT_NE(faulty->body.find(c.bodyPart), std::string::npos) << faulty->body;
  }
  std::string after = BobsShares(sandbox, id);
  // For close:1 the expected difference is 1: the purchase is made even though the client never
  // sees the reply.
  EXPECT_EQ(std::stoll(after) - std::stoll(before), c.carriedOut ? 1 : 0);

  // The rule covered one post; the next is answered normally.
  TestReply normal = client.PostBody(body);
  EXPECT_TRUE(normal.Ok()) << normal.raw;
  auto stats = client.Get("/sandbox/stats");
  ASSERT_TRUE(stats);
  // The faulty post is counted as well, so the total is 2, not 1.
  EXPECT_NE(stats->body.find("posts=\"2\""), std::string::npos) << stats->body;
}

INSTANTIATE_TEST_SUITE_P(Rules, SandboxFault,
                         ::testing::Values(FaultCase{"empty:1", false, 200, true, ""},
                                           FaultCase{"close:1", true, 0, true, ""},
                                           FaultCase{"status500:1", false, 500, false, "错误"},
                                           FaultCase{"html:1", false, 200, false, "<html>"}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           // The test name is the rule up to its colon, so "status500:1" runs as
                           // Rules/SandboxFault.TheFirstPosts.../status500.
                           std::string name = info.param.rule;
                           return name.substr(0, name.find(':'));
                         });

// What a post got back, in the words of the rules.
std::string Outcome(const httplib::Result& result) {
  // The checks run in this order, so a 500 with an empty body reads as status500, and a dropped
  // connection is reported before any status is looked at.
  if (!result) return "close";
  if (result->status == 500) return "status500";
  if (result->body.empty()) return "empty";
  if (result->body.find("<html>") != std::string::npos) return "html";
  if (result->body.find("<state>3</state>") != std::string::npos) return "state3";
  return "ok";
}

TEST(SandboxFaultRotation, EveryNthPostMisbehavesInTurnAfterTheCountedRules) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> outcomes;
  };
  // With every:N, each Nth post misbehaves, and the kinds rotate empty, close, status500, html and
  // then wrap around. Counted rules go first: under html:2 and every:3, posts 1 and 2 are html,
  // and every:3 starts counting at post 3, so post 5 is the first empty. A state3 post neither
  // takes a turn nor moves the count.
  const Case cases[] = {
      {{"--fault", "every:2"},
       {"ok", "empty", "ok", "close", "ok", "status500", "ok", "html", "ok", "empty"}},
      {{"--fault", "html:2", "--fault", "every:3"},
       {"html", "html", "ok", "ok", "empty", "ok", "ok", "close"}},
      {{"--fault", "every:1"}, {"empty", "close", "status500", "html", "empty"}},
      // Requests of the named type only, without taking a turn from the others.
      {{"--fault", "state3:5", "--fault", "every:2"},
       {"ok", "state3", "empty", "state3", "ok", "close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    SandboxProcess sandbox(c.args);
    ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
    SandboxClient client(sandbox);
    std::map<std::string, int> served;
    for (const std::string& expected : c.outcomes) {
      // A request the service refuses: the fault alone decides what comes back.
      const char* post = expected == "state3" ? "tp=5&req=x" : "tp=0&req=x";
      EXPECT_EQ(Outcome(client.RawPost(post)), expected);
      // Outcomes are tallied as expected, "ok" included; that key is never looked up below.
      ++served[expected];
    }
    auto stats = client.Get("/sandbox/stats");
    ASSERT_TRUE(stats);
    // operator[] yields 0 for a kind that never occurred, so the stats must list every kind, even
    // with count="0".
    for (const char* kind : {"empty", "close", "status500", "html", "state3"}) {
      std::string row = "<fault kind=\"" + std::string(kind) + "\" count=\"" +
                        std::to_string(served[kind]) + "\"/>";
      EXPECT_NE(stats->body.find(row), std::string::npos) << row << " in " << stats->body;
    }
  }
}

int RunCommand(const std::string& args, std::string& output) {
  // The command runs through the shell with stderr folded into the pipe, so error messages reach
  // the output; the arguments are pasted in unquoted and rely on the shell's own quoting.
  FILE* pipe = popen((std::string(ZER_SANDBOX_BINARY) + " " + args + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = pclose(pipe);
  // Returns -1 when popen fails or the process ends by signal; otherwise the exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SandboxCommandLine, HelpAndBadArguments) {
  struct Case {
    const char* args;
    int exitCode;
    const char* text;
  };
  // --help exits 0 and lists the fault forms and the admin endpoints; each bad argument exits 2
  // with its own message. An impossible date such as the 30th of February counts as a bad time, as
  // does a word in place of a date.
  const Case cases[] = {
      {"--help", 0, "status500:N"},
      {"--help", 0, "every:N"},
      {"--help", 0, "POST /sandbox/clock"},
      {"--help", 0, "POST /sandbox/draw"},
      {"--db x.db --port 0 --app-dir d --now '2025-02-30 10:00:00'", 2, "bad time"},
      {"--db x.db --port 0 --app-dir d --now tomorrow", 2, "bad time"},
      {"--db x.db --port 0", 2, "--app-dir"},
      {"--db x.db --port 0 --app-dir d --fault boom:1", 2, "unknown fault"},
      {"--db x.db --port 0 --app-dir d --fault every:0", 2, "every:N"},
      {"--db x.db --port 0 --app-dir d --fault state3:0", 2, "state3:TP"},
      {"--db x.db --port 0 --app-dir d --seed all", 2, "unknown seed"},
      {"--db x.db --port 70000 --app-dir d", 2, "bad port"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string output;
    EXPECT_EQ(RunCommand(c.args, output), c.exitCode);
    EXPECT_NE(output.find(c.text), std::string::npos) << output;
  }
}

TEST(SandboxCommandLine, KeepsItsSaltsAcrossRestarts) {
  SandboxProcess first({"--seed", "demo"});
  ASSERT_TRUE(first.Started()) << first.Error();
  std::string salt = SandboxClient(first).Salt();
  // The first process is stopped before the second start, so the two never share the database and
  // folder at once.
  ASSERT_TRUE(first.Stop());
  std::string users = QueryText(first.DbPath(), "SELECT COUNT(*) FROM users");
  // A second start on the same database and folder: the same salt, the demo
  // accounts still there, and a seed refused rather than doubled.
  std::string output;
  std::string same = "--db " + first.DbPath() + " --port 0 --app-dir " + first.AppDir();
  // Seeding an already seeded database exits 1 and leaves the user count unchanged.
  EXPECT_EQ(RunCommand(same + " --seed demo", output), 1);
  EXPECT_NE(output.find("already"), std::string::npos) << output;
  EXPECT_EQ(QueryText(first.DbPath(), "SELECT value FROM settings WHERE key = 'request_salt'"),
            salt);
  EXPECT_EQ(QueryText(first.DbPath(), "SELECT COUNT(*) FROM users"), users);
  // Its clock goes on where it stood and is never set back.
  output.clear();
  // A --now earlier than the stored clock is refused with exit 1.
  EXPECT_EQ(RunCommand(same + " --now '2001-01-01 00:00:00'", output), 1);
  EXPECT_NE(output.find("cannot set it back"), std::string::npos) << output;
  // Exactly one demo user after the refused seed and the refused clock.
  EXPECT_EQ(QueryText(first.DbPath(), "SELECT COUNT(*) FROM users WHERE name = 'demo'"), "1");
}

TEST(SandboxCommandLine, NowStartsTheClockAndTheDemoEndsThere) {
  SandboxProcess sandbox({"--now", "2030-06-01 10:00:00", "--seed", "demo"});
  ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
  SandboxClient client(sandbox);
  // Advancing by zero reads the clock without moving it.
  AdminAnswer clock = ClockAdvance(client, 0);
  ASSERT_TRUE(clock.Ok()) << clock.json;
  // Only the first 16 characters are compared, so seconds that passed during start-up do not
  // matter.
  EXPECT_EQ(clock["now"].substr(0, 16), "2030-06-01 10:00");
  // The issue on sale closes two days on; the history reaches four months back.
  EXPECT_EQ(QueryText(sandbox.DbPath(), "SELECT et FROM issues WHERE lotid = 28 AND active = 1"),
            "2030-06-03 10:00:00");
  // The earliest statement month is four months before June 2030, so the demo history ends at the
  // --now date rather than at the host's date.
  EXPECT_EQ(QueryText(sandbox.DbPath(), "SELECT substr(MIN(time), 1, 7) FROM statements"),
            "2030-02");
}

}  // namespace
}  // namespace zer::test
