#pragma once
// The base of the window tests against a real zer-sandbox: the program folder
// and settings point at a fresh sandbox, the service's database is read back
// with SQL, and message boxes are scripted. Also the helpers those tests share.

#include <gtest/gtest.h>

#include <QLatin1String>
#include <QWidget>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "SandboxDb.h"
#include "SandboxProcess.h"
#include "core/account/Session.h"
#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/protocol/UserInfo.h"
#include "core/protocol/ecProtocol.h"
#include "gui/plugin/ClientCode.h"
#include "gui/plugin/WindowOpeners.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/MessageBoxes.h"

namespace zer::test {

// The password of every seeded user.
inline constexpr const char* kDemoPassword = "demo123";

// The descendant of w with that name and type; a missing one fails the test.
template <typename W>
W* Child(const QWidget& w, const char* name) {
  W* child = w.findChild<W*>(QLatin1String(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Line breaks (CR LF, as the windows send them) of exactly this many
// characters, put before a line break; an odd count leaves one space on the
// last blank line.
inline std::string PaddingLines(size_t characters) {
  std::string lines;
  for (size_t i = 0; i < characters / 2; ++i) lines += "\r\n";
  if (characters % 2) lines += ' ';
  return lines;
}

// n single bets, one a line (CR LF), no line break at the end.
inline std::string SingleBets(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "%02d,%02d,%02d,%02d,%02d|%02d,%02d", 1 + i % 31, 2 + i % 31,
                  3 + i % 31, 4 + i % 31, 5 + i % 31, 1 + i % 11, 2 + i % 11);
    if (i) text += "\r\n";
    text += line;
  }
  return text;
}

class SandboxWindowTest : public ::testing::Test {
 protected:
  explicit SandboxWindowTest(std::vector<std::string> sandboxArgs = {"--seed", "demo"})
      : sandbox(std::move(sandboxArgs)) {}

  // The program works against the sandbox as client 19, nobody logged in.
  void SetUp() override {
    ASSERT_TRUE(sandbox.Started()) << sandbox.Error();
    SetAppFolder(sandbox.AppDir());
    ResetCurrentSettings();
    UserInfo = TUserInfo{};
    SetProcessClientCode(19);
  }
  void TearDown() override {
    ResetCurrentSettings();
    UserInfo = TUserInfo{};
  }

  // Logs name in as the program does; the record of UserInfo is theirs afterwards.
  static void LogIn(const std::string& name = "demo") {
    AllowUiRequests setUp;
    TecProtocol client;
    ASSERT_TRUE(zer::LogIn(client, name, kDemoPassword, 19)) << client.LastError;
  }

  // A project of the logged-in user created straight through the protocol; its id.
  static int CreateProject(const TNewProjectInfo& record) {
    AllowUiRequests setUp;
    TecProtocol client;
    std::string reply;
    int id = 0;
    EXPECT_TRUE(client.CreateProject(record, reply)) << client.LastError;
    client.ReadCreateProjectReply(reply, id);
    return id;
  }

  // A joint purchase of single bets in the current issue, its file to come later.
  TNewProjectInfo LaterUploadProject(int pid, int money, int shares,
                                     const std::string& title) const {
    TNewProjectInfo r;
    r.lotid = 28;
    r.pid = pid;
    r.exp = ActiveIssue();
    r.am = money;
    r.an = shares;
    r.hn = 1;
    r.bs = 1;
    r.tl = title;
    r.myuser = "all";
    r.ishm = 1;
    r.isds = 1;
    return r;
  }

  std::string Db(const std::string& sql) const { return QueryText(sandbox.DbPath(), sql); }
  void Exec(const std::string& sql) const { Execute(sandbox.DbPath(), sql); }
  std::string Fingerprint() const { return test::Fingerprint(sandbox.DbPath()); }
  std::string ActiveIssue() const { return Db("SELECT exp FROM issues WHERE active = 1"); }
  long long AvailableFen(const std::string& user = "demo") const {
    return std::stoll(Db("SELECT um FROM users WHERE name = '" + user + "'"));
  }
  std::string Project(int id, const std::string& columns) const {
    return Db("SELECT " + columns + " FROM projects WHERE id = " + std::to_string(id));
  }

  SandboxProcess sandbox;
  ScriptedMessages messages;
};

// The program as the hall runs it: every window opens the others by name, and
// demo is logged in.
class DemoWindowTest : public SandboxWindowTest {
 protected:
  using SandboxWindowTest::SandboxWindowTest;

  void SetUp() override {
    SandboxWindowTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterWindowOpeners();
    LogIn();
  }
};

}  // namespace zer::test
