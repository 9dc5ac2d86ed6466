#pragma once
// Shown over a window whose request takes long: the user sees that the window
// waits for the service, and may stop a request that moves no money.

#include <QFrame>
#include <QTimer>

class QLabel;
class QPushButton;

namespace zer {

class TecProtocol;

class TWaitNotice : public QFrame {
  Q_OBJECT
 public:
  // Appears over window after delayMs while client's request runs; the client must outlive it.
  TWaitNotice(QWidget* window, const TecProtocol& client, int delayMs = 1500);

 private:
  void Appear();
  void Follow();

  const TecProtocol& client_;
  QLabel* lb_Wait;
  QPushButton* bt_StopRequest;
  QTimer delay_;
  QTimer follow_;
};

}  // namespace zer
