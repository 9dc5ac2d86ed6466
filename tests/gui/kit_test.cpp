// The window kit: work aside with the window locked, the guard against requests
// on the user-interface thread, the opener registry and the text snapshot.

#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "core/protocol/ecProtocol.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/Openers.h"
#include "gui/widgets/Requests.h"
#include "gui/widgets/WindowSnapshot.h"
#include "support/GuiFixture.h"

namespace zer {
namespace {

using namespace std::chrono_literals;

// A window with a button that counts its clicks and a count of its paints.
class Counting : public QDialog {
 public:
  // Named gives the button the object name that lookups find it by; the fixed geometry keeps it
  // inside the 200 by 80 window, so simulated clicks land on it.
  Counting() {
    button = Named(new QPushButton(QStringLiteral("按钮"), this), "bt_Count");
    button->setGeometry(10, 10, 80, 28);
    // Each delivered click bumps clicks, so a zero after the locked wait shows the clicks were
    // dropped rather than queued.
    connect(button, &QPushButton::clicked, this, [this] { ++clicks; });
    resize(200, 80);
  }
  QPushButton* button;
  int clicks = 0;
  int paints = 0;

 protected:
  // Counting paints lets a test show that the window kept repainting while the user-interface
  // thread waited on the work.
  void paintEvent(QPaintEvent* e) override {
    ++paints;
    QDialog::paintEvent(e);
  }
};

TEST(RunAside, ReturnsTheValueWhileClicksAreDroppedAndTheWindowPaints) {
  Counting w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  bool lockedMeanwhile = false;
  int paintsBefore = 0;
  // The timer fires about 50 ms into the 400 ms work, so it only runs if RunAside keeps handling
  // events while it waits. It checks the lock, then aims a click, a double click, a space key, a
  // close and a repaint request at the locked window.
  QTimer::singleShot(50, &w, [&] {
    lockedMeanwhile = IsInputLocked(&w);
    paintsBefore = w.paints;
    QTest::mouseClick(w.button, Qt::LeftButton);
    QTest::mouseDClick(w.button, Qt::LeftButton);
    QTest::keyClick(w.button, Qt::Key_Space);
    QCloseEvent byUser;  // the title bar's close button
    // Marking the event spontaneous makes it arrive like one from the window system, not like a
    // close requested by code.
    QSpontaneKeyEvent::setSpontaneous(&byUser);
    qApp->notify(&w, &byUser);
    w.update();
  });
  // RunAside holds this line until the lambda returns and hands back its value, 42 here.
  const int value = RunAside(&w, [] {
    std::this_thread::sleep_for(400ms);
    return 42;
  });
  QTest::qWait(100);  // anything held back would arrive now
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(lockedMeanwhile);
  EXPECT_EQ(w.clicks, 0) << "clicks during the work are dropped, not replayed";
  EXPECT_TRUE(w.isVisible()) << "closing is refused while the work runs";
  EXPECT_GT(w.paints, paintsBefore) << "the window paints while it waits";
  EXPECT_FALSE(IsInputLocked(&w));
  // Once the lock is lifted, one click counts once.
  QTest::mouseClick(w.button, Qt::LeftButton);
  EXPECT_EQ(w.clicks, 1) << "afterwards the window takes clicks again";
}

TEST(RunAside, AControlKeptUnlockedStillWorks) {
  Counting w;
  // KeepUnlocked exempts this button, so its click, made 50 ms into the 200 ms work, is counted
  // while the rest of the window stays locked.
  KeepUnlocked(w.button);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTimer::singleShot(50, &w, [&] { QTest::mouseClick(w.button, Qt::LeftButton); });
  RunAside(&w, [] { std::this_thread::sleep_for(200ms); });
  EXPECT_EQ(w.clicks, 1);
}

TEST(RunAside, AnExceptionOfTheWorkReachesTheCaller) {
  Counting w;
  // The exception thrown inside the work comes out of RunAside itself, and the lock is lifted on
  // that path too.
  EXPECT_THROW(RunAside(&w, []() -> int { throw std::runtime_error("x"); }), std::runtime_error);
  EXPECT_FALSE(IsInputLocked(&w));
}

TEST(StartAside, DoneRunsOnTheUiThreadOnlyWhileTheWindowLives) {
  auto* w = new Counting;
  bool onUiThread = false;
  int value = 0;
  // StartAside returns at once with the window already locked; the done callback gets the work's
  // value later, on the user-interface thread, and the lock is lifted then.
  StartAside(
      w, [] { return 7; },
      [&](int v) {
        value = v;
        onUiThread = OnUiThread();
      });
  EXPECT_TRUE(IsInputLocked(w));
  // QTRY_COMPARE keeps processing events until the value arrives or its time runs out.
  QTRY_COMPARE(value, 7);
  EXPECT_TRUE(onUiThread);
  EXPECT_FALSE(IsInputLocked(w));

  bool ran = false;
  StartAside(
      w,
      [] {
        std::this_thread::sleep_for(100ms);
        return 1;
      },
      [&](int) { ran = true; });
  // The window is deleted while the 100 ms work still runs; the 300 ms wait leaves the result
  // ample time to come back, and the callback must still not run.
  delete w;
  QTest::qWait(300);
  EXPECT_FALSE(ran) << "the result of a closed window is dropped";
}

TEST(Request, ALongReadShowsTheWaitAndTheUserCanStopIt) {
  test::ProgramFolder folder;
  test::SilentService service;
  SetCurrentSettings(service.Settings());
  ScriptedMessages messages;
  Counting w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // noticeAtOnce starts true, so it only turns false if the check at 100 ms really found no
  // visible wait notice.
  bool noticeAtOnce = true;
  QTimer::singleShot(100, &w, [&] {
    auto* notice = w.findChild<QWidget*>(QStringLiteral("WaitNotice"));
    noticeAtOnce = notice && notice->isVisible();
  });
  // At 2.5 s the request still hangs, so the wait notice must offer a stop button, and clicking it
  // ends the request.
  QTimer::singleShot(2500, &w, [&] {
    auto* stop = Child<QPushButton>(&w, "bt_StopRequest");
    ASSERT_TRUE(stop && stop->isVisible()) << "a read may be stopped";
    QTest::mouseClick(stop, Qt::LeftButton);
  });
  TecProtocol client;
  std::string reply;
  // A stopped call makes Request return false and leaves the client marked canceled.
  EXPECT_FALSE(Request(&w, client, [&](TecProtocol& c) { return c.GetIssueList(28, 0, reply); }));
  EXPECT_FALSE(noticeAtOnce) << "a quick request shows nothing";
  EXPECT_TRUE(client.Canceled());
  EXPECT_TRUE(messages.texts().isEmpty()) << "a stopped request is no failure to report";
  // The wait notice is removed once the request ends.
  EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("WaitNotice")), nullptr);
}

