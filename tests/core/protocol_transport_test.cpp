// The transport against a loopback server that misbehaves on purpose: retry
// and fallback counts, the error texts, the no-double-purchase rule, proxies.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "ProtocolTestServer.h"
#include "ProtocolTestSupport.h"
#include "core/protocol/ProxySettings.h"
#include "core/protocol/ecProtocol.h"

using namespace zer;
using namespace zer::test;

namespace {

const std::string kNetwork = "网络连接有误！暂时无法连接服务器或者服务器忙！";
const std::string kNetworkWithAdvice =
    kNetwork + "\n请先查看您的投注记录或账户明细，确认本次操作是否已经成功，再决定是否重试。";
const std::string kHtml =
    "<html><head><title>Error</title></head><body><h1>Server Error</h1><p>busy<br></body></html>";

struct RetryCase {
  const char* name;
  std::function<TAnswer(const TRequest&, int index)> answer;
  bool ok;
  std::string lastError;
  int primary;
  int fallback;
};

TEST(ProtocolTransport, ReadOnlyRequestsRetryOverBothClients) {
  const RetryCase cases[] = {
      {"empty bodies", [](const TRequest&, int) { return Ok(""); }, false, kNetwork, 7, 1},
      {"closed connections", [](const TRequest&, int) { return Drop(); }, false, kNetwork, 7, 7},
      {"error status with a page: the fallback hands the page on",
       [](const TRequest&, int) { return Status(500, kHtml); }, false, kHtml, 1, 1},
      {"html page with status 200", [](const TRequest&, int) { return Ok(kHtml, "text/html"); },
       false, kHtml, 1, 0},
      {"error status, then the fallback answers",
       [](const TRequest& r, int) { return r.Fallback() ? Ok(Envelope(105)) : Status(503, ""); },
       true, "", 1, 1},
      {"three lost exchanges, then an answer",
       [](const TRequest&, int i) { return i < 3 ? Drop() : Ok(Envelope(105)); }, true, "", 2, 2},
      {"error statuses, empty fallback bodies, then the primary answers",
       [](const TRequest& r, int i) {
         if (r.Fallback()) return Ok("");
         return i < 4 ? Status(502, "") : Ok(Envelope(105));
       },
       true, "", 4, 1},
  };
  for (const RetryCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<int> index{0};
    TTestServer server([&](const TRequest& r) { return c.answer(r, index++); });
    UseHost(server.Host());
    TecProtocol protocol;
    std::string reply;
    EXPECT_EQ(protocol.GetIssueList(28, 0, reply), c.ok);
    EXPECT_EQ(protocol.LastError, c.lastError);
    EXPECT_EQ(server.Count(false), c.primary);
    EXPECT_EQ(server.Count(true), c.fallback);
  }
}

TEST(ProtocolTransport, FallbackSendsTheFormLineOnceEncodedWithLineBreak) {
  TTestServer server([](const TRequest& r) { return r.Fallback() ? Ok(Envelope(105)) : Drop(); });
  UseHost(server.Host());
  TecProtocol protocol;
  std::string reply;
  ASSERT_TRUE(protocol.GetIssueList(28, 0, reply));
  const std::vector<TRequest> sent = server.Requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].body, protocol.Params() + "\r\n");
  EXPECT_EQ(sent[1].body.find("%25"), std::string::npos);
  EXPECT_NE(sent[1].headers.find("Content-Type: application/x-www-form-urlencoded"),
            std::string::npos);
}

TEST(ProtocolTransport, UnreachableServerGivesTheNetworkMessage) {
  UseHost("http://127.0.0.1:" + std::to_string(ClosedPort()));
  SetSession();
  TecProtocol protocol;
  std::string reply;
  EXPECT_FALSE(protocol.GetProjectList(28, 3, reply, "2026140"));
  EXPECT_EQ(protocol.LastError, kNetwork);
  // Nothing can have reached the service: no advice for a purchase either.
  TNewProjectInfo info;
  info.am = 2;
  info.an = 1;
  EXPECT_FALSE(protocol.CreateProject(info, reply));
  EXPECT_EQ(protocol.LastError, kNetwork);
}

