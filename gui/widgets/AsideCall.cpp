/*
 * Runs slow work on a worker thread while the caller's window is input-locked. Wait blocks in a
 * local event loop and rethrows the work's exception; Start detaches the worker and posts finish
 * back to the application's thread. A transport guard reports any request made on the UI thread
 * unless an AllowUiRequests scope is open.
 */
#include "gui/widgets/AsideCall.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "core/common/DebugLog.h"
#include "core/protocol/HttpTransport.h"
#include "gui/widgets/InputLock.h"

namespace zer {
namespace {

// Counts open AllowUiRequests scopes across all threads; nested scopes stay allowed until the last
// one ends.
std::atomic<int> allowedUiRequests{0};

// Workers of StartAside post their results only while the application lives.
std::mutex appMutex;
bool appGone = false;

void ForgetApplication() {
  std::lock_guard<std::mutex> hold(appMutex);
  appGone = true;
}

bool StrictUiThread() {
  const char* value = std::getenv("ZER_STRICT_UI_THREAD");
  // Only the exact value 1 turns strict mode on, and the variable is read again at each guarded
  // request.
  return value && std::string(value) == "1";
}

void GuardRequest(const std::string& url) {
  // Requests made off the UI thread, or with no application at all, pass silently.
  if (!OnUiThread() || allowedUiRequests.load() > 0) return;
  if (StrictUiThread()) {
    std::fprintf(stderr, "request on the user-interface thread: %s\n", url.c_str());
    std::fflush(stderr);
    std::abort();
  }
  DebugLog("guard", "request on the user-interface thread: " + url);
}

}  // namespace

namespace aside {

void Wait(QWidget* window, const std::function<void()>& work) {
  if (!QCoreApplication::instance()) {
    work();
    return;
  }
  TInputLock lock(window);
  QEventLoop loop;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    // Queued: the loop may not have started yet, and it quits in its own thread.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  // The worker is joined before rethrowing, so it no longer touches failure or loop.
  if (failure) std::rethrow_exception(failure);
}

void Start(QWidget* window, std::function<void()> work, std::function<void()> finish) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    work();
    finish();
    return;
  }
  static const bool watching = [] {
    // Registered once, on the first Start that has an application; it marks the application gone
    // when the application is destroyed.
    qAddPostRoutine(ForgetApplication);
    return true;
  }();
  (void)watching;
  auto lock = std::make_shared<TInputLock>(window);
  QPointer<QWidget> alive(window);
  std::thread([app, lock, alive, work = std::move(work), finish = std::move(finish)]() mutable {
    work();
    // Held across both the check and the post, so ForgetApplication cannot mark the application
    // gone between them.
    std::lock_guard<std::mutex> hold(appMutex);
    if (appGone) return;
    QMetaObject::invokeMethod(
        app,
        [lock = std::move(lock), alive, finish = std::move(finish)]() mutable {
          // The input lock is released on the UI thread before finish runs, even when the window
          // is already gone.
          lock.reset();
          if (alive) finish();
        },
        Qt::QueuedConnection);
  }).detach();
}

}  // namespace aside

bool OnUiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void InstallUiRequestGuard() {
  SetRequestGuard(GuardRequest);
}

AllowUiRequests::AllowUiRequests() {
  ++allowedUiRequests;
}
AllowUiRequests::~AllowUiRequests() {
  --allowedUiRequests;
}

}  // namespace zer
