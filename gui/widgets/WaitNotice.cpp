/*
 * Builds a framed notice, hidden at first, that a single-shot timer shows centred over its parent
 * window after the delay. From then on a 200 ms timer keeps re-checking whether the stop button
 * should show. Pressing the button sets the client's shared cancel flag, changes the label and
 * disables the button.
 */
#include "gui/widgets/WaitNotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/protocol/ecProtocol.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/Named.h"

namespace zer {

TWaitNotice::TWaitNotice(QWidget* window, const TecProtocol& client, int delayMs)
    : QFrame(window), client_(client) {
  setObjectName(QStringLiteral("WaitNotice"));
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("#WaitNotice { background: #FFFFE1; border: 1px solid #808080; }"));
  lb_Wait = Named(new QLabel(QStringLiteral("正在等待服务器应答，请稍候……"), this), "lb_Wait");
  bt_StopRequest = Named(new QPushButton(QStringLiteral("停止"), this), "bt_StopRequest");
  // The stop button must stay usable while the rest of the window is locked for the request.
  KeepUnlocked(bt_StopRequest);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 6, 10, 6);
  row->addWidget(lb_Wait);
  row->addWidget(bt_StopRequest);
  hide();
  connect(bt_StopRequest, &QPushButton::clicked, this, [this] {
    // A client without a cancel flag only gets the changed text and the disabled button.
    if (const TCancelFlag& flag = client_.CancelFlag()) flag->store(true);
    lb_Wait->setText(QStringLiteral("正在停止……"));
    bt_StopRequest->setEnabled(false);
  });
  delay_.setSingleShot(true);
  connect(&delay_, &QTimer::timeout, this, &TWaitNotice::Appear);
  connect(&follow_, &QTimer::timeout, this, &TWaitNotice::Follow);
  delay_.start(delayMs);
}

void TWaitNotice::Appear() {
  // Follow runs before adjustSize, so the frame is sized with or without the button as it will
  // show.
  Follow();
  adjustSize();
  const QWidget* window = parentWidget();
  // Centred in the parent: a 800x600 window and a 300x40 notice give position (250, 280).
  move((window->width() - width()) / 2, (window->height() - height()) / 2);
  show();
  raise();
  follow_.start(200);
}

void TWaitNotice::Follow() {
  // Money requests are never stopped halfway: the button shows only for the others.
  bt_StopRequest->setVisible(client_.Stoppable() && client_.CancelFlag());
}

}  // namespace zer
