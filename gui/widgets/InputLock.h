#pragma once
// While a window waits for the service its inputs are locked: mouse buttons,
// keys and close requests that reach it are dropped, never queued, so a double
// click cannot land on whatever the window shows after the request. Painting,
// moving, resizing and wheel scrolling go on.

class QWidget;

namespace zer {

class TInputLock {
 public:
  // Locks the top-level window of widget; locks nest.
  explicit TInputLock(QWidget* widget);
  ~TInputLock();
  TInputLock(const TInputLock&) = delete;
  TInputLock& operator=(const TInputLock&) = delete;

 private:
  QWidget* window_;
};

// Whether the top-level window of widget is locked.
bool IsInputLocked(const QWidget* widget);

// A control that keeps working while its window is locked (a cancel button).
void KeepUnlocked(QWidget* widget);

}  // namespace zer
