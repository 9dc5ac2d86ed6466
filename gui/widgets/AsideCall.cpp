#include "gui/widgets/AsideCall.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <exception>
#include <thread>

namespace zer {

void RunAside(const std::function<void()>& work) {
  if (!QCoreApplication::instance()) {
    work();
    return;
  }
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
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace zer
