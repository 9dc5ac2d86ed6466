#pragma once
// The on-screen keyboard for typing a password: 59 character keys of which 12
// random ones are blank, so the clicks do not give the keys away.

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "gui/common/velAllFormParent.h"

class QToolButton;

namespace zer {

constexpr int kKeyCount = 59;
constexpr int kBlankKeyCount = 12;

// The 12 blank positions (0..58, ascending) drawn with random(n), a number in 0..n-1.
std::vector<int> DrawBlankKeys(const std::function<int(int)>& random);

// The two layout tables for those blank positions; a blank position holds 0.
struct KeyLayouts {
  std::array<char16_t, kKeyCount> lower{};  // unshifted characters
  std::array<char16_t, kKeyCount> upper{};  // shifted characters
};
KeyLayouts BuildKeyLayouts(const std::vector<int>& blanks);

// The random source of the blank keys; tests install a fixed one (empty = the default).
void SetKeyBoardRandom(std::function<int(int)> random);

class TfKeyBoard : public TfAllFormParent {
  Q_OBJECT
 public:
  explicit TfKeyBoard(QWidget* owner);

  QString Text;
  bool LowerMode() const { return lowerMode_; }
  const KeyLayouts& Layouts() const { return layouts_; }
  // The character key with this number (0..58), and the layout position it shows.
  QToolButton* KeyButton(int number) const { return keys_[static_cast<size_t>(number)]; }
  static int PositionOfKey(int number) { return (number + 1) % kKeyCount; }

  std::function<void(TfKeyBoard&)> OnConfirm;
  std::function<void(TfKeyBoard&)> OnChange;
  std::function<void(TfKeyBoard&)> OnCancel;

 private:
  void KeyClick(int position);
  void BlankKeyClick();
  void ShiftClick();
  void Append(const QString& s);
  void PaintKeys();

  bool lowerMode_ = false;
  KeyLayouts layouts_;
  std::array<QToolButton*, kKeyCount> keys_{};
};

}  // namespace zer