TEST(Request, AMoneyRequestShowsTheWaitButCannotBeStopped) {
  test::ProgramFolder folder;
  test::SilentService service;
  ServiceSettings settings = service.Settings();
  // With no stop button this call can only end by itself, and a timeout of 4 keeps that wait
  // short.
  settings.timeout = 4;
  SetCurrentSettings(settings);
  ScriptedMessages messages;
  Counting w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  bool noticeShown = false, stopOffered = true;
  QTimer::singleShot(2500, &w, [&] {
    auto* notice = w.findChild<QWidget*>(QStringLiteral("WaitNotice"));
    noticeShown = notice && notice->isVisible();
    auto* stop = Child<QPushButton>(&w, "bt_StopRequest");
    stopOffered = stop && stop->isVisible();
  });
  TecProtocol client;
  std::string reply;
  // The failed money request reports exactly one message, and it carries the advice to check the
  // records.
  EXPECT_FALSE(Request(&w, client, [&](TecProtocol& c) { return c.CancelJoin(28, 1, reply, 7); }));
  EXPECT_TRUE(noticeShown);
  EXPECT_FALSE(stopOffered);
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts()[0].contains(QString::fromUtf8(kCheckRecordsAdvice)));
}

TEST(Request, TheFailureShownIsTheErrorCutToAMessageBoxsLength) {
  // longPage runs 500 characters past the 2000-character limit.
  const QString longPage = QString(2500, QLatin1Char('x'));
  // A character outside the basic plane across the cut is kept whole or left out.
  const QString pairAtTheCut = QString(1999, QLatin1Char('y')) + QString::fromUtf8("\U0001F600z");
  // Empty errors get a fixed message, exactly 2000 characters stay whole, and 2500 become the
  // first 2000 plus an ellipsis. In pairAtTheCut the pair sits at units 1999 and 2000 of 2002, so
  // a cut at 2000 would split it; the pair is dropped, leaving 1999 y's and the ellipsis.
  const struct {
    std::string lastError;
    QString shown;
  } cases[] = {
      {"", QStringLiteral("服务器返回的数据有误！")},
      {"余额不足", QStringLiteral("余额不足")},
      {std::string(2000, 'x'), QString(2000, QLatin1Char('x'))},
      {longPage.toStdString(), QString(2000, QLatin1Char('x')) + QChar(0x2026)},
      {pairAtTheCut.toStdString(), QString(1999, QLatin1Char('y')) + QChar(0x2026)},
  };
  for (const auto& c : cases) {
    TecProtocol client;
    client.LastError = c.lastError;
    // Only the first 40 bytes of the error label a failing case, to keep the output readable.
    EXPECT_EQ(FailureText(client), c.shown) << c.lastError.substr(0, 40);
  }
}