struct MoneyCase {
  const char* name;
  int type;
  std::function<bool(TecProtocol&, std::string&)> call;
  std::string lastError = kNetworkWithAdvice;
};

const MoneyCase kMoneyCases[] = {
    {"CreateProject", 160,
     [](TecProtocol& p, std::string& r) {
       TNewProjectInfo info;
       info.lotid = 28;
       info.am = 10;
       info.an = 5;
       return p.CreateProject(info, r);
     }},
    {"UploadCodes", 124,
     [](TecProtocol& p, std::string& r) { return p.UploadCodes(28, 3, r, 0, 0, "01", 7); }},
    {"JoinProject", 112,
     [](TecProtocol& p, std::string& r) { return p.JoinProject(28, 3, r, 2, 1, 7); }},
    {"CancelProject", 120,
     [](TecProtocol& p, std::string& r) { return p.CancelProject(28, 3, r, 7); }},
    {"CancelJoin", 122, [](TecProtocol& p, std::string& r) { return p.CancelJoin(28, 3, r, 7); }},
    {"AddGuarantee", 136,
     [](TecProtocol& p, std::string& r) { return p.AddGuarantee(28, 3, r, 2, 1, 7); }},
    {"StopChase", 148,
     [](TecProtocol& p, std::string& r) { return p.StopChase(28, 3, r, 1, 2, 1); }},
    // Not money, but a resent registration or password change fails although the first worked.
    {"Register", 102,
     [](TecProtocol& p, std::string& r) {
       TUserRegist regist;
       regist.un = "newuser";
       regist.pw = "secret1";
       return p.Register(regist, r);
     },
     kNetwork + "\n" + kCheckRegistrationAdvice},
    {"ModifyUserInfo", 142,
     [](TecProtocol& p, std::string& r) { return p.ModifyUserInfo(1, TUserRegist{}, r); },
     kNetwork + "\n" + kCheckChangeAdvice},
};

bool IsType(const TRequest& r, int type) {
  return r.body.starts_with("tp=" + std::to_string(type) + "&");
}

TEST(ProtocolTransport, MoneyRequestLostAfterDeliveryIsNeverSentAgain) {
  const std::function<TAnswer()> failures[] = {
      [] { return Drop(); }, [] { return Status(500, kHtml); }, [] { return Ok(""); }};
  for (const MoneyCase& c : kMoneyCases) {
    for (size_t f = 0; f < std::size(failures); ++f) {
      SCOPED_TRACE(std::string(c.name) + " failure " + std::to_string(f));
      // A read first, so the primary client holds a kept-alive connection.
      TTestServer server(
          [&](const TRequest& r) { return IsType(r, 104) ? Ok(Envelope(105)) : failures[f](); });
      UseHost(server.Host());
      SetSession();
      TecProtocol protocol;
      std::string reply;
      ASSERT_TRUE(protocol.GetIssueList(28, 0, reply));
      EXPECT_FALSE(c.call(protocol, reply));
      EXPECT_EQ(protocol.LastError, c.lastError);
      int sent = 0;
      for (const TRequest& r : server.Requests()) sent += IsType(r, c.type) ? 1 : 0;
      EXPECT_EQ(sent, 1);
    }
  }
}

