// Times the hall against a running zer-sandbox: from pressing 刷新列表 to the
// first page painted, a sort by a header, and page changes; writes the
// GetProjectList request and its payload so a script can time curl and gzip
// on the same data. Can also fill an issue with projects through the
// service's own operations.
//
//   hall_reload_timer --app-dir DIR [--seed-projects N] [--runs N]
//                     [--write-request FILE] [--write-payload FILE]

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabBar>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/account/Session.h"
#include "core/common/FileUtil.h"
#include "core/common/velFunctions.h"
#include "core/common/velGzip.h"
#include "core/protocol/ecProtocol.h"
#include "gui/hall/PageSwap.h"
#include "gui/hall/ZERAvadid_HM.h"
#include "gui/plugin/ClientCode.h"
#include "gui/plugin/DLT_HMApp.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"

namespace {

using namespace zer;

// Shared password for the alice, bob and demo accounts this tool logs in with.
constexpr const char* kPassword = "demo123";

// Returns the argument after the first exact match of name, or fallback. A name given last has
// nothing after it and yields fallback.
std::string Option(int argc, char** argv, const char* name, const char* fallback = "") {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
  return fallback;
}

bool Fail(const std::string& what) {
  std::fprintf(stderr, "hall_reload_timer: %s\n", what.c_str());
  return false;
}

// Requests lottery 28's issue list and returns the expected issue from the reply. On a failed
// request or read it returns empty, which callers treat as no current issue.
std::string CurrentIssue(TecProtocol& client) {
  std::string reply;
  TExpectInfo expect;
  std::vector<std::string> issues;
  if (!client.GetIssueList(28, 0, reply) || !client.ReadIssueListReply(3, reply, expect, issues))
    return {};
  return expect.exp;
}

// count single-bet projects of the current issue, half alice's and half bob's,
// with amounts from 2 to 20,000 yuan; each initiator buys one share of 0.5 yuan.
bool SeedProjects(int count) {
  // Each block that sends requests holds an AllowUiRequests for its whole scope.
  AllowUiRequests seeding;
  for (const char* user : {"alice", "bob"}) {
    TecProtocol client;
    // Each user logs in on a separate client, so each creates its own projects.
    if (!LogIn(client, user, kPassword, 19))
      return Fail(user + std::string(": ") + client.LastError);
    const std::string issue = CurrentIssue(client);
    if (issue.empty()) return Fail("no current issue");
    // count / 2 each, so an odd count seeds one fewer; 7 gives 3 each and prints "seeded 6
    // projects".
    for (int i = 0; i < count / 2; ++i) {
      static constexpr int kAmounts[] = {2, 4, 10, 20, 50, 200, 1000, 2000, 20000};
      TNewProjectInfo r;
      r.lotid = 28;
      r.pid = 3;
      r.exp = issue;
      // i cycles through the nine amounts, repeating after nine projects.
      r.am = kAmounts[i % std::size(kAmounts)];
      // Two shares per yuan, so each share is 0.5 yuan; an amount of 20 gives 40 shares.
      r.an = static_cast<int>(r.am) * 2;
      r.hn = 1;
      r.bs = 1;
      r.tl = "批量方案" + std::to_string(i);
      r.myuser = "all";
      r.ishm = 1;
      r.isds = 1;
      std::string reply;
      if (!client.CreateProject(r, reply)) return Fail(client.LastError);
    }
  }
  std::printf("seeded %d projects\n", count / 2 * 2);
  return true;
}

// The request line and the payload's gzip bytes of the list the hall loads.
bool WriteRequest(const std::string& requestFile, const std::string& payloadFile) {
  AllowUiRequests writing;
  TecProtocol client;
  std::string reply;
  if (!client.GetProjectList(28, 3, reply, CurrentIssue(client))) return Fail(client.LastError);
  // Params() holds the request just sent, and that is what is saved as the request line.
  if (!WriteFileAtomic(requestFile, client.Params())) return Fail("cannot write " + requestFile);
  // The payload is the text between the first <dt> and </dt>. The +4 skips "<dt>", and its Base64
  // decoding gives the gzip bytes written unchanged.
  const size_t start = reply.find("<dt>"), end = reply.find("</dt>");
  if (start == std::string::npos || end == std::string::npos) return Fail("no payload");
  const std::string gzip = TGZip::Base64Decode(reply.substr(start + 4, end - start - 4));
  if (!WriteFileAtomic(payloadFile, gzip)) return Fail("cannot write " + payloadFile);
  return true;
}

// Runs the event loop in waits of up to 50 ms until the window's input is unlocked, that is, until
// the load it started has finished.
void WaitForLoad(QWidget* window) {
  while (IsInputLocked(window)) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

double Ms(const QElapsedTimer& t) {
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Takes v by value so sorting leaves the caller's vector alone. An even count gives the upper
// middle value; an empty one gives 0.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

int Measure(int runs) {
  {
    AllowUiRequests login;
    TecProtocol client;
    // Comma expression: Fail prints the error, then 1 is returned.
    if (!LogIn(client, "demo", kPassword, 19)) return Fail(client.LastError), 1;
  }
  // The same request and reader outside the window, for where the time goes.
  {
    AllowUiRequests direct;
    TecProtocol client;
    const std::string issue = CurrentIssue(client);
    std::string reply;
    TProjectInfos rows;
    QElapsedTimer t;
    // Times the request and the parsing of its reply separately, with no window involved.
    t.start();
    client.GetProjectList(28, 3, reply, issue);
    const double requestMs = Ms(t);
    t.restart();
    client.ReadProjectListReply(reply, rows);
    std::printf("request_ms: %.1f, read_ms: %.1f (outside the window)\n", requestMs, Ms(t));
  }
  TfDLT_HMApp app;
  app.SetLottery(28, {});
  app.show();
  // Waits for the first load to finish, so the counts printed below come from a complete load.
  WaitForLoad(&app);
  TfZERAvadid_HM* hall = app.Hall();
  auto* grid = hall->findChild<HtmlGrid*>(QStringLiteral("adv_List"));
  auto* refresh = hall->findChild<QPushButton*>(QStringLiteral("bt_Refrush"));
  std::printf("rows: %zu in the issue, %d shown, %d pages\n", hall->AllRows().size(),
              hall->ShownCount(), hall->Pager()->PageCount());

  std::vector<double> reloads;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    refresh->click();
    WaitForLoad(&app);
    // repaint paints synchronously, so each time includes painting the page, not only the load.
    app.repaint();
    reloads.push_back(Ms(t));
  }
  std::vector<double> sorts;
  for (int i = 0; i < runs * 2; ++i) {
    QElapsedTimer t;
    t.start();
    // Odd and even clicks alternate between two header anchors (column 1 with "0|1", column 4 with
    // "0|4"). Each click therefore changes the sort column.
    emit grid->anchorClicked(i % 2 ? 4 : 1, 0, QString::fromLatin1(i % 2 ? "0|4" : "0|1"));
    app.repaint();
    sorts.push_back(Ms(t));
  }
  std::vector<double> pages;
  // Goes to pages 1 through count − 1: at most 39 changes, or none with a single page.
  const int count = std::min(hall->Pager()->PageCount(), 40);
  for (int p = 1; p < count; ++p) {
    QElapsedTimer t;
    t.start();
    hall->Pager()->GoToPage(p);
    app.repaint();
    pages.push_back(Ms(t));
  }
  std::printf("reload_ms: %.1f\n", Median(reloads));
  std::printf("sort_ms: %.1f (median of %zu header clicks by name and amount)\n", Median(sorts),
              sorts.size());
  std::printf("page_ms: %.1f (median of %zu page changes, slowest %.1f)\n", Median(pages),
              pages.size(), pages.empty() ? 0 : *std::max_element(pages.begin(), pages.end()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const std::string appDir = Option(argc, argv, "--app-dir");
  if (appDir.empty()) {
    std::fprintf(stderr,
                 "usage: hall_reload_timer --app-dir DIR [--seed-projects N] [--runs N] "
                 "[--write-request FILE --write-payload FILE]\n");
    return 2;
  }
  // The app folder and client code 19 are set before any request; LogIn is given the same code.
  SetAppFolder(appDir);
  SetProcessClientCode(19);
  // Seeding, writing the request and measuring run in that order, each only when its option is
  // given. A failure in either of the first two exits with 1.
  const int seed = StrToIntDef(Option(argc, argv, "--seed-projects", "0"), 0);
  if (seed > 0 && !SeedProjects(seed)) return 1;
  const std::string request = Option(argc, argv, "--write-request");
  if (!request.empty() && !WriteRequest(request, Option(argc, argv, "--write-payload"))) return 1;
  const int runs = StrToIntDef(Option(argc, argv, "--runs", "0"), 0);
  // With no --runs, or 0, nothing is measured and the exit code is 0.
  return runs > 0 ? Measure(runs) : 0;
}
