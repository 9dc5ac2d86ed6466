#include "gui/common/velFrameParent.h"

#include "core/common/velFunctions.h"

namespace zer {

TAllFrameParent::TAllFrameParent(QWidget* owner) : QFrame(owner) {
  // Several frames of one class may live under one owner: the name tells them apart.
  setObjectName(QStringLiteral("Frame_") + QString::fromStdString(RandomIdStr(4)));
  QFont f(QStringLiteral("SimSun"));
  f.setPixelSize(12);
  setFont(f);
  resize(320, 240);
  setFocusPolicy(Qt::TabFocus);
}

}  // namespace zer
