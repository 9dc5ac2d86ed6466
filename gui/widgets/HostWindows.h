#pragma once
// Named top-level windows of the host program and the messages sent to them.
// The host and the plug-in each carry their own copy of this code, so the
// registry lives in Qt's shared state: a registered window carries its name as
// a property and receives messages as events whose type is the message number.

#include <QEvent>
#include <QString>
#include <functional>

class QWidget;

namespace zer {

// A message to a host window: the event type is the message number.
class HostMessageEvent : public QEvent {
 public:
  HostMessageEvent(int message, long long wParam, long long lParam)
      : QEvent(static_cast<QEvent::Type>(message)), wParam_(wParam), lParam_(lParam) {}
  long long wParam() const { return wParam_; }
  long long lParam() const { return lParam_; }

 private:
  long long wParam_;
  long long lParam_;
};

using HostMessageHandler =
    std::function<long long(int message, long long wParam, long long lParam)>;

// Registers a top-level window under a class name; the handler answers the
// messages sent to it (numbers 1000 to 65535) until the window is destroyed.
void RegisterHostWindow(QWidget* window, const QString& className, HostMessageHandler handler);

// The visible or hidden top-level window registered under the name, or nullptr.
QWidget* FindHostWindow(const QString& className);

// Sends a message synchronously to the window registered under the name.
// False when no such window exists.
bool SendHostMessage(const QString& className, int message, long long wParam = 0,
                     long long lParam = 0);

}  // namespace zer