TEST(UiRequestGuard, ARequestOnTheUiThreadFailsLoudly) {
  InstallUiRequestGuard();
  test::ProgramFolder folder;
  // The strict setting must be on, since the death test below relies on a user-interface request
  // ending the process with that message.
  ASSERT_STREQ(std::getenv("ZER_STRICT_UI_THREAD"), "1");
  // The threadsafe style re-runs the test binary for the death test instead of forking a process
  // that already runs Qt's threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        TecProtocol client;
        std::string reply;
        client.GetIssueList(28, 0, reply);
      },
      "request on the user-interface thread");
  // Off the thread, or in a scope that allows it, the same request runs (and fails offline).
  TecProtocol aside;
  std::string reply;
  // A null window is accepted: the request runs aside with nothing to lock, and fails because no
  // service is reachable.
  EXPECT_FALSE(RunAside(nullptr, [&] { return aside.GetIssueList(28, 0, reply); }));
  // For as long as setUp lives, requests on the user-interface thread are allowed, so this call
  // reaches the network code and records an error instead of ending the process.
  AllowUiRequests setUp;
  TecProtocol allowed;
  EXPECT_FALSE(allowed.GetIssueList(28, 0, reply));
  EXPECT_FALSE(allowed.LastError.empty());
}

TEST(Openers, ItemsStayHiddenUntilTheirWindowIsRegistered) {
  QWidget host;
  auto* item = new QPushButton(&host);
  const std::string name = "TestOnlyWindow";
  // With no opener registered for the name, the item is hidden and OpenWindow returns -1.
  ShowWhenOpenable(item, name);
  EXPECT_FALSE(item->isVisibleTo(&host));
  EXPECT_EQ(OpenWindow(name, &host), -1);
  TOpenArgs seen;
  RegisterOpener(name, [&](QWidget*, const TOpenArgs& args) {
    seen = args;
    return 5;
  });
  // Called again after registering, ShowWhenOpenable now shows the item.
  ShowWhenOpenable(item, name);
  EXPECT_TRUE(item->isVisibleTo(&host));
  // OpenWindow hands the arguments to the opener and returns the opener's own result, 5.
  EXPECT_EQ(OpenWindow(name, &host, TOpenArgs{28, 1, 42, "2026101", "x"}), 5);
  EXPECT_EQ(seen.id, 42);
  EXPECT_EQ(seen.issue, "2026101");
  // An empty function removes the opener, which also keeps this name out of the shared registry
  // for later tests.
  RegisterOpener(name, {});
  EXPECT_FALSE(HasOpener(name));
}

