#pragma once
// The bet detail of a football single-match project, shown in the
// subscription window's bets tab.

#include "gui/account/MatchDetailFrame.h"

namespace zer {

class TTzDetial : public TMatchDetailFrame {
  Q_OBJECT
 public:
  explicit TTzDetial(QWidget* owner = nullptr);
};

}  // namespace zer
