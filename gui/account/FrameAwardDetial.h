#pragma once
// The bet detail of a football single-match project with its prize, shown in
// the project detail windows.

#include "gui/account/MatchDetailFrame.h"

namespace zer {

class TfAwardDetial : public TMatchDetailFrame {
  Q_OBJECT
 public:
  explicit TfAwardDetial(QWidget* owner = nullptr);
};

}  // namespace zer
