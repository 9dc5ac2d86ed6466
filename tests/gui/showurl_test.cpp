// The web page window against pages served from 127.0.0.1: the address it
// loads, quiet script errors, no context menu, loading stopped on close.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <functional>

#include "gui/plugin/uFrmShowURL.h"
#include "gui/widgets/WebView.h"

namespace zer {
namespace {

// Upper bound in milliseconds for every wait here; QTest::qWaitFor returns false once it passes,
// so a hung step fails instead of blocking the run.
constexpr int kWaitMs = 30000;

// Serves a few fixed pages; "/hang.html" is read and never answered.
class PageServer {
 public:
  PageServer() {
    // Port 0 lets the system pick a free port, which Url later reads back through serverPort().
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection())
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
    });
  }

  QString Url(const char* path) const {
    return QStringLiteral("http://127.0.0.1:%1%2")
        .arg(server_.serverPort())
        .arg(QLatin1String(path));
  }
  const QStringList& Requested() const { return requested_; }
  // Connections of "/hang.html" the client has not closed yet.
  int HeldOpen() const {
    int open = 0;
    // A held socket that has been deleted reads as null through QPointer and counts as closed.
    for (const QPointer<QTcpSocket>& s : held_)
      open += s && s->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    return open;
  }

 private:
  void Serve(QTcpSocket* socket) {
    // The whole request head is taken to arrive in one read; only its first line matters here.
    const QByteArray head = socket->readAll();
    // "GET /page.html HTTP/1.1" splits on spaces into three parts, and part 1 is "/page.html"; a
    // head without a space yields an empty path.
    const QByteArray path = head.split(' ').value(1);
    // Every request is recorded, unknown paths included, so tests count one path rather than the
    // list's length.
    requested_ << QString::fromLatin1(path);
    if (path == "/hang.html") {
      // The socket is kept and never written to, so the browser's load of this page stays in
      // progress.
      held_ << socket;
      return;
    }
    QByteArray body;
    if (path == "/page.html")
      body = "<html><head><title>page</title></head><body>plain page</body></html>";
    else if (path == "/broken.html")
      body =
          "<html><head><title>broken</title></head><body>"
          "<script>noSuchFunction();</script>"
          "<script>document.title = 'continued';</script>after the error</body></html>";
    else if (path == "/menu.html")
      body =
          "<html><body style='height:100%'><script>window.menus = 0;"
          "document.addEventListener('contextmenu', () => ++window.menus);</script>"
          "right-click here</body></html>";
    // An unknown path leaves the body empty and gets a 404 with Content-Length 0.
    const QByteArray status = body.isEmpty() ? "404 Not Found" : "200 OK";
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // The reply is written first; disconnectFromHost closes only after pending data is flushed.
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QStringList requested_;
  QList<QPointer<QTcpSocket>> held_;
};

QVariant RunScript(QWebEngineView* view, const QString& script) {
  QVariant result;
  bool done = false;
  // The callback writes through references to these locals, and the wait below spins the event
  // loop until it has run.
  view->page()->runJavaScript(script, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  // On a timeout the expectation fails and the default, invalid QVariant is returned.
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, kWaitMs)) << script.toStdString();
  return result;
}

// How the load of url ended, once it has (the blank page loaded first may still be ending).
class LoadEnd {
 public:
  LoadEnd(QWebEngineView* view, const QString& url) : url_(url) {
    // The guard object is the context, so the connection ends when this LoadEnd is destroyed; it
    // must exist before the load starts or the end can be missed.
    QObject::connect(
        view->page(), &QWebEnginePage::loadingChanged, &guard_,
        [this](const QWebEngineLoadingInfo& info) {
          if (info.url() == url_ && info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            status_ = info.status();
        });
  }
  bool Wait() {
    return QTest::qWaitFor([this] { return status_ != kNone; }, kWaitMs);
  }
  QWebEngineLoadingInfo::LoadStatus Status() const { return status_; }

 private:
  // The filter never stores the started status, so it marks "no end seen yet".
  static constexpr auto kNone = QWebEngineLoadingInfo::LoadStartedStatus;
  QUrl url_;
  QObject guard_;
  QWebEngineLoadingInfo::LoadStatus status_ = kNone;
};

bool LoadsOk(QWebEngineView* view, const QString& url, const std::function<void()>& start) {
  LoadEnd end(view, url);
  start();
  // Waiting alone is not enough: a stopped or failed end also ends the wait, so the status must be
  // checked.
  return end.Wait() && end.Status() == QWebEngineLoadingInfo::LoadSucceededStatus;
}

// Top-level windows on screen other than the page window: dialogs, menus.
int OtherWindows(const QWidget* own) {
  int n = 0;
  // Any dialog or popup menu the page window opens becomes a visible top-level widget and raises
  // the count.
  for (QWidget* w : QApplication::topLevelWidgets()) n += w != own && w->isVisible() ? 1 : 0;
  return n;
}

TEST(ShowUrl, LoadsTheAddressGivenAtTheDesignSize) {
  PageServer server;
  TFrmShowURL window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("页面--澜星ZENLOT彩票代购客户端"));
  const QString url = server.Url("/page.html");
  ASSERT_TRUE(LoadsOk(window.IIE(), url, [&] { window.LoadUrl(url, false); }));
  EXPECT_EQ(window.IIE()->lastAddress(), url);
  // One request for the page shows the address was loaded exactly once.
  EXPECT_EQ(server.Requested().count(QStringLiteral("/page.html")), 1);
  EXPECT_EQ(window.geometry(), window.NormalRect());
  EXPECT_EQ(window.size(), QSize(812, 606));
  EXPECT_EQ(RunScript(window.IIE(), QStringLiteral("document.body.innerText")).toString(),
            QStringLiteral("plain page"));
}

