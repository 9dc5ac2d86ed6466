#pragma once
// Work that may wait (a request to the service, packing a large bet text) runs
// off the user-interface thread while the window keeps painting and its inputs
// stay locked (InputLock.h).
//
// Two forms:
// - RunAside: for a modal step inside an event handler; returns the task's value.
// - StartAside: for windows that stay open (the hall, frames); returns at once
//   and runs done(value) on the user-interface thread, or drops it when the
//   window is gone by then.
//
// A request must never run on the user-interface thread: InstallUiRequestGuard
// makes one that does fail loudly when ZER_STRICT_UI_THREAD=1 (tests, the tour).

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace zer {

namespace aside {
// Runs work on a worker thread and waits in a local event loop while window
// is locked. Without an application object the work runs in place. An
// exception thrown by the work is thrown again here.
void Wait(QWidget* window, const std::function<void()>& work);
// Runs work on a worker thread, then finish on the user-interface thread.
void Start(QWidget* window, std::function<void()> work, std::function<void()> finish);
}  // namespace aside

template <typename Task>
auto RunAside(QWidget* window, Task&& task) -> std::invoke_result_t<Task&> {
  using T = std::invoke_result_t<Task&>;
  if constexpr (std::is_void_v<T>) {
    aside::Wait(window, task);
  } else {
    std::optional<T> result;
    aside::Wait(window, [&] { result.emplace(task()); });
    return std::move(*result);
  }
}

// done runs with the task's value on the user-interface thread, only while window exists.
template <typename Task, typename Done>
void StartAside(QWidget* window, Task task, Done done) {
  using T = std::invoke_result_t<Task&>;
  auto result = std::make_shared<std::optional<T>>();
  aside::Start(
      window, [result, task = std::move(task)]() mutable { result->emplace(task()); },
      [result, done = std::move(done)]() mutable { done(std::move(**result)); });
}

// Whether the calling thread is the user-interface thread of a running application.
bool OnUiThread();

// Installs the transport's guard: a request on the user-interface thread is
// fatal when ZER_STRICT_UI_THREAD=1, else written to the debug log.
void InstallUiRequestGuard();

// Lets the current scope speak to the service from the user-interface thread
// (test set-up that prepares the service before a window opens).
class AllowUiRequests {
 public:
  AllowUiRequests();
  ~AllowUiRequests();
  AllowUiRequests(const AllowUiRequests&) = delete;
  AllowUiRequests& operator=(const AllowUiRequests&) = delete;
};

}  // namespace zer
