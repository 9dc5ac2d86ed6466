/*
 * Logs the tour's user in within this program. Direct protocol requests then find the current
 * issue and the last drawn issue, pick another user's open compound project, create one of the
 * user's own and fetch settled single-match records. Each window is opened with zer::OpenWindow
 * and driven by a step queued beforehand with script.Then. The message-box steps queued after it
 * are matched to the boxes in the order they appear. Shot waits for the input lock and any web
 * view to settle before each picture, and any failed lookup or Expect ends the tour with 1.
 */
#include "apps/filter-host/TourProject.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "apps/filter-host/HostWindow.h"
#include "apps/filter-host/TourScript.h"
#include "core/account/MatchCoding.h"
#include "core/account/Session.h"
#include "core/common/velFunctions.h"
#include "core/protocol/UserInfo.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/MatchDetailFrame.h"
#include "gui/plugin/WindowOpeners.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/Openers.h"
#include "gui/widgets/Requests.h"
#include "gui/widgets/WebView.h"

// Until the hall exists the windows are opened here by name, the way the
// hall's command 22 and the records windows open them. They run in this
// program's own copy of the window code, with a session of its own for the
// tour's user.

namespace host {
namespace {

// Lottery, play and client codes are passed to the protocol as they stand; kWaitMs bounds every
// WaitUntil poll.
constexpr int kSuperLotto = 28;
constexpr int kCompound = 1;
constexpr int kClientCode = 19;
constexpr int kWaitMs = 15000;
// How far back the tour looks for demo's settled projects.
constexpr int kRecordDays = 120;

// Polls done, letting the event loop run for up to 20 ms and sleeping 10 ms between checks. It
// returns false once more than 15000 ms have passed, so a condition that never holds costs about
// fifteen seconds.
bool WaitUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > kWaitMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return true;
}

// The window has its requests behind it and its bets page drawn.
void Settle(QWidget* w) {
  // The results of both waits are ignored: after a timeout the picture is still taken.
  WaitUntil([w] { return !zer::IsInputLocked(w); });
  if (auto* view = w->findChild<zer::WebView*>(QStringLiteral("InnerIE"))) {
    // The pause gives a page load that is about to start time to begin, so that isLoading is not
    // read as false too early.
    QThread::msleep(200);
    WaitUntil([view] { return !view->isLoading(); });
  }
  QApplication::processEvents();
}

void Shot(ModalScript& script, QWidget* w, const char* picture) {
  Settle(w);
  script.Save(w, QString::fromLatin1(picture));
}

// A question answered Yes; its picture when one is named.
void Yes(ModalScript& script, const char* picture) {
  // A null picture answers the box without saving one. The pointer is captured, so it must stay
  // valid until the box appears; the string literals passed here do.
  script.Then(QStringLiteral("QMessageBox"), [&script, picture](QWidget* box) {
    auto* message = qobject_cast<QMessageBox*>(box);
    std::fprintf(stderr, "question: %s\n", message ? qPrintable(message->text()) : "");
    if (picture) script.Save(box, QString::fromLatin1(picture));
    if (QAbstractButton* yes = message ? message->button(QMessageBox::Yes) : nullptr) yes->click();
  });
}

void Told(ModalScript& script, const char* picture) {
  script.Then(QStringLiteral("QMessageBox"), [&script, picture](QWidget* box) {
    auto* message = qobject_cast<QMessageBox*>(box);
    std::fprintf(stderr, "message: %s\n", message ? qPrintable(message->text()) : "");
    if (picture) script.Save(box, QString::fromLatin1(picture));
    // accept() closes the box whatever buttons it has, unlike Yes, which looks for a Yes button.
    if (message) message->accept();
  });
}

bool Send(QWidget* window, const zer::TSend& send) {
  zer::TecProtocol client;
  // On failure the client's failure text is logged and false returned. Projects and
  // SettledFootball ignore the result and return whatever was read, possibly an empty list.
  if (zer::RequestQuiet(window, client, send)) return true;
  std::fprintf(stderr, "tour: %s\n", qPrintable(zer::FailureText(client)));
  return false;
}

bool LogInHere(QWidget* window) {
  // ZER_APP_DIR, when set and non-empty, sets the application folder before the guard, the openers
  // and the login.
  if (const char* dir = std::getenv("ZER_APP_DIR"); dir && *dir) zer::SetAppFolder(dir);
  zer::InstallUiRequestGuard();
  // The openers are registered here so that the later zer::OpenWindow calls have them.
  zer::RegisterWindowOpeners();
  const TourLogin login;
  const std::string user = login.user.toStdString(), password = login.password.toStdString();
  zer::TecProtocol client;
  std::string reply;
  if (!zer::RequestQuiet(window, client, [&](zer::TecProtocol& c) {
        return zer::SendLogin(c, user, password, reply);
      }))
    return false;
  // The login counts only when the request succeeds and AcceptLogin also takes the reply, the
  // password and kClientCode.
  return zer::AcceptLogin(client, reply, password, kClientCode);
}

struct Issues {
  std::string current, drawn;
};

std::optional<Issues> FindIssues(QWidget* window) {
  zer::TExpectInfo expect;
  std::vector<std::string> issues;
  if (!Send(window, [&](zer::TecProtocol& c) {
        std::string reply;
        return c.GetIssueList(kSuperLotto, 0, reply) &&
               c.ReadIssueListReply(kCompound, reply, expect, issues);
      }))
    return std::nullopt;
  // current is the issue from expect.exp, and drawn becomes the greatest listed issue below it.
  // With current "105" and issues "103", "104" and "105", drawn is "104". The comparison is on
  // strings, which follows numeric order only for equal lengths. When no issue is lower, drawn
  // stays empty.
  Issues found{expect.exp, {}};
  for (const std::string& exp : issues)
    if (exp < found.current && exp > found.drawn) found.drawn = exp;
  return found;
}

// An error leaves the list empty, which TourProject reports as no matching or no drawn project.
zer::TProjectInfos Projects(QWidget* window, const std::string& issue) {
  zer::TProjectInfos projects;
  Send(window, [&](zer::TecProtocol& c) {
    std::string reply;
    return c.GetProjectList(kSuperLotto, kCompound, reply, issue) &&
           c.ReadProjectListReply(reply, projects);
  });
  return projects;
}

int CreateOwnProject(QWidget* window, const std::string& issue) {
  zer::TNewProjectInfo r;
  r.lotid = kSuperLotto;
  r.pid = kCompound;
  r.exp = issue;
  r.code = "01,02,03,04,05,06|01,02";  // six bets
  r.am = 12;
  r.an = 12;
  r.hn = 2;
  r.bs = 1;
  r.tl = "演示用户的复式合买";
  r.ct = "六注复式，欢迎跟单。";
  r.myuser = "all";
  r.isup = 1;
  r.ishm = 1;
  zer::TecProtocol client;
  std::string reply;
  int id = 0;
  // Returns 0 when the request fails or the reply cannot be read; TourProject checks for that 0.
  if (!zer::RequestQuiet(window, client,
                         [&](zer::TecProtocol& c) { return c.CreateProject(r, reply); }) ||
      !client.ReadCreateProjectReply(reply, id))
    return 0;
  return id;
}

// demo's settled single-match projects, newest first, as my bets lists them.
zer::TSearchBuyRecords SettledFootball(QWidget* window) {
  zer::TSearchBuyRecords records;
  Send(window, [&](zer::TecProtocol& c) {
    std::string reply;
    // Looks back kRecordDays days; the other arguments are passed as they stand.
    return c.GetMyTrades(zer::kSingleMatchLottery, 0, reply, "", kRecordDays, 1) &&
           c.ReadMyTradesReply(reply, records);
  });
  return records;
}

zer::TOpenArgs FootballArgs(const zer::TSearchBuyRecord& r) {
  zer::TOpenArgs args;
  args.lottery = r.lotid;
  args.play = r.pid;
  args.id = r.id;
  return args;
}

void Anchor(QWidget* w, const char* label, const char* anchor) {
  if (auto* l = Child<zer::HtmlLabel>(w, label)) emit l->anchorClicked(QLatin1String(anchor));
}

// The first row of a subscription grid with a cancel link.
int CancelRow(QWidget* w) {
  auto* grid = Child<zer::HtmlGrid>(w, "adv_YouRec");
  // Starts at row 1 and takes the first row with text in column 4. It returns -1 when the grid is
  // missing or has no such row.
  for (int row = 1; grid && row < grid->rowCount(); ++row)
    if (!grid->cells(4, row).isEmpty()) return row;
  return -1;
}

zer::TOpenArgs Args(int play, int id) {
  zer::TOpenArgs args;
  args.lottery = kSuperLotto;
  args.play = play;
  args.id = id;
  return args;
}

}  // namespace

