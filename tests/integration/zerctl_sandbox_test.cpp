// Every zerctl service command against a real sandbox with the demo data, as a
// user would run them, including the refusals that must change nothing.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include "../ZerctlRunner.h"
#include "SandboxDb.h"
#include "SandboxProcess.h"
#include "core/account/RecordCsv.h"
#include "core/account/RecordQueries.h"
#include "core/account/Session.h"
#include "core/common/FileUtil.h"
#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/protocol/ecProtocol.h"

using namespace zer;
using namespace zer::test;

namespace {

// Fixture that gives each test its own started sandbox with the demo data; nothing is shared
// between tests except what the sandbox seeds.
class ZerctlSandboxTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sandbox_.Started()) << sandbox_.Error(); }

  // The password reaches zerctl only through the ZER_PASSWORD environment value, never as an
  // argument. An empty user leaves out --user, which is how the anonymous commands are run.
  ZerctlRun As(const std::string& user, std::vector<std::string> args,
               const std::string& password = "demo123") {
    std::vector<std::string> all = {"--app-dir", sandbox_.AppDir()};
    if (!user.empty()) all.insert(all.end(), {"--user", user});
    all.insert(all.end(), args.begin(), args.end());
    return RunZerctl(sandbox_.AppDir(), all, "", "ZER_PASSWORD=" + password);
  }

  // The number after "name": in a JSON text, -1 when absent.
  static double Number(const std::string& json, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + name + "\":(-?[0-9.]+)"))) return -1;
    return std::stod(m[1]);
  }

  static std::string Today() {
    char buffer[16];
    const std::time_t now = std::time(nullptr);
    // Gives the local date as YYYY-MM-DD, for example 2020-01-01: ten characters plus the
    // terminator fit easily in 16.
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d", std::localtime(&now));
    return buffer;
  }

  std::string CurrentIssue() {
    // The first "exp" in the lottery 28 issue list is taken as the current issue. If none is
    // found, the EXPECT records the failure and the test goes on.
    const ZerctlRun issues = As("", {"get-issue-list", "lotid=28", "pid=1"});
    std::smatch m;
    EXPECT_TRUE(std::regex_search(issues.out, m, std::regex("\"exp\":\"([0-9]+)\""))) << issues.err;
    return m[1];
  }

  SandboxProcess sandbox_;
};

}  // namespace

TEST_F(ZerctlSandboxTest, ReadOnlyCommandsAnswer) {
  struct Case {
    const char* user;
    std::vector<std::string> args;
    const char* expected;  // a piece of the JSON output
  } cases[] = {
      {"demo", {"login"}, "\"UserName\":\"demo\",\"Money\":1000"},
      {"", {"check-version"}, "\"ver\":\"1.60\""},
      {"", {"check-user-name", "un=nobody42"}, "\"available\":true"},
      {"", {"get-web-url", "type=5"}, "\"url\":\"http://127.0.0.1:"},
      {"demo", {"get-user-profile"}, "\"un\":\"demo\""},
      {"demo", {"get-account-detail", "tid=0", "st=2020-01-01", "et=" + Today()}, "\"sn\":"},
      {"", {"get-project-list", "lotid=28", "pid=1", "exp=" + CurrentIssue()}, "\"fname\":"},
      {"demo", {"get-my-trades", "lotid=28", "pid=1"}, "["},
      {"demo",
       {"get-chase-list", "lotid=28", "pid=1", "stm=2020-01-01", "etm=" + Today()},
       "\"mpid\":"},
      {"", {"get-match-info", "lotid=9", "exp=" + CurrentIssue()}, "\"ordernum\":"},
      {"", {"get-reg-questions"}, "\"msg\":"},
      {"", {"get-bank-list"}, "\"Bank\":"},
  };
  // Each command must exit with 0 and print the given fragment. The failure messages start with
  // the command name so that a failing row can be found.
  for (const Case& c : cases) {
    const ZerctlRun run = As(c.user, c.args);
    EXPECT_EQ(run.rc, 0) << c.args[0] << ": " << run.err;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.args[0] << ": " << run.out;
  }
}

