/*
 * Names the award-kind match detail frame; the base class does everything.
 */
#include "gui/account/FrameAwardDetial.h"

namespace zer {

TfAwardDetial::TfAwardDetial(QWidget* owner) : TMatchDetailFrame(TMatchFrame::Award, owner) {
  setObjectName(QStringLiteral("fAwardDetial"));
}

}  // namespace zer
