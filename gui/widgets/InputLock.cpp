/*
 * Locks a window's user input through one event filter on the application. Each TInputLock counts
 * its window up in the filter's table and back down when destroyed. While the count is above zero
 * the window shows a busy cursor, user input to its widgets is swallowed and spontaneous closes
 * are ignored, except for widgets marked by KeepUnlocked.
 */
#include "gui/widgets/InputLock.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace zer {
namespace {

constexpr const char* kKeepUnlocked = "zerKeepUnlocked";

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// Walks from the widget up to, but not including, its top-level window: marking a frame frees
// every control inside it, marking the window frees nothing.
bool KeptUnlocked(const QWidget* widget) {
  for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
    if (w->property(kKeepUnlocked).toBool()) return true;
  return false;
}

// One filter on the application sees every event before its widget does.
class TLockFilter : public QObject {
 public:
  static TLockFilter& Instance() {
    // Created on first use, after a QApplication exists, since every caller checks for one;
    // nothing here deletes it.
    static TLockFilter* filter = [] {
      auto* f = new TLockFilter;
      qApp->installEventFilter(f);
      return f;
    }();
    return *filter;
  }

  void Add(QWidget* window) {
    // Only the first lock of a window sets the cursor and the destroyed hook; nested locks only
    // raise the count.
    if (counts_[window]++ > 0) return;
    // A window destroyed while locked leaves the table, so a later Remove for it finds nothing and
    // returns.
    connect(window, &QObject::destroyed, this, [this, window] { counts_.remove(window); });
    window->setCursor(Qt::BusyCursor);
  }
  void Remove(QWidget* window) {
    auto it = counts_.find(window);
    if (it == counts_.end()) return;
    if (--it.value() == 0) {
      counts_.erase(it);
      disconnect(window, &QObject::destroyed, this, nullptr);
      window->unsetCursor();
    }
  }
  bool Locked(const QWidget* window) const { return counts_.contains(window); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // With nothing locked, or for objects that are not widgets, every event passes at once.
    if (counts_.isEmpty() || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!Locked(widget->window())) return false;
    // The user's close (title bar, Alt+F4) waits; the window's own code may still close it.
    if (event->type() == QEvent::Close && widget->isWindow() && event->spontaneous()) {
      event->ignore();
      return true;
    }
    return IsUserInput(event->type()) && !KeptUnlocked(widget);
  }

 private:
  QHash<const QWidget*, int> counts_;
};

}  // namespace

TInputLock::TInputLock(QWidget* widget) : window_(widget ? widget->window() : nullptr) {
  if (window_ && QApplication::instance()) TLockFilter::Instance().Add(window_);
}

TInputLock::~TInputLock() {
  if (window_ && QApplication::instance()) TLockFilter::Instance().Remove(window_);
}

bool IsInputLocked(const QWidget* widget) {
  return widget && QApplication::instance() && TLockFilter::Instance().Locked(widget->window());
}

void KeepUnlocked(QWidget* widget) {
  widget->setProperty(kKeepUnlocked, true);
}

}  // namespace zer