// The primary client cannot connect: the service's queue stays full past its connect
// time-out. The fallback then gets through, and its connection closes without a reply.
// Returns whether the one request that arrived came from the fallback.
bool FallbackDeliveredOnly() {
  TTestServer server([](const TRequest&) { return Drop(); });
  server.HoldConnections();
  const int waiting = ConnectTo(server.Port());
  ServiceSettings settings = SettingsFor(server.Host());
  // The primary tries at 0 s and 1 s and gives up at 2 s; the fallback tries at 2 s and 3 s.
  // The queue frees half way between, counted from the call itself.
  settings.connectTimeout = 2;
  SetCurrentSettings(settings);
  SetSession();
  std::promise<std::chrono::steady_clock::time_point> calling;
  std::thread release([&server, called = calling.get_future()]() mutable {
    std::this_thread::sleep_until(called.get() + std::chrono::milliseconds(2500));
    server.Resume();
  });
  TecProtocol protocol;
  std::string reply;
  calling.set_value(std::chrono::steady_clock::now());
  EXPECT_FALSE(kMoneyCases[0].call(protocol, reply));
  release.join();
  close(waiting);
  EXPECT_EQ(protocol.LastError, kNetworkWithAdvice);
  const std::vector<TRequest> sent = server.Requests();
  EXPECT_EQ(sent.size(), 1u);
  return sent.size() == 1 && sent[0].Fallback();
}

TEST(ProtocolTransport, MoneyRequestThatOnlyTheFallbackDeliveredIsNotSentAgain) {
  // The kernel may still complete the primary's connection from a SYN cookie once the
  // queue frees; that round proves nothing about the fallback, so it is run again.
  bool fallbackSeen = false;
  for (int round = 0; round < 6 && !fallbackSeen && !HasFailure(); ++round)
    fallbackSeen = FallbackDeliveredOnly();
  EXPECT_TRUE(fallbackSeen);
}

