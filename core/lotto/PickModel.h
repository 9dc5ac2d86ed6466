#pragma once
// The numbers picked on the ball pictures: which balls are on (normal or
// banker), the code text they make for each play, the clear buttons, and the
// basket entries the add and random buttons make. Values in, values out; the
// frames only draw and forward clicks.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/lotto/dltCodes.h"

namespace zer {

// Play ids of the three play tabs (basic, extra play, banker/drag).
inline constexpr int kBasicPlay = 1;
inline constexpr int kExtraPlay = 100;
inline constexpr int kBankerPlay = 135;
int TabPlay(int tab);  // 0 for a tab that does not exist

// One ball: the number it shows, its row group, its place in the row and its pick.
struct TBall {
  int number = 0;
  int group = 0;
  int column = 0;
  bool Selected = false;  // normal pick ("drag" in banker/drag play)
  bool Banker = false;    // never both: turning one on turns the other off
  bool Enabled = true;
};

enum class TPickButton { Left, Right, Other };

// The picks of every ball, to put them back as they were.
struct TPickState {
  std::vector<uint8_t> flags;  // per ball: 1 selected, 2 banker
  int lastIndex = -1;

  bool operator==(const TPickState&) const = default;
};

class TPickModel {
 public:
  void AddBall(int number, int group, int column);
  void Clear();
  int Count() const { return static_cast<int>(balls_.size()); }
  const TBall& Ball(int index) const { return balls_[static_cast<size_t>(index)]; }
  bool Valid(int index) const { return index >= 0 && index < Count(); }

  bool DanMode() const { return danMode_; }
  void SetDanMode(bool on) { danMode_ = on; }
  // The ball most recently turned on by a click, -1 for none.
  int LastIndex() const { return lastIndex_; }

  bool IsSelected(int index) const { return Valid(index) && Ball(index).Selected; }
  bool IsBanker(int index) const { return Valid(index) && Ball(index).Banker; }
  bool IsEnabled(int index) const { return Valid(index) && Ball(index).Enabled; }
  void SetEnabled(int index, bool on);

  // 1 turned on, -1 turned off, 0 nothing (invalid index).
  int ToggleSelected(int index);
  int ToggleBanker(int index);
  // A press on a ball: the left button toggles the normal pick; the right one
  // the banker pick in banker mode, else the normal pick; others change nothing.
  int Press(int index, TPickButton button);

  void SetSelected(int index, bool on);
  void SetGroupSelected(int group, bool on);
  void SetGroupBanker(int group, bool on);
  // Every enabled ball's normal pick off; banker picks stay.
  void ClearSelection();
  void UnselectLast() { SetSelected(lastIndex_, false); }

  // The group's enabled picks in ball order as two-digit numbers joined by ",".
  std::string SelectedText(int group) const;
  std::string BankerText(int group) const;

  TPickState State() const;
  // Ignored when the state belongs to another set of balls.
  void Restore(const TPickState& state);

 private:
  std::string GroupText(int group, bool banker) const;

  std::vector<TBall> balls_;
  int lastIndex_ = -1;
  bool danMode_ = false;
};

// Where the balls of a play go on the picture.
enum class TBallColours { Front, Back };
struct TBallPlace {
  int number = 0;
  int x = 0;
  int y = 0;
  int group = 0;
  int column = 0;
  TBallColours colours = TBallColours::Front;
};
inline constexpr int kBallSize = 30;
// The balls of the play in the order they are added; none for an unknown play.
std::vector<TBallPlace> BallLayout(int play);

// The code text of the picks for the play; empty for an unknown play.
std::string PickCodeText(const TPickModel& model, int play);
// Bets of a code text for the play of a tab; 0 for any other play.
int PickBetCount(int play, std::string_view code);

// The front and back "清除" buttons (the front one: every pick of groups 0-3).
void ClearFrontPicks(TPickModel& model, int play);
void ClearBackPicks(TPickModel& model, int play);

// The basket buttons. Each answers the entries to add, or the error to show
// (empty when there is none: a banker/drag parse failure says nothing).
struct TBasketAdd {
  std::vector<TCode> codes;
  std::string error;
};
// "(复式)" after the tab's caption.
std::string BasketCaption(std::string_view tabCaption);
TBasketAdd AddPick(int play, std::string_view code, std::string_view caption);
TBasketAdd RandomPicks(int play, int count, std::string_view caption);
// Random single bets that keep the picked numbers (in banker/drag play: the bankers).
TBasketAdd BankerRandomPicks(const TPickModel& model, int play, int count,
                             std::string_view caption);

}  // namespace zer
