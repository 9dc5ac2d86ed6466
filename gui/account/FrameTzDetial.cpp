/*
 * Names the bets-kind match detail frame; the base class does everything.
 */
#include "gui/account/FrameTzDetial.h"

namespace zer {

TTzDetial::TTzDetial(QWidget* owner) : TMatchDetailFrame(TMatchFrame::Bets, owner) {
  setObjectName(QStringLiteral("TzDetial"));
}

}  // namespace zer