TEST(ProtocolTransport, MoneyRequestWithoutAnswerEndsAtTheTimeOut) {
  TTestServer server([](const TRequest&) { return Stall(); });
  ServiceSettings settings = SettingsFor(server.Host());
  settings.timeout = 1;
  SetCurrentSettings(settings);
  SetSession();
  TecProtocol protocol;
  std::string reply;
  EXPECT_FALSE(kMoneyCases[0].call(protocol, reply));
  EXPECT_EQ(protocol.LastError, kNetworkWithAdvice);
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(ProtocolTransport, ASilentServiceCostsOneBudgetNotEveryRetry) {
  TTestServer server([](const TRequest&) { return Stall(); });
  ServiceSettings settings = SettingsFor(server.Host());
  settings.timeout = 60;
  settings.requestBudget = 2;
  SetCurrentSettings(settings);
  TecProtocol protocol;
  std::string reply;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(protocol.GetIssueList(28, 0, reply));
  EXPECT_EQ(protocol.LastError, kNetwork);
  // Without the budget: 14 exchanges of 60 s each.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
  EXPECT_LE(server.Requests().size(), 2u);
}

TEST(ProtocolTransport, ACanceledReadEndsWithoutAnErrorText) {
  TTestServer server([](const TRequest&) { return Stall(); });
  SetCurrentSettings(SettingsFor(server.Host()));
  TecProtocol protocol;
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  protocol.SetCancelFlag(cancel);
  std::thread stopper([cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancel->store(true);
  });
  std::string reply;
  EXPECT_FALSE(protocol.GetIssueList(28, 0, reply));
  stopper.join();
  EXPECT_TRUE(protocol.Canceled());
  EXPECT_TRUE(protocol.LastError.empty());
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(ProtocolTransport, MoneyRequestAnsweredIsDoneOnce) {
  TTestServer server([](const TRequest&) { return Ok(Envelope(161, "<id>5</id>")); });
  UseHost(server.Host());
  SetSession();
  TecProtocol protocol;
  std::string reply;
  EXPECT_TRUE(kMoneyCases[0].call(protocol, reply));
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(ProtocolTransport, PageThatSaysFileNotFoundEndsAtOnce) {
  TTestServer server([](const TRequest&) { return Ok("<html>系统找不到指定的文件。</html>"); });
  UseHost(server.Host());
  TecProtocol protocol;
  protocol.LastError = "earlier";
  std::string page;
  EXPECT_FALSE(protocol.HttpGet(server.Url("/q.xml"), page));
  EXPECT_EQ(protocol.LastError, "earlier");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
}

TEST(ProtocolTransport, GetRetriesLikePost) {
  TTestServer server([](const TRequest&) { return Ok(""); });
  UseHost(server.Host());
  TecProtocol protocol;
  std::string page;
  EXPECT_FALSE(protocol.HttpGet(server.Url("/q.xml"), page));
  EXPECT_EQ(protocol.LastError, kNetwork);
  EXPECT_EQ(server.Requests().size(), 8u);  // 7 primary tries, one completed fallback
}

TEST(ProtocolTransport, MissingSettingsFileFailsWithItsMessage) {
  const std::string dir = MakeTempDir();
  ResetCurrentSettings();
  SetAppFolder(dir);
  SetSession();
  TecProtocol protocol;
  std::string reply;
  EXPECT_FALSE(protocol.GetIssueList(28, 0, reply));
  EXPECT_NE(protocol.LastError.find("Service.ini"), std::string::npos) << protocol.LastError;
  EXPECT_FALSE(kMoneyCases[0].call(protocol, reply));
  EXPECT_NE(protocol.LastError.find("Service.ini"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(ProtocolTransport, RequestsGoThroughTheEnvironmentsProxy) {
  TTestServer proxy([](const TRequest&) { return Ok(Envelope(105)); });
  SetCurrentSettings(SettingsFor("http://service.invalid"));
  setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(proxy.Port()) + "/").c_str(), 1);
  TecProtocol protocol;
  unsetenv("http_proxy");
  std::string reply;
  EXPECT_TRUE(protocol.GetIssueList(28, 0, reply)) << protocol.LastError;
  ASSERT_EQ(proxy.Requests().size(), 1u);
  EXPECT_EQ(proxy.Requests()[0].target, "http://service.invalid/buyserver/RequestCenter.aspx");
}

TEST(ProxySettings, ParsingRules) {
  const struct {
    const char* server;
    bool enabled;
    const char* host;
    int port;
  } cases[] = {
      {"10.1.1.1:8080", true, "10.1.1.1", 8080},
      {"proxy.example:3128", true, "PROXY.EXAMPLE", 3128},
      {"ftp=a:21;http=b:3128", true, "B", 3128},
      {"ftp=a:21;https=c:443;http=b:3128", true, "C", 443},
      {"ftp=a:21;socks=c:1080", true, "", -1},
      {"10.1.1.1:8080", false, "", -1},
      {"host", true, "HOST", 0},
      {"host:abc", true, "HOST", 0},
  };
  for (const auto& c : cases) {
    const TProxy proxy = ParseProxyServer(c.server, c.enabled);
    EXPECT_EQ(proxy.host, c.host) << c.server;
    EXPECT_EQ(proxy.port, c.port) << c.server;
  }
}

TEST(ProxySettings, EnvironmentAddressesReduceToHostAndPort) {
  EXPECT_EQ(ProxyServerFromUrl("http://proxy:3128/"), "proxy:3128");
  EXPECT_EQ(ProxyServerFromUrl("http://user:secret@proxy:3128"), "proxy:3128");
  EXPECT_EQ(ProxyServerFromUrl("10.0.0.1:80"), "10.0.0.1:80");

  unsetenv("http_proxy");
  setenv("HTTP_PROXY", "http://up.example:8000", 1);
  TProxy proxy = ReadSystemProxy();
  EXPECT_EQ(proxy.host, "UP.EXAMPLE");
  EXPECT_EQ(proxy.port, 8000);
  setenv("http_proxy", "low.example:81", 1);
  EXPECT_EQ(ReadSystemProxy().host, "LOW.EXAMPLE");
  unsetenv("http_proxy");
  unsetenv("HTTP_PROXY");
  EXPECT_EQ(ReadSystemProxy().host, "");
  EXPECT_EQ(ReadSystemProxy().port, -1);
}

}  // namespace