TEST_F(ZerctlSandboxTest, JointPurchaseJoinGuaranteeAndRefusals) {
  const std::string exp = CurrentIssue();
  const ZerctlRun created =
      As("demo", {"create-project", "lotid=28", "pid=1", "exp=" + exp, "am=36", "an=18", "hn=2",
                  "tl=合买测试", "ishm=1", "isup=1", "code=01,02,03,04,05,06|01,02,03"});
  ASSERT_EQ(created.rc, 0) << created.err;
  // Demo starts with 1000. With am=36 over an=18 a share costs 2, so buying hn=2 shares takes 4
  // and leaves 996. Alice's 3 shares take rm=6 from her 5000, leaving 4994, and demo's guarantee
  // of bm=8 leaves 988.
  EXPECT_EQ(Number(created.out, "Money"), 996);
  const std::string id = std::to_string(static_cast<int>(Number(created.out, "id")));

  const ZerctlRun joined =
      As("alice", {"join-project", "lotid=28", "pid=1", "id=" + id, "num=3", "rm=6"});
  ASSERT_EQ(joined.rc, 0) << joined.err;
  EXPECT_EQ(Number(joined.out, "Money"), 4994);
  const ZerctlRun guaranteed =
      As("demo", {"add-guarantee", "lotid=28", "pid=1", "id=" + id, "bn=4", "bm=8"});
  ASSERT_EQ(guaranteed.rc, 0) << guaranteed.err;
  EXPECT_EQ(Number(guaranteed.out, "Money"), 988);

  const ZerctlRun detail = As("demo", {"get-project-detail", "lotid=28", "pid=1", "id=" + id});
  // The project now holds the initiator's 2 shares plus alice's 3 shares, which is 5, and the 8
  // guaranteed by demo.
  EXPECT_EQ(Number(detail.out, "hn"), 5);
  EXPECT_EQ(Number(detail.out, "bdm"), 8);

  // Refusals answer the service's Chinese text and leave the balance alone.
  const ZerctlRun tooMany =
      As("bob", {"join-project", "lotid=28", "pid=1", "id=" + id, "num=99", "rm=198"});
  // Bob asks for 99 of the 18 shares and must be refused; the check further down confirms his 5000
  // is untouched.
  EXPECT_EQ(tooMany.rc, 1);
  EXPECT_FALSE(tooMany.err.empty());
  const ZerctlRun wrongMoney =
      As("demo", {"create-project", "lotid=28", "pid=1", "exp=" + exp, "am=2", "an=1", "hn=1",
                  "tl=x", "ishm=1", "isup=1", "code=01,02,03,04,05,06|01,02,03"});
  EXPECT_EQ(wrongMoney.rc, 1);
  EXPECT_NE(wrongMoney.err.find("方案金额"), std::string::npos) << wrongMoney.err;
  // The two logins prove that neither refusal moved any money.
  EXPECT_EQ(Number(As("bob", {"login"}).out, "Money"), 5000);
  EXPECT_EQ(Number(As("demo", {"login"}).out, "Money"), 988);

  const ZerctlRun target =
      As("demo", {"get-record-target", "lotid=28", "pid=1", "bsort=1", "rid=" + id, "bnum=0"});
  EXPECT_EQ(Number(target.out, "id"), Number(created.out, "id")) << target.err;
}

TEST_F(ZerctlSandboxTest, SingleBetProjectUploadedLater) {
  const std::string exp = CurrentIssue();
  const ZerctlRun created =
      As("demo", {"create-project", "lotid=28", "pid=3", "exp=" + exp, "am=120", "an=10", "hn=1",
                  "tl=单式", "ishm=1", "isup=0", "isds=1"});
  ASSERT_EQ(created.rc, 0) << created.err;
  const std::string id = std::to_string(static_cast<int>(Number(created.out, "id")));
  std::string bets;
  // 60 bets of 2 yuan, the project's money; over 1024 characters: packed.
  for (int i = 0; i < 60; ++i) bets += "01,02,03,04,05|06,07\r\n";
  const std::string file = sandbox_.AppDir() + "/bets.txt";
  ASSERT_TRUE(WriteFileAtomic(file, bets));
  const ZerctlRun uploaded =
      As("demo", {"upload-codes", "lotid=28", "pid=3", "id=" + id, "code=@" + file});
  EXPECT_EQ(uploaded.rc, 0) << uploaded.err;
  const ZerctlRun again =
      As("demo", {"upload-codes", "lotid=28", "pid=3", "id=" + id, "code=@" + file});
  EXPECT_EQ(again.rc, 1) << "a project takes its bets once";
}

