/*
 * Keeps each ball's normal and banker pick in a TPickModel, lays the balls out for each play, and
 * turns the picks into code texts and basket entries. Group numbers tie these parts together:
 * BallLayout gives each ball a group (0-3 front rows and 4-5 back rows, or 0-1 in the extra play),
 * and the model stores the group with the ball. JoinGroups walks those groups to build the texts
 * that PickCodeText, PickBetCount and the TDLTPlay checks read. AddPick, RandomPicks and
 * BankerRandomPicks answer TCode entries or an error text and never touch the basket themselves.
 */
#include "core/lotto/PickModel.h"

#include <cstdio>

#include "core/common/velFunctions.h"
#include "core/lotto/BetCount.h"

namespace zer {
namespace {

// AddPick refuses any pick whose bet count is above this and answers kOverLimit instead.
constexpr int kMaxBasketBets = 10000;
constexpr const char* kOverLimit = "您选择的投注金额不能超过20000元。";
constexpr const char* kNothingPicked = "请先选择至少一注投注号码!";
constexpr const char* kNoFixedNumber = "定胆随机：请您至少选择－个号码为胆!";
constexpr const char* kAlreadyComplete = "您选择的号码已经是完整的一注!";
constexpr const char* kTooManyFixed = "您选择的号码个数已经超出定胆个数!";

// Bits of one TPickState flag byte: State ORs them together, and Restore tests each bit on its
// own.
constexpr uint8_t kSelectedFlag = 1;
constexpr uint8_t kBankerFlag = 2;

// Rows of the basic and banker/drag layouts: groups 0-3 front, 4-5 back.
struct TRow {
  int first;
  int last;
  int y;
};
// Each row holds the numbers first..last at height y. The 35 front numbers take four rows and the
// 12 back numbers take two; number 23, for example, lands in group 2 at column 2.
constexpr TRow kFrontRows[] = {{1, 10, 36}, {11, 20, 72}, {21, 30, 108}, {31, 35, 144}};
constexpr TRow kBackRows[] = {{1, 6, 220}, {7, 12, 256}};
constexpr TRow kExtraRows[] = {{1, 6, 36}, {7, 12, 72}};
constexpr int kFirstFrontGroup = 0;
constexpr int kLastFrontGroup = 3;
constexpr int kFirstBackGroup = 4;
constexpr int kLastBackGroup = 5;

// Column 0 gives x 15 and column 9 gives x 312; a step of 33 against kBallSize 30 leaves a 3-pixel
// gap between balls.
int BallX(int column) {
  return 15 + 33 * column;
}

// Row r gets group firstGroup + r, and the column is the number's offset from the row's first
// number. With kBackRows and firstGroup 4, number 8 becomes group 5, column 1, at x 48 and y 256.
void AddRows(std::vector<TBallPlace>& places, const TRow* rows, int count, int firstGroup,
             TBallColours colours) {
  for (int r = 0; r < count; ++r) {
    const TRow& row = rows[r];
    for (int n = row.first; n <= row.last; ++n) {
      const int column = n - row.first;
      places.push_back({n, BallX(column), row.y, firstGroup + r, column, colours});
    }
  }
}

// Zero-pads to two digits, so 7 becomes "07".
std::string NumberText(int value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

// Non-empty group texts of groups first..last joined by ",".
std::string JoinGroups(const TPickModel& model, int first, int last, bool banker) {
  std::string out;
  for (int g = first; g <= last; ++g) {
    const std::string text = banker ? model.BankerText(g) : model.SelectedText(g);
    // Skipping empty groups keeps a row with no picks from leaving ",," in the text.
    if (text.empty()) continue;
    if (!out.empty()) out += ',';
    out += text;
  }
  return out;
}

// A compound single bet written as a banker/drag text without bankers.
std::string AsBankerDragText(std::string_view compound) {
  // Without a bar, substr(0, npos) keeps the whole text as the front drags and the back drags stay
  // empty. For example, "01,02,03,04,05|06,07" becomes MakeDTCode("", "01,02,03,04,05", "",
  // "06,07").
  const size_t bar = compound.find('|');
  return TDLTPlay::MakeDTCode("", compound.substr(0, bar), "",
                              bar == std::string_view::npos ? "" : compound.substr(bar + 1));
}

TCode BasketCode(std::string code, int play, std::string_view caption, int bets) {
  TCode c;
  c.Code = std::move(code);
  // The play ids 1, 100 and 135 all fit in the byte.
  c.PlayType = static_cast<uint8_t>(play);
  c.Caption = std::string(caption);
  c.BetCount = bets;
  return c;
}

// The numbers every random bet keeps, or the error that stops the pick.
bool FixedNumbers(const TPickModel& model, int play, std::string& fixed, std::string& error) {
  if (play == kBankerPlay) {
    // In banker play only the banker picks are fixed. The "|" is added only when at least one side
    // is non-empty, so no bankers at all gives an empty text.
    const std::string front = JoinGroups(model, kFirstFrontGroup, kLastFrontGroup, true);
    const std::string back = JoinGroups(model, kFirstBackGroup, kLastBackGroup, true);
    fixed = front.empty() && back.empty() ? std::string() : front + "|" + back;
  } else {
    fixed = PickCodeText(model, play);
  }
  if (fixed.empty()) {
    error = kNoFixedNumber;
    return false;
  }
  // The banker text has the basic "front|back" form, so it is counted as a basic play. If the
  // fixed numbers already make a whole bet, nothing is left to draw.
  const int bets = PickBetCount(play == kBankerPlay ? kBasicPlay : play, fixed);
  if (bets > 0) {
    error = kAlreadyComplete;
    return false;
  }
  bool tooMany = false;
  if (play == kExtraPlay) {
    int count = 0;
    // CheckFJCode leaves count at 0 when it rejects the list, so a single fixed number passes this
    // test.
    TDLTPlay::CheckFJCode(fixed, count);
    tooMany = count > 2;
  } else {
    int front = 0, back = 0;
    // A single bet holds 5 front and 2 back numbers, so more fixed numbers than that cannot all be
    // kept.
    TDLTPlay::CheckFSCode(fixed, front, back);
    tooMany = front > 5 || back > 2;
  }
  if (tooMany) {
    error = kTooManyFixed;
    return false;
  }
  return true;
}

}  // namespace

int TabPlay(int tab) {
  static constexpr int kPlays[] = {kBasicPlay, kExtraPlay, kBankerPlay};
  // Tabs 0, 1 and 2 map to 1, 100 and 135; any other tab gives 0.
  return tab >= 0 && tab < 3 ? kPlays[tab] : 0;
}

void TPickModel::AddBall(int number, int group, int column) {
  // A new ball starts unpicked and enabled. Its index is the order it was added, which State and
  // Restore depend on.
  balls_.push_back({number, group, column, false, false, true});
}

void TPickModel::Clear() {
  balls_.clear();
  // Resetting lastIndex_ makes UnselectLast do nothing until a ball is clicked on again, because
  // SetSelected(-1, …) fails Valid.
  lastIndex_ = -1;
}

void TPickModel::SetEnabled(int index, bool on) {
  if (Valid(index)) balls_[static_cast<size_t>(index)].Enabled = on;
}

int TPickModel::ToggleSelected(int index) {
  if (!Valid(index)) return 0;
  TBall& b = balls_[static_cast<size_t>(index)];
  if (b.Selected) {
    b.Selected = false;
    return -1;
  }
  // Turning the normal pick on clears the banker pick, so the two are never on together.
  // lastIndex_ moves only when a pick turns on; turning one off leaves it unchanged.
  b.Selected = true;
  b.Banker = false;
  lastIndex_ = index;
  return 1;
}

int TPickModel::ToggleBanker(int index) {
  if (!Valid(index)) return 0;
  TBall& b = balls_[static_cast<size_t>(index)];
  if (b.Banker) {
    b.Banker = false;
    return -1;
  }
  b.Banker = true;
  b.Selected = false;
  lastIndex_ = index;
  return 1;
}

int TPickModel::Press(int index, TPickButton button) {
  // A disabled or invalid ball answers 0 before any toggle can run.
  if (!IsEnabled(index)) return 0;
  switch (button) {
    case TPickButton::Left:
      return ToggleSelected(index);
    case TPickButton::Right:
      return danMode_ ? ToggleBanker(index) : ToggleSelected(index);
    case TPickButton::Other:
      break;
  }
  return 0;
}

void TPickModel::SetSelected(int index, bool on) {
  if (!Valid(index)) return;
  TBall& b = balls_[static_cast<size_t>(index)];
  b.Selected = on;
  // Turning a pick off leaves the banker flag alone. lastIndex_ is not touched here.
  if (on) b.Banker = false;
}

void TPickModel::SetGroupSelected(int group, bool on) {
  for (int i = 0; i < Count(); ++i)
    if (balls_[static_cast<size_t>(i)].group == group) SetSelected(i, on);
}

void TPickModel::SetGroupBanker(int group, bool on) {
  for (TBall& b : balls_) {
    // Disabled balls are changed too, unlike in ClearSelection.
    if (b.group != group) continue;
    b.Banker = on;
    if (on) b.Selected = false;
  }
}

void TPickModel::ClearSelection() {
  for (int i = 0; i < Count(); ++i)
    if (balls_[static_cast<size_t>(i)].Enabled) SetSelected(i, false);
}

std::string TPickModel::GroupText(int group, bool banker) const {
  std::string out;
  for (const TBall& b : balls_) {
    // Disabled balls are left out even when they are picked. Numbers come in ball order, not
    // sorted by value.
    if (b.group != group || !b.Enabled || !(banker ? b.Banker : b.Selected)) continue;
    if (!out.empty()) out += ',';
    out += NumberText(b.number);
  }
  return out;
}

std::string TPickModel::SelectedText(int group) const {
  return GroupText(group, false);
}

std::string TPickModel::BankerText(int group) const {
  return GroupText(group, true);
}

TPickState TPickModel::State() const {
  TPickState s;
  s.flags.reserve(balls_.size());
  for (const TBall& b : balls_)
    s.flags.push_back(
        static_cast<uint8_t>((b.Selected ? kSelectedFlag : 0) | (b.Banker ? kBankerFlag : 0)));
  s.lastIndex = lastIndex_;
  return s;
}

void TPickModel::Restore(const TPickState& state) {
  // A snapshot of a different length changes nothing, including lastIndex_.
  if (state.flags.size() != balls_.size()) return;
  for (size_t i = 0; i < balls_.size(); ++i) {
    balls_[i].Selected = (state.flags[i] & kSelectedFlag) != 0;
    balls_[i].Banker = (state.flags[i] & kBankerFlag) != 0;
  }
  lastIndex_ = state.lastIndex;
}

std::vector<TBallPlace> BallLayout(int play) {
  std::vector<TBallPlace> places;
  // Basic and banker/drag play give 35 front and 12 back places in groups 0-5; the extra play
  // gives 12 places in groups 0-1.
  if (play == kBasicPlay || play == kBankerPlay) {
    AddRows(places, kFrontRows, 4, kFirstFrontGroup, TBallColours::Front);
    // Banker/drag play draws the back balls in the front colours.
    AddRows(places, kBackRows, 2, kFirstBackGroup,
            play == kBasicPlay ? TBallColours::Back : TBallColours::Front);
  } else if (play == kExtraPlay) {
    AddRows(places, kExtraRows, 2, 0, TBallColours::Back);
  }
  return places;
}

std::string PickCodeText(const TPickModel& model, int play) {
  switch (play) {
    case kBasicPlay: {
      const std::string front = JoinGroups(model, kFirstFrontGroup, kLastFrontGroup, false);
      const std::string back = JoinGroups(model, kFirstBackGroup, kLastBackGroup, false);
      // Back picks without front picks give "|back", and front picks alone give "front|". With no
      // picks the result is empty, so for front "01,02" and no back the text is "01,02|".
      if (!back.empty()) return front + "|" + back;
      return front.empty() ? std::string() : front + "|";
    }
    case kExtraPlay:
      // Both rows are joined into one list without a "|".
      return JoinGroups(model, 0, 1, false);
    case kBankerPlay:
      // Banker flags become the D lists and normal picks become the T lists of each half.
      return TDLTPlay::MakeDTCode(JoinGroups(model, kFirstFrontGroup, kLastFrontGroup, true),
                                  JoinGroups(model, kFirstFrontGroup, kLastFrontGroup, false),
                                  JoinGroups(model, kFirstBackGroup, kLastBackGroup, true),
                                  JoinGroups(model, kFirstBackGroup, kLastBackGroup, false));
    default:
      return {};
  }
}

int PickBetCount(int play, std::string_view code) {
  // Any other play answers 0 without calling CountCodeBets.
  if (play != kBasicPlay && play != kExtraPlay && play != kBankerPlay) return 0;
  return static_cast<int>(CountCodeBets(play, code).bets);
}

// play is not used: both kinds of pick in groups 0-3 are cleared, whether or not the balls are
// enabled.
void ClearFrontPicks(TPickModel& model, int /*play*/) {
  for (int g = kFirstFrontGroup; g <= kLastFrontGroup; ++g) {
    model.SetGroupSelected(g, false);
    model.SetGroupBanker(g, false);
  }
}

void ClearBackPicks(TPickModel& model, int play) {
  // In the extra play the back numbers sit in groups 0 and 1. Banker flags on the back rows are
  // cleared only in banker play.
  if (play == kExtraPlay) {
    model.SetGroupSelected(0, false);
    model.SetGroupSelected(1, false);
    return;
  }
  for (int g = kFirstBackGroup; g <= kLastBackGroup; ++g) {
    model.SetGroupSelected(g, false);
    if (play == kBankerPlay) model.SetGroupBanker(g, false);
  }
}

std::string BasketCaption(std::string_view tabCaption) {
  return std::string(tabCaption) + "(复式)";
}

TBasketAdd AddPick(int play, std::string_view code, std::string_view caption) {
  // The checks run in order: the bet limit first, then the banker/drag rules, then the empty test.
  const int bets = PickBetCount(play, code);
  if (bets > kMaxBasketBets) return {{}, kOverLimit};
  if (play == kBankerPlay) {
    switch (TDLTPlay::CheckDTCode(code)) {
      case 0:
        break;
      case -6:
      case -5:
      case -3:
        return {{}, "前区拖码太少"};
      case -4:
        return {{}, "后区拖码太少"};
      case -2:
        return {{}, "后区胆不能超过1个"};
      case -1:
        return {{}, "前区胆不能超过4个"};
      default:
        // An unknown rule code answers no entries and no error.
        return {};  // the text could not be read: nothing to say
    }
  }
  // A text that reads but forms no bet gets the same message as an empty one.
  if (code.empty() || bets <= 0) return {{}, kNothingPicked};
  return {{BasketCode(std::string(code), play, caption, bets)}, {}};
}

TBasketAdd RandomPicks(int play, int count, std::string_view caption) {
  TBasketAdd add;
  // Each entry counts as one bet. A count of zero or less answers an empty result with no error.
  for (int i = 0; i < count; ++i) {
    std::string code;
    if (play == kExtraPlay)
      code = TDLTPlay::RandomBackPair();
    else if (play == kBankerPlay)
      code = AsBankerDragText(TDLTPlay::RandomDSCode());
    else
      code = TDLTPlay::RandomDSCode();
    add.codes.push_back(BasketCode(std::move(code), play, caption, 1));
  }
  return add;
}

TBasketAdd BankerRandomPicks(const TPickModel& model, int play, int count,
                             std::string_view caption) {
  TBasketAdd add;
  std::string fixed;
  // FixedNumbers fills add.error and stops before any number is drawn.
  if (!FixedNumbers(model, play, fixed, add.error)) return add;
  for (int i = 0; i < count; ++i) {
    std::string code;
    if (play == kExtraPlay)
      code = TDLTPlay::RandomBackPairWith(fixed);
    else if (play == kBankerPlay)
      code = AsBankerDragText(TDLTPlay::RandomDDCode(fixed));
    else
      code = TDLTPlay::RandomDDCode(fixed);
    add.codes.push_back(BasketCode(std::move(code), play, caption, 1));
  }
  return add;
}

}  // namespace zer
