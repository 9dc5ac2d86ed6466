/*
 * Marks a window with a class-name property and attaches a filter child that turns user-range
 * events into handler calls. FindHostWindow searches the top-level widgets for that property, and
 * SendHostMessage delivers a stack-allocated event synchronously through the filter.
 */
#include "gui/widgets/HostWindows.h"

#include <QApplication>
#include <QWidget>

namespace zer {
namespace {

constexpr const char* kClassProperty = "zerHostWindowClass";

class MessageFilter : public QObject {
 public:
  MessageFilter(QWidget* window, HostMessageHandler handler)
      : QObject(window), handler_(std::move(handler)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const int type = static_cast<int>(event->type());
    // Only events aimed at the owning window, with types from QEvent::User to QEvent::MaxUser,
    // reach the handler; all others pass on.
    if (watched != parent() || type < QEvent::User || type > QEvent::MaxUser)
      return QObject::eventFilter(watched, event);
    // Both sides build this event from the same definition: a plain cast is safe.
    const auto* message = static_cast<HostMessageEvent*>(event);
    handler_(type, message->wParam(), message->lParam());
    // The handler's answer is not passed back. Returning true stops the event from going any
    // further.
    return true;
  }

 private:
  HostMessageHandler handler_;
};

}  // namespace

void RegisterHostWindow(QWidget* window, const QString& className, HostMessageHandler handler) {
  window->setProperty(kClassProperty, className);
  window->installEventFilter(new MessageFilter(window, std::move(handler)));
}

QWidget* FindHostWindow(const QString& className) {
  if (!QApplication::instance()) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // When several windows carry the name, the first top-level window found is returned.
    if (w->property(kClassProperty).toString() == className) return w;
  }
  return nullptr;
}

bool SendHostMessage(const QString& className, int message, long long wParam, long long lParam) {
  QWidget* window = FindHostWindow(className);
  if (!window) return false;
  HostMessageEvent event(message, wParam, lParam);
  QApplication::sendEvent(window, &event);
  return true;
}

}  // namespace zer