TEST_F(ZerctlSandboxTest, AccountCommands) {
  // The new member's password comes through the environment as pw12345, the third argument of As.
  const ZerctlRun registered = As(
      "",
      {"register", "un=newbie1", "tn=新用户", "que=1", "anw=答案", "bc=6222", "em=n@example.com"},
      "pw12345");
  ASSERT_EQ(registered.rc, 0) << registered.err;
  // check-user-name exits with 1 once the name is taken, and a wrong password makes login exit
  // with 1.
  EXPECT_EQ(As("", {"check-user-name", "un=newbie1"}).rc, 1);
  EXPECT_EQ(Number(As("newbie1", {"login"}, "pw12345").out, "Money"), 0);
  EXPECT_EQ(As("newbie1", {"login"}, "wrong").rc, 1);

  const ZerctlRun modified = As("demo", {"modify-user-info", "type=2", "tn=演示用户",
                                         "tp=010-12345678", "em=demo@example.com"});
  EXPECT_EQ(modified.rc, 0) << modified.err;
  EXPECT_NE(As("demo", {"get-user-profile"}).out.find("010-12345678"), std::string::npos);

  // The plan to stop is the lowest mid among demo's chases in state 0, read straight from the
  // database.
  const std::string mid = "mid=" + QueryText(sandbox_.DbPath(),
                                             "SELECT mid FROM chases c JOIN users u ON u.id = "
                                             "c.user_id WHERE u.name = 'demo' AND c.state = 0 "
                                             "ORDER BY mid LIMIT 1");
  const ZerctlRun chase = As(
      "demo", {"get-chase-detail", "lotid=28", "pid=1", mid, "stm=2020-01-01", "etm=" + Today()});
  EXPECT_EQ(chase.rc, 0) << chase.err;
  EXPECT_EQ(As("demo", {"stop-chase", "lotid=28", "pid=1", "tt=0", mid}).rc, 0);
  EXPECT_EQ(As("demo", {"stop-chase", "lotid=28", "pid=1", "tt=0", mid}).rc, 1)
      << "a stopped plan cannot stop again";
}

// --csv prints what the statement and my-bets windows export for the same query.
TEST_F(ZerctlSandboxTest, CsvPrintsTheRowsTheWindowsExport) {
  // The in-process client is pointed at the sandbox's folder and its settings are reloaded. They
  // are reset again at the end so that later tests do not inherit them.
  SetAppFolder(sandbox_.AppDir());
  ResetCurrentSettings();
  TecProtocol client;
  ASSERT_TRUE(LogIn(client, "demo", "demo123", 19)) << client.LastError;
  TUserTradeInfos statement;
  // The library queries are run directly to get the rows that the windows would export, and these
  // are the expected CSV.
  ASSERT_TRUE(QueryStatement(client, 0, "2020-01-01", Today(), statement)) << client.LastError;
  TSearchBuyRecords bets;
  ASSERT_TRUE(QueryMyTrades(client, 28, 0, false, 0, bets)) << client.LastError;
  ASSERT_FALSE(statement.empty());
  ASSERT_FALSE(bets.empty());

  const ZerctlRun rows =
      As("demo", {"--csv", "get-account-detail", "tid=0", "st=2020-01-01", "et=" + Today()});
  EXPECT_EQ(rows.rc, 0) << rows.err;
  EXPECT_EQ(rows.out, StatementCsv(statement));
  // The statement CSV starts with a UTF-8 byte order mark followed by its header row.
  EXPECT_EQ(rows.out.rfind("\xEF\xBB\xBF交易时间,", 0), 0U);
  const ZerctlRun trades =
      As("demo", {"--csv", "get-my-trades", "lotid=28", "pid=0", "isjs=0", "day=0"});
  EXPECT_EQ(trades.rc, 0) << trades.err;
  EXPECT_EQ(trades.out, TradesCsv(bets, false));

  const ZerctlRun other = As("demo", {"--csv", "login"});
  // --csv with a command that has no export is a usage error: exit code 2, with the option named
  // in the error text.
  EXPECT_EQ(other.rc, 2);
  EXPECT_NE(other.err.find("--csv"), std::string::npos);
  ResetCurrentSettings();
}
