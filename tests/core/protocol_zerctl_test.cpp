// zerctl's service commands run as a user runs them, against a loopback service.
#include <gtest/gtest.h>

#include "ProtocolTestServer.h"
#include "ProtocolTestSupport.h"
#include "TestPaths.h"
#include "ZerctlRunner.h"
#include "core/common/FileUtil.h"
#include "core/common/velGzip.h"

using namespace zer;
using namespace zer::test;

namespace {

int RequestType(const TRequest& r) {
  return std::atoi(r.body.c_str() + 3);
}

// The pack of a request, decoded back to UTF-8.
std::string PackOf(const TRequest& r) {
  const std::string body = r.Fallback() ? r.body.substr(0, r.body.size() - 2) : r.body;
  std::string pack = PercentDecode(body.substr(body.find("RequestPack=") + 12));
  if (!r.Fallback()) pack = PercentDecode(pack);
  return GbkToUtf8(pack);
}

// A small service: a signed login for "demo", and canned answers for the rest.
TAnswer Service(const TRequest& r) {
  const std::string pack = PackOf(r);
  switch (RequestType(r)) {
    case 100:
      return Ok(Envelope(101, "<un>demo</un><um>100</um><dm>0</dm><ut>1</ut><sid>SID1</sid><crc>" +
                                  Md5Of(kSalt + "demo"
                                                "100"
                                                "SID1") +
                                  "</crc>"));
    case 106:
      return Ok(Envelope(107, "<dt>" +
                                  TGZip::PackText("<rows><r id=\"7\" fname=\"王五\" am=\"12.5\"/>"
                                                  "</rows>") +
                                  "</dt>"));
    case 112:
      return Ok(Envelope(113, "<des>余额不足</des>", "0"));
    case 136:
      return Ok(Envelope(137, "<un>demo</un><um>90.5</um><dm>9.5</dm><crc>" +
                                  Md5Of(kSalt + "demo"
                                                "90.5") +
                                  "</crc>"));
    case 160:
      return Ok(Envelope(161, "<un>demo</un><um>88</um><dm>0</dm><id>4321</id><crc>" +
                                  Md5Of(kSalt + "demo"
                                                "88"
                                                "4321") +
                                  "</crc>"));
    default:
      return Ok(Envelope(RequestType(r) + 1));
  }
}

class ZerctlOnline : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir();
    std::string error;
    ASSERT_TRUE(SaveServiceSettings(dir_, SettingsFor(server_.Host()), error)) << error;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  ZerctlRun Zerctl(const std::vector<std::string>& args,
                   const std::string& env = "ZER_PASSWORD=pw1", const std::string& input = "") {
    std::vector<std::string> all = {"--app-dir", dir_};
    all.insert(all.end(), args.begin(), args.end());
    return RunZerctl(dir_, all, input, env);
  }

  std::vector<int> Types() const {
    std::vector<int> types;
    for (const TRequest& r : server_.Requests()) types.push_back(RequestType(r));
    return types;
  }

  TTestServer server_{Service};
  std::string dir_;
};

TEST_F(ZerctlOnline, LogsInThenPrintsRecordsWithWireNames) {
  const ZerctlRun run =
      Zerctl({"--user", "demo", "get-project-list", "lotid=28", "pid=3", "exp=2026140"});
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_TRUE(
      run.out.starts_with("[{\"id\":7,\"lotid\":0,\"pid\":0,\"exp\":\"\",\"proid\":\"\","
                          "\"fname\":\"王五\""))
      << run.out;
  EXPECT_NE(run.out.find("\"am\":12.5"), std::string::npos);
  EXPECT_EQ(Types(), (std::vector<int>{100, 130, 106}));
  // The login sends the digest of the password from the environment.
  EXPECT_NE(PackOf(server_.Requests()[0]).find("<pw>" + Md5Of("pw1") + "</pw>"), std::string::npos);
}

TEST_F(ZerctlOnline, PasswordFromStandardInput) {
  const ZerctlRun run = Zerctl({"--user", "demo", "--password-stdin", "login"}, "", "from-stdin\n");
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_NE(run.out.find("\"UserName\":\"demo\""), std::string::npos);
  EXPECT_NE(run.out.find("\"IsLogin\":true"), std::string::npos);
  EXPECT_NE(PackOf(server_.Requests()[0]).find("<pw>" + Md5Of("from-stdin") + "</pw>"),
            std::string::npos);
}

TEST_F(ZerctlOnline, BalanceRepliesPrintTheNewBalances) {
  ZerctlRun run =
      Zerctl({"--user", "demo", "add-guarantee", "lotid=28", "pid=3", "id=5", "bn=2", "bm=4.5"});
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out, "{\"Money\":90.5,\"DMoney\":9.5}\n");
}

TEST_F(ZerctlOnline, CreateProjectPacksABetFile) {
  std::string codes;
  for (int i = 0; i < 100; ++i) codes += "01,02,03,04,05|06,07\r\n";
  ASSERT_TRUE(WriteFileAtomic(dir_ + "/bets.txt", codes));
  const ZerctlRun run =
      Zerctl({"--user", "demo", "create-project", "lotid=28", "pid=1", "exp=2026140", "am=200",
              "an=10", "hn=1", "tl=<合买>", "code=@" + dir_ + "/bets.txt"});
  ASSERT_EQ(run.rc, 0) << run.err;
  EXPECT_EQ(run.out, "{\"id\":4321,\"Money\":88,\"DMoney\":0}\n");
  const std::string pack = PackOf(server_.Requests().back());
  EXPECT_NE(pack.find("<tl>&lt;合买&gt;</tl>"), std::string::npos);
  EXPECT_NE(pack.find("<isys>1</isys>"), std::string::npos);
  EXPECT_NE(pack.find("<code> <![CDATA[H4sI"), std::string::npos) << pack.substr(0, 400);
}

TEST_F(ZerctlOnline, FailedOperationPrintsTheServiceText) {
  const ZerctlRun run =
      Zerctl({"--user", "demo", "join-project", "lotid=28", "pid=3", "id=5", "num=1", "rm=2"});
  EXPECT_EQ(run.rc, 1);
  EXPECT_NE(run.err.find("余额不足"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST_F(ZerctlOnline, WrongUsageExitsWithTwoAndSendsNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {"get-project-list", "lotid=28", "pid=3"},                   // missing exp
      {"get-project-list", "lotid=x", "pid=3", "exp=1"},           // not a number
      {"get-project-list", "lotid=28", "pid=3", "exp=1", "pw=1"},  // unknown element
      {"get-user-profile"},                                        // needs --user
  };
  for (const auto& args : cases) {
    const ZerctlRun run = Zerctl(args);
    EXPECT_EQ(run.rc, 2) << args[0] << " " << run.err;
  }
  EXPECT_EQ(Zerctl({"--user", "demo", "login"}, "").rc, 2);  // no password anywhere
  EXPECT_TRUE(server_.Requests().empty());
}

}  // namespace