int TourProject(ModalScript& script, HostWindow& window) {
  if (!LogInHere(&window)) {
    std::fprintf(stderr, "tour: the project windows' session did not start\n");
    return 1;
  }
  const std::optional<Issues> issues = FindIssues(&window);
  if (!issues) return 1;
  std::optional<zer::TProjectInfo> alices;
  // The last project in list order that passes every test is kept. The test requires an - hn of at
  // least 4; the step below submits 2 and then 1 in Edit_SelfBuy.
  for (const zer::TProjectInfo& p : Projects(&window, issues->current))
    if (p.fname == "alice" && p.pid == kCompound && p.ismy == 0 && p.isrt == 0 && p.an - p.hn >= 4)
      alices = p;
  if (!alices) {
    std::fprintf(stderr, "tour: alice has no open compound project\n");
    return 1;
  }

  // Alice's project: two shares bought, one more, and the first of demo's
  // subscriptions cancelled again.
  script.Then(QStringLiteral("fRG"), [&script](QWidget* w) {
    // The pc_Detail tabs are pictured in the order 0, 1, 2. The buy is made from tab 0, and the
    // records tab is shown again to picture the purchase.
    Shot(script, w, "40-rg-alice.png");
    ShowTab(w, "pc_Detail", 1);
    Shot(script, w, "41-rg-alice-bets.png");
    ShowTab(w, "pc_Detail", 2);
    Shot(script, w, "42-rg-alice-records.png");
    ShowTab(w, "pc_Detail", 0);
    Type(w, "Edit_SelfBuy", QStringLiteral("2"));
    Click(w, "RzButton1");
    ShowTab(w, "pc_Detail", 2);
    Shot(script, w, "45-rg-alice-bought.png");
    Type(w, "Edit_SelfBuy", QStringLiteral("1"));
    Click(w, "RzButton1");
    Shot(script, w, "46-rg-alice-cancel-link.png");
    if (auto* grid = Child<zer::HtmlGrid>(w, "adv_YouRec"))
      emit grid->anchorClicked(4, CancelRow(w), QStringLiteral("1"));
    Shot(script, w, "48-rg-alice-cancelled.png");
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
  // These five message steps follow the window's boxes in order. First come the first buy's
  // question and result, with pictures. Then the second buy's question and result, without
  // pictures. Last is the cancellation's result.
  Yes(script, "43-rg-buy-question.png");
  Told(script, "44-rg-buy-result.png");
  Yes(script, nullptr);
  Told(script, nullptr);
  Told(script, "47-rg-cancel-result.png");
  if (!Expect(script, "alice's project",
              zer::OpenWindow(zer::window::kSubscription, &window, Args(alices->pid, alices->id)),
              1))
    return 1;

  // Demo's own project: the guarantee, checked and then added.
  const int own = CreateOwnProject(&window, issues->current);
  if (own == 0) return 1;
  script.Then(QStringLiteral("fRG"), [&script](QWidget* w) {
    Shot(script, w, "49-rg-own.png");
    Type(w, "Edit_Baodi", QStringLiteral("3"));
    Shot(script, w, "50-rg-own-guarantee.png");
    // The guarantee of 3 is typed and pictured before But_BaoDi sends it; the single message box
    // that follows is pictured as 51.
    Click(w, "But_BaoDi");
    Shot(script, w, "52-rg-own-guaranteed.png");
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
  Told(script, "51-rg-own-guarantee-result.png");
  if (!Expect(script, "demo's own project",
              zer::OpenWindow(zer::window::kSubscription, &window, Args(kCompound, own)), 1))
    return 1;

  // A project of the drawn issue, as the records windows open it.
  const zer::TProjectInfos drawn = Projects(&window, issues->drawn);
  if (drawn.empty()) {
    std::fprintf(stderr, "tour: no project of the drawn issue %s\n", issues->drawn.c_str());
    return 1;
  }
  // The first project of the drawn issue is opened in the detail window, pictured once and closed.
  script.Then(QStringLiteral("FProjectHMDetail"), [&script](QWidget* w) {
    Shot(script, w, "53-detail-drawn.png");
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
  if (!Expect(script, "detail of a drawn project",
              zer::OpenWindow(zer::window::kJointDetail, &window,
                              Args(drawn.front().pid, drawn.front().id)),
              1))
    return 1;

  // Football: demo's own drawn single-match projects, one that won for the award frame.
  const zer::TSearchBuyRecords football = SettledFootball(&window);
  // The check also proves that football is not empty, so football.front() below always has an
  // element.
  const auto won = std::find_if(football.begin(), football.end(),
                                [](const zer::TSearchBuyRecord& r) { return r.gm > 0; });
  if (won == football.end()) {
    std::fprintf(stderr, "tour: demo has no settled football project that won\n");
    return 1;
  }
  // frameStep builds the step for either football window. It waits for the match frame to load, or
  // for WaitUntil's timeout when the frame is missing, then pictures the window. It queues the
  // split window's step before clicking anchor 1 of st_desc. With a prize picture it also queues
  // the prize step before anchor 2. The window is accepted last.
  const auto frameStep = [&script](const char* picture, const char* splitPicture,
                                   const char* prizePicture) {
    return [&script, picture, splitPicture, prizePicture](QWidget* w) {
      auto* frame = w->findChild<zer::TMatchDetailFrame*>();
      WaitUntil([frame] { return frame && frame->MatchesLoaded(); });
      Shot(script, w, picture);
      script.Then(QStringLiteral("fMatchSplit"), [&script, splitPicture](QWidget* s) {
        Shot(script, s, splitPicture);
        if (auto* d = qobject_cast<QDialog*>(s)) d->accept();
      });
      Anchor(w, "st_desc", "1");
      if (prizePicture) {
        script.Then(QStringLiteral("fMatchPrize"), [&script, prizePicture](QWidget* s) {
          Shot(script, s, prizePicture);
          if (auto* d = qobject_cast<QDialog*>(s)) d->accept();
        });
        Anchor(w, "st_desc", "2");
      }
      if (auto* d = qobject_cast<QDialog*>(w)) d->accept();
    };
  };
  script.Then(QStringLiteral("fFootballBets"),
              frameStep("54-football-bets.png", "55-football-split.png", nullptr));
  // The bet frame opens football.front(), while the award frame below opens the first record with
  // gm > 0; both may be the same record.
  if (!Expect(script, "football bet frame",
              zer::OpenWindow(zer::window::kFootballBets, &window, FootballArgs(football.front())),
              1))
    return 1;
  script.Then(
      QStringLiteral("fFootballAward"),
      frameStep("56-football-award.png", "57-football-award-split.png", "58-football-prize.png"));
  if (!Expect(script, "football award frame",
              zer::OpenWindow(zer::window::kFootballAward, &window, FootballArgs(*won)), 1))
    return 1;
  script.Save(&window, QStringLiteral("59-filter-host-after-projects.png"));
  return script.Failed() ? 1 : 0;
}

}  // namespace host
