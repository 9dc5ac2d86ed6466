// zerctl as a process against services that misbehave: every failure is told in
// a short, safe message, and no reply makes it run long or grow without bound.
#include <gtest/gtest.h>

#include <filesystem>

#include "ProtocolTestServer.h"
#include "ProtocolTestSupport.h"
#include "ZerctlRunner.h"
#include "core/common/velFunctions.h"
#include "core/common/velGzip.h"
#include "tests/MemoryFigures.h"

using namespace zer;
using namespace zer::test;

namespace {

const std::vector<std::string> kListProjects = {"get-project-list", "lotid=28", "pid=3",
                                                "exp=2026140"};

// What zerctl itself needs, whatever it reads (the program, libcurl, OpenSSL).
constexpr size_t kBaseBytes = 48u << 20;

std::string ProjectListReply(const std::string& rows) {
  return Envelope(107, "<dt>" + TGZip::PackText("<rows>" + rows + "</rows>") + "</dt>");
}

std::string Repeat(const std::string& row, size_t count) {
  std::string rows;
  rows.reserve(row.size() * count);
  for (size_t i = 0; i < count; ++i) rows += row;
  return rows;
}

std::string NumberedRows(const char* format, size_t count) {
  std::string rows;
  char row[256];
  for (size_t i = 0; i < count; ++i) rows.append(row, std::snprintf(row, sizeof row, format, i));
  return rows;
}

class ZerctlHostile : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir(); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // zerctl run against a service that gives every request this answer.
  ZerctlRun Against(TAnswer answer, const std::vector<std::string>& args = kListProjects,
                    int requestBudget = 120) {
    TTestServer server([&](const TRequest&) { return answer; });
    ServiceSettings settings = SettingsFor(server.Host());
    settings.timeout = 60;
    settings.requestBudget = requestBudget;
    std::string error;
    EXPECT_TRUE(SaveServiceSettings(dir_, settings, error)) << error;
    std::vector<std::string> all = {"--app-dir", dir_};
    all.insert(all.end(), args.begin(), args.end());
    return RunZerctl(dir_, all, "", "", std::chrono::seconds(60));
  }

  std::string dir_;
};