TEST(Snapshot, ListsWhatAUserSeesAndNeverAPassword) {
  QDialog w;
  w.setObjectName(QStringLiteral("fSample"));
  w.setWindowTitle(QStringLiteral("标题"));
  // The password box holds secret1, seven characters, which must never appear in the snapshot as
  // text.
  auto* password = Named(new QLineEdit(&w), "ed_Pwd");
  password->setEchoMode(QLineEdit::Password);
  password->setText(QStringLiteral("secret1"));
  Named(new QLineEdit(QStringLiteral("可见"), &w), "ed_Name");
  // A hidden control must be left out of the snapshot.
  Named(new QPushButton(QStringLiteral("隐藏"), &w), "bt_Hidden")->hide();
  new QPushButton(QStringLiteral("无名"), &w);
  auto* label = Named(new HtmlLabel(&w), "lb_Money");
  label->setText(
      QStringLiteral("余额<FONT color=\"clred\">12.50</FONT>元 <A href=\"refresh\">刷新</A>"));
  // The one fixed row becomes the snapshot's header; cells are set by column, then row.
  auto* grid = Named(new HtmlGrid(&w), "adv_Projects");
  grid->setColumnCount(2);
  grid->setRowCount(2);
  grid->setFixedRows(1);
  grid->setCells(0, 0, QStringLiteral("发起人"));
  grid->setCells(1, 0, QStringLiteral("操作"));
  grid->setCells(0, 1, QStringLiteral("&lt;b&gt;alice"));
  grid->setCells(1, 1, QStringLiteral("<A href=\"1|42\">详情</A>"));

  const QJsonObject s = SnapshotWindow(&w);
  EXPECT_EQ(s[QStringLiteral("window")].toString(), QStringLiteral("fSample"));
  EXPECT_EQ(s[QStringLiteral("title")].toString(), QStringLiteral("标题"));
  QStringList names, texts;
  for (const QJsonValue& v : s[QStringLiteral("widgets")].toArray()) {
    names << v[QStringLiteral("name")].toString();
    texts << v[QStringLiteral("text")].toString();
  }
  EXPECT_TRUE(names.contains(QStringLiteral("ed_Name")));
  EXPECT_FALSE(names.contains(QStringLiteral("bt_Hidden")));
  // Seven asterisks, one for each character of secret1.
  EXPECT_EQ(texts[names.indexOf(QStringLiteral("ed_Pwd"))], QStringLiteral("*******"));
  // The whole JSON text is searched, so the password cannot leak through any field.
  EXPECT_FALSE(QString::fromUtf8(QJsonDocument(s).toJson()).contains(QStringLiteral("secret1")));

  const QJsonObject g = s[QStringLiteral("grids")].toArray()[0].toObject();
  EXPECT_EQ(g[QStringLiteral("header")].toArray(),
            (QJsonArray{QStringLiteral("发起人"), QStringLiteral("操作")}));
  // Rows leave out the header, turn the escaped &lt;b&gt; into literal characters and keep only
  // the text of the link.
  EXPECT_EQ(g[QStringLiteral("rows")].toArray(),
            (QJsonArray{QJsonArray{QStringLiteral("<b>alice"), QStringLiteral("详情")}}));
  // Each grid anchor is listed as column, row and anchor, here column 1, row 1.
  EXPECT_EQ(g[QStringLiteral("anchors")].toArray(),
            (QJsonArray{QJsonArray{1, 1, QStringLiteral("1|42")}}));
  const QJsonObject l = s[QStringLiteral("labels")].toArray()[0].toObject();
  // The label's text loses its font and link tags but keeps their contents, and its link anchors
  // are listed apart.
  EXPECT_EQ(l[QStringLiteral("text")].toString(), QStringLiteral("余额12.50元 刷新"));
  EXPECT_EQ(l[QStringLiteral("anchors")].toArray(), QJsonArray{QStringLiteral("refresh")});
}

}  // namespace
}  // namespace zer