TEST(ShowUrl, ScriptErrorOpensNoDialogAndTheNextScriptRuns) {
  PageServer server;
  TFrmShowURL window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QString url = server.Url("/broken.html");
  // In this page the first script throws a ReferenceError; the second sets the title only if
  // scripts keep running after it.
  ASSERT_TRUE(LoadsOk(window.IIE(), url, [&] { window.LoadUrl(url, false); }));
  EXPECT_EQ(RunScript(window.IIE(), QStringLiteral("document.title")).toString(),
            QStringLiteral("continued"));
  EXPECT_EQ(RunScript(window.IIE(), QStringLiteral("document.body.innerText")).toString(),
            QStringLiteral("after the error"));
  EXPECT_EQ(OtherWindows(&window), 0);
  EXPECT_TRUE(window.isVisible());
}

// A plain view shows the browser's menu on a right-click, so the same click on
// the window's view shows that the menu is suppressed, not just never asked for.
TEST(ShowUrl, RightClickShowsNoMenu) {
  PageServer server;
  const QString url = server.Url("/menu.html");
  const struct {
    const char* name;
    bool plainView;
    bool menuShown;
  } cases[] = {{"plain view", true, true}, {"page window", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWebEngineView plain;
    TFrmShowURL window;
    QWebEngineView* view = c.plainView ? &plain : window.IIE();
    // Both branches are cast to QWidget* because the two pointer types differ.
    QWidget* top = c.plainView ? static_cast<QWidget*>(&plain) : &window;
    top->resize(400, 300);
    top->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
    ASSERT_TRUE(LoadsOk(view, url, [&] { view->load(QUrl(url)); }));
    // Input reaches the page through the view's focus proxy, which exists only after rendering
    // starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->focusProxy() != nullptr; }, kWaitMs));
    const QPoint at(50, 50);
    QTest::mouseMove(view->focusProxy(), at);
    QTest::mousePress(view->focusProxy(), Qt::RightButton, {}, at);
    QTest::mouseRelease(view->focusProxy(), Qt::RightButton, {}, at);
    // The page saw the click; a menu, if any, is asked for right after.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return RunScript(view, QStringLiteral("window.menus")).toInt() == 1; }, kWaitMs));
    if (c.menuShown)
      EXPECT_TRUE(
          QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kWaitMs));
    else
      for (int i = 0; i < 5; ++i) RunScript(view, QStringLiteral("0"));
    EXPECT_EQ(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr, c.menuShown);
    // An open popup would capture input, so it is closed before the next case runs.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
  EXPECT_EQ(TFrmShowURL().IIE()->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST(ShowUrl, ClosingTheWindowStopsLoading) {
  const struct {
    const char* name;
    std::function<void(TFrmShowURL&)> close;
  } cases[] = {
      {"close", [](TFrmShowURL& w) { w.close(); }},
      {"Escape", [](TFrmShowURL& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh server per case keeps HeldOpen counting only this case's request.
    PageServer server;
    TFrmShowURL window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString url = server.Url("/hang.html");
    LoadEnd end(window.IIE(), url);
    window.LoadUrl(url, false);
    // The server holding the request means the load is in flight when the window closes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.HeldOpen() == 1; }, kWaitMs));
    ASSERT_TRUE(window.IIE()->isLoading());

    c.close(window);
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(end.Wait());
    // Stopped, not failed, shows the window ended the load itself rather than the connection
    // erroring.
    EXPECT_EQ(end.Status(), QWebEngineLoadingInfo::LoadStoppedStatus);
    EXPECT_FALSE(window.IIE()->isLoading());
    // The browser dropped the request the server still holds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.HeldOpen() == 0; }, kWaitMs));
  }
}

}  // namespace
}  // namespace zer