// Replies that are no reply to the request: the message says what went wrong.
TEST_F(ZerctlHostile, ReplyThatIsNoReplyGetsAClearMessage) {
  const std::string kNoReply = "服务器的应答无效：不是一个有效的应答。";
  struct Case {
    const char* name;
    TAnswer answer;
    std::string shown;  // a part of the message
  };
  const Case cases[] = {
      {"an HTML page",
       Ok("<!DOCTYPE html><html><head><title>维护中</title></head><body><p>系统维护<br>"
          "</body></html>",
          "text/html"),
       "系统维护"},
      {"an error page", Status(500, "<html><body>Internal error<br></body></html>"),
       "Internal error"},
      {"no state", Ok("<?xml version=\"1.0\"?><xml tp=\"107\"><des>x</des></xml>"), kNoReply},
      {"a wrong tp", Ok(Envelope(106)), kNoReply},
      {"an empty body", Ok(""), "网络连接有误"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZerctlRun run = Against(c.answer);
    EXPECT_EQ(run.rc, 1);
    EXPECT_TRUE(run.err.starts_with("zerctl: ")) << run.err;
    EXPECT_GT(run.err.size(), std::string("zerctl: \n").size()) << run.err;
    EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// The service's text reaches the terminal without its control sequences, as
// valid UTF-8, and cut to a few kilobytes however long it was.
TEST_F(ZerctlHostile, ServiceTextIsPrintedSafelyAndShort) {
  struct Case {
    const char* name;
    std::string (*body)(const std::string& text);
    const char* filler;  // repeated after the hostile text
    size_t fillerCount;
  };
  const Case cases[] = {
      {"a des text",
       [](const std::string& t) { return Envelope(107, "<des>" + t + "</des>", "0"); }, "A",
       100'000},
      {"a page that is no XML", [](const std::string& t) { return "<html><p>" + t; }, "B", 100'000},
      {"60 MB that are no XML", [](const std::string& t) { return t; }, "C", 60u << 20},
      {"60 MB of tiny elements", [](const std::string& t) { return "<xml>" + t + "</xml>"; },
       "<a/>", 15u << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string body = c.body(
        "\x1b[2J\x1b]0;owned\x07 \xC2\x9B"
        "31m \xff\xfe 余额不足" +
        Repeat(c.filler, c.fillerCount));
    const ZerctlRun run = Against(Ok(body, "text/html"));
    EXPECT_EQ(run.rc, 1);
    EXPECT_LT(run.err.size(), 4096u);
    EXPECT_NE(run.err.find("余额不足"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.err.find('\x07'), std::string::npos);
    EXPECT_EQ(run.err.find("\xC2\x9B"), std::string::npos);
    EXPECT_TRUE(IsValidUtf8(run.err));
    if (test::kMemoryFiguresHold) {
      EXPECT_LT(static_cast<size_t>(run.maxRssKb) * 1024, kBaseBytes + 6 * body.size());
    }
  }
}

// Row payloads that unpack to far more records than their text could carry:
// refused with the bad-data message, the memory kept to a small multiple of
// the unpacked text. A long list of real rows still prints, a row at a time.
TEST_F(ZerctlHostile, RowBombsStayBounded) {
  struct Case {
    const char* name;
    std::string (*rows)();
    size_t readRows;  // 0: refused
  };
  const Case cases[] = {
      {"empty rows, packed as tightly as gzip can", [] { return Repeat("<r/>", 16u << 20); }, 0},
      {"numbered empty rows", [] { return NumberedRows("<r id=\"%zu\"/>", 2'000'000); }, 0},
      {"rows of attributes that name no field",
       [] {
         return Repeat(
             "<r a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\" "
             "i=\"9\" j=\"0\" k=\"1\" l=\"2\"/>",
             400'000);
       },
       0},
      {"the densest rows both bounds let through",
       [] {
         return Repeat(
             "<r a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\" "
             "i=\"9\" j=\"0\" k=\"1\" l=\"2\" m=\"3\"/>",
             400'000);
       },
       400'000},
      {"real rows",
       [] {
         return NumberedRows(
             "<r id=\"%zu\" lotid=\"28\" pid=\"3\" exp=\"2026140\" "
             "fname=\"lucky\" am=\"200\" an=\"100\" pm=\"2\" hn=\"5\" "
             "fn=\"50\" ftime=\"2026-05-01 12:00:00\"/>",
             100'000);
       },
       100'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t textBytes = 0;
    std::string reply;
    {
      const std::string rows = c.rows();
      textBytes = rows.size();
      reply = ProjectListReply(rows);
    }
    const ZerctlRun run = Against(Ok(reply));
    EXPECT_FALSE(run.killed);
    if (c.readRows > 0) {
      EXPECT_EQ(run.rc, 0) << run.err.substr(0, 300);
      EXPECT_TRUE(run.out.starts_with("[{\"id\":0,")) << run.out.substr(0, 200);
      EXPECT_TRUE(run.out.ends_with("}]\n"));
      size_t records = 0;
      for (size_t at = 0; (at = run.out.find("{\"id\":", at)) != std::string::npos; ++at) ++records;
      EXPECT_EQ(records, c.readRows);
    } else {
      EXPECT_EQ(run.rc, 1);
      EXPECT_TRUE(run.err.starts_with("zerctl: 服务器返回的数据有误！")) << run.err;
      EXPECT_TRUE(run.out.empty()) << run.out.substr(0, 200);
    }
    if (test::kMemoryFiguresHold) {
      EXPECT_LT(static_cast<size_t>(run.maxRssKb) * 1024, kBaseBytes + 12 * textBytes)
          << textBytes << " bytes unpacked";
    }
  }
}

// A service that takes the request and never answers: the whole operation,
// retries included, ends within the settings' budget, not at the time-outs.
TEST_F(ZerctlHostile, SilentServiceEndsWithinTheBudget) {
  const ZerctlRun run = Against(Stall(), kListProjects, 2);
  EXPECT_FALSE(run.killed) << "still running after a minute with a budget of 2 s";
  EXPECT_EQ(run.rc, 1);
  EXPECT_NE(run.err.find("网络连接有误"), std::string::npos) << run.err;
}

}  // namespace
