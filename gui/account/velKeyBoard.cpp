/*
 * Builds the password keyboard in three steps. DrawBlankKeys picks twelve distinct blank positions
 * from a replaceable random source. BuildKeyLayouts spreads the 47 characters of each table, in
 * order, over the other 47 positions. The constructor then wires each of the 59 key buttons to the
 * position PositionOfKey gives it. Clicks append to Text and raise OnChange, while Shift flips
 * lowerMode_ and repaints the captions from the other table, leaving every position where it was
 * drawn.
 */
#include "gui/account/velKeyBoard.h"

#include <QFrame>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <random>

#include "gui/widgets/MessageBoxes.h"

namespace zer {
namespace {

// Position for position, the unshifted and shifted characters of one US key.
constexpr char16_t kLowerTable[] = u"`1234567890-=\\abcdefghijklmnopqrstuvwxyz;'[],./";
constexpr char16_t kUpperTable[] = u"~!@#$%^&*()_+|ABCDEFGHIJKLMNOPQRSTUVWXYZ:\"{}<>?";
// Each table holds one character per non-blank position, so 59 keys minus 12 blanks needs exactly
// 47 characters, not counting the terminating zero.
static_assert(sizeof kLowerTable / sizeof(char16_t) - 1 == kKeyCount - kBlankKeyCount);
static_assert(sizeof kUpperTable / sizeof(char16_t) - 1 == kKeyCount - kBlankKeyCount);

// Kept in a function-local static so SetKeyBoardRandom can replace it at any time; only the
// constructor reads it, so a change affects keyboards built afterwards.
std::function<int(int)>& Random() {
  static std::function<int(int)> random;
  return random;
}

int DefaultRandom(int n) {
  // Seeded once per process; n must be at least 1, and the result is uniform in 0..n-1.
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, n - 1)(generator);
}

QPushButton* FixedButton(QWidget* parent, const char* name, const QString& caption, int x, int y,
                         int w) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setGeometry(x, y, w, 22);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace

// Draws until it holds twelve distinct positions: out-of-range and repeated draws are dropped, so
// the result has neither fewer nor duplicate entries. Sorting lets BuildKeyLayouts use
// binary_search.
std::vector<int> DrawBlankKeys(const std::function<int(int)>& random) {
  std::vector<int> blanks;
  while (static_cast<int>(blanks.size()) < kBlankKeyCount) {
    const int p = random(kKeyCount);
    if (p < 0 || p >= kKeyCount) continue;
    if (std::find(blanks.begin(), blanks.end(), p) == blanks.end()) blanks.push_back(p);
  }
  std::sort(blanks.begin(), blanks.end());
  return blanks;
}

KeyLayouts BuildKeyLayouts(const std::vector<int>& blanks) {
  KeyLayouts layouts;
  size_t next = 0;
  for (int p = 0; p < kKeyCount; ++p) {
    const auto i = static_cast<size_t>(p);
    // A blank position takes 0 and does not advance next, so the characters move past it. Example:
    // with blanks 0 and 2, position 1 gets the tables' first characters and position 3 their
    // second.
    if (std::binary_search(blanks.begin(), blanks.end(), p) || next >= kKeyCount - kBlankKeyCount) {
      layouts.lower[i] = layouts.upper[i] = 0;
      continue;
    }
    layouts.lower[i] = kLowerTable[next];
    layouts.upper[i] = kUpperTable[next];
    ++next;
  }
  return layouts;
}

void SetKeyBoardRandom(std::function<int(int)> random) {
  Random() = std::move(random);
}

TfKeyBoard::TfKeyBoard(QWidget* owner)
    : TfAllFormParent(owner, "TfKeyBoard",
                      Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setFixedSize(293, 149);
  auto* bevel = new QFrame(this);
  bevel->setFrameShape(QFrame::Box);
  bevel->setFrameShadow(QFrame::Raised);
  bevel->setGeometry(0, 0, 293, 149);

  lowerMode_ = false;
  const auto& random = Random();
  // An empty source falls back to DefaultRandom.
  layouts_ = BuildKeyLayouts(DrawBlankKeys(random ? random : DefaultRandom));
  for (int a = 0; a < kKeyCount; ++a) {
    auto* key = new QToolButton(bevel);
    key->setObjectName(QStringLiteral("Key%1").arg(a));
    // Twelve keys a row, 24 pixels apart: key 13 sits in row 1, column 1, at (27, 27).
    key->setGeometry((a % 12) * 24 + 3, (a / 12) * 24 + 3, 22, 22);
    key->setAutoRaise(true);
    key->setFocusPolicy(Qt::NoFocus);
    // Key a shows position (a + 1) mod 59, so key 0 shows position 1 and key 58 shows position 0.
    // A blank is recognised by 0 in the lower table, which BuildKeyLayouts sets in both tables
    // alike.
    const int position = PositionOfKey(a);
    if (layouts_.lower[static_cast<size_t>(position)] == 0)
      connect(key, &QToolButton::clicked, this, [this] { BlankKeyClick(); });
    else
      connect(key, &QToolButton::clicked, this, [this, position] { KeyClick(position); });
    keys_[static_cast<size_t>(a)] = key;
  }
  connect(FixedButton(bevel, "NShift", QStringLiteral("Shift"), 3, 123, 47), &QPushButton::clicked,
          this, [this] { ShiftClick(); });
  connect(FixedButton(bevel, "NSpace", QStringLiteral("空 格"), 52, 123, 69), &QPushButton::clicked,
          this, [this] { Append(QStringLiteral(" ")); });
  connect(FixedButton(bevel, "NCancel", QStringLiteral("取消"), 123, 123, 70),
          &QPushButton::clicked, this, [this] {
            if (OnCancel) OnCancel(*this);
          });
  connect(FixedButton(bevel, "NEnter", QStringLiteral("确 定"), 195, 123, 94),
          &QPushButton::clicked, this, [this] {
            if (OnConfirm) OnConfirm(*this);
          });
  auto* back = FixedButton(bevel, "NBack", QStringLiteral("←"), 267, 99, 22);
  connect(back, &QPushButton::clicked, this, [this] {
    // Chopping an empty Text does nothing, yet OnChange is still raised.
    if (!Text.isEmpty()) Text.chop(1);
    if (OnChange) OnChange(*this);
  });
  // The keyboard opens showing the unshifted characters.
  lowerMode_ = true;
  PaintKeys();
}

void TfKeyBoard::PaintKeys() {
  const auto& table = lowerMode_ ? layouts_.lower : layouts_.upper;
  for (int a = 0; a < kKeyCount; ++a) {
    const char16_t c = table[static_cast<size_t>(PositionOfKey(a))];
    // A blank position paints an empty caption.
    QString caption = c ? QString(QChar(c)) : QString();
    if (caption == QStringLiteral("&")) caption = QStringLiteral("&&");  // not a mnemonic
    keys_[static_cast<size_t>(a)]->setText(caption);
  }
}

void TfKeyBoard::KeyClick(int position) {
  const auto& table = lowerMode_ ? layouts_.lower : layouts_.upper;
  const char16_t c = table[static_cast<size_t>(position)];
  if (c != 0) Append(QString(QChar(c)));
}

void TfKeyBoard::BlankKeyClick() {
  ShowInfo(this,
           QStringLiteral(
               "您点的是一个无效的空按钮！\r\r系统会随机的插入12个空按钮，用以打乱原有的排列。"
               "\r目的是为了避免被捕获点击的按钮！\r\r请重新选择。"));
}

void TfKeyBoard::ShiftClick() {
  lowerMode_ = !lowerMode_;
  PaintKeys();
}

void TfKeyBoard::Append(const QString& s) {
  Text += s;
  if (OnChange) OnChange(*this);
}

}  // namespace zer
