// The on-screen keyboard: random blank keys, the two character tables, the keys.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "gui/account/velKeyBoard.h"
#include "gui/widgets/MessageBoxes.h"

namespace zer {
namespace {

// A random source that replays a list of numbers.
std::function<int(int)> Replay(std::vector<int> numbers) {
  // The index is shared, so every copy of the function advances one counter. The argument is
  // ignored, and the list wraps around.
  auto index = std::make_shared<size_t>(0);
  return
      [numbers = std::move(numbers), index](int) { return numbers[(*index)++ % numbers.size()]; };
}

// Duplicates (0, 7) and out-of-range values (99, -1) are skipped. The twelfth accepted value is
// 57, the last draw, and sorting the twelve gives kBlanks.
const std::vector<int> kDraws = {58, 0, 0, 7, 30, 7, 12, 99, -1, 1, 2, 3, 40, 41, 50, 57};
const std::vector<int> kBlanks = {0, 1, 2, 3, 7, 12, 30, 40, 41, 50, 57, 58};

TEST(DrawBlankKeys, TwelveDistinctSortedPositionsInRange) {
  EXPECT_EQ(DrawBlankKeys(Replay(kDraws)), kBlanks);
}

// 59 positions minus 12 blanks leave 47 characters in each table, matching the two 47-character
// strings below.
TEST(BuildKeyLayouts, BlanksHoldZeroAndTheOthersKeepTheTablesInOrder) {
  const KeyLayouts layouts = BuildKeyLayouts(kBlanks);
  QString lower, upper;
  for (int p = 0; p < kKeyCount; ++p) {
    const bool blank = std::binary_search(kBlanks.begin(), kBlanks.end(), p);
    EXPECT_EQ(layouts.lower[p] == 0, blank) << p;
    EXPECT_EQ(layouts.upper[p] == 0, blank) << p;
    if (!blank) {
      lower += QChar(layouts.lower[p]);
      upper += QChar(layouts.upper[p]);
    }
  }
  EXPECT_EQ(lower, QStringLiteral("`1234567890-=\\abcdefghijklmnopqrstuvwxyz;'[],./"));
  EXPECT_EQ(upper, QStringLiteral("~!@#$%^&*()_+|ABCDEFGHIJKLMNOPQRSTUVWXYZ:\"{}<>?"));
}

class KeyBoardTest : public ::testing::Test {
 protected:
  void SetUp() override { SetKeyBoardRandom(Replay(kDraws)); }
  void TearDown() override { SetKeyBoardRandom(nullptr); }

  // The key (0..58) whose position holds the character in the unshifted table.
  static int KeyOf(const TfKeyBoard& k, char16_t c) {
    for (int a = 0; a < kKeyCount; ++a)
      if (k.Layouts().lower[TfKeyBoard::PositionOfKey(a)] == c) return a;
    return -1;
  }
  // Clicks a named control button rather than a character key.
  static void Click(TfKeyBoard& k, const char* name) {
    QTest::mouseClick(k.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
  }
  ScriptedMessages messages;
};

// Keys are 22 pixels on a 24-pixel pitch, 12 to a row, starting at 3,3. Key 13 sits at row 1,
// column 1, giving 27,27. Key 58 sits at row 4, column 10, giving 243,99, and NBack takes column
// 11 of that row.
TEST_F(KeyBoardTest, LayoutOfTheWindowAndItsKeys) {
  TfKeyBoard k(nullptr);
  EXPECT_EQ(k.size(), QSize(293, 149));
  EXPECT_TRUE(k.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(k.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(k.KeyButton(0)->geometry(), QRect(3, 3, 22, 22));
  EXPECT_EQ(k.KeyButton(13)->geometry(), QRect(27, 27, 22, 22));
  EXPECT_EQ(k.KeyButton(58)->geometry(), QRect(243, 99, 22, 22));
  EXPECT_EQ(k.findChild<QPushButton*>(QStringLiteral("NBack"))->geometry(), QRect(267, 99, 22, 22));
  EXPECT_EQ(k.findChild<QPushButton*>(QStringLiteral("NEnter"))->text(), QStringLiteral("确 定"));
  EXPECT_TRUE(k.LowerMode());
  // Key a shows layout position a + 1; the last key shows position 0, a blank here.
  EXPECT_TRUE(k.KeyButton(58)->text().isEmpty());
  EXPECT_EQ(k.KeyButton(3)->text(), QString(QChar(k.Layouts().lower[4])));
}

TEST_F(KeyBoardTest, KeysTypeShiftSwitchesCaptionsBackAndSpaceEdit) {
  TfKeyBoard k(nullptr);
  k.Text = QStringLiteral("ab");
  int changes = 0;
  k.OnChange = [&](TfKeyBoard&) { ++changes; };
  const int keyA = KeyOf(k, u'a');
  const int keyAmp = KeyOf(k, u'7');
  ASSERT_GE(keyA, 0);
  ASSERT_GE(keyAmp, 0);

  QTest::mouseClick(k.KeyButton(keyA), Qt::LeftButton);
  EXPECT_EQ(k.Text, QStringLiteral("aba"));
  Click(k, "NShift");
  EXPECT_EQ(k.Text, QStringLiteral("aba")) << "Shift changes captions only";
  EXPECT_EQ(k.KeyButton(keyA)->text(), QStringLiteral("A"));
  EXPECT_EQ(k.KeyButton(keyAmp)->text(), QStringLiteral("&&")) << "shown as &, not a mnemonic";
  QTest::mouseClick(k.KeyButton(keyA), Qt::LeftButton);
  QTest::mouseClick(k.KeyButton(keyAmp), Qt::LeftButton);
  Click(k, "NSpace");
  EXPECT_EQ(k.Text, QStringLiteral("abaA& "));
  Click(k, "NBack");
  Click(k, "NBack");
  EXPECT_EQ(k.Text, QStringLiteral("abaA"));
  // Six changes: three character keys, Space, and two Backs.
  EXPECT_EQ(changes, 6);
  k.Text.clear();
  Click(k, "NBack");
  EXPECT_TRUE(k.Text.isEmpty());
  EXPECT_TRUE(messages.shown().empty());
}

// Key 58 shows position 0, which is blank in kBlanks, so the click only shows an info message.
TEST_F(KeyBoardTest, BlankKeyOnlyExplainsItself) {
  TfKeyBoard k(nullptr);
  k.Text = QStringLiteral("x");
  int changes = 0;
  k.OnChange = [&](TfKeyBoard&) { ++changes; };
  QTest::mouseClick(k.KeyButton(58), Qt::LeftButton);  // position 0 is blank
  EXPECT_EQ(k.Text, QStringLiteral("x"));
  EXPECT_EQ(changes, 0);
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_EQ(messages.shown()[0].kind, MessageKind::Info);
  EXPECT_EQ(messages.texts()[0],
            QStringLiteral(
                "您点的是一个无效的空按钮！\r\r系统会随机的插入12个空按钮，用以打乱原有的排列。"
                "\r目的是为了避免被捕获点击的按钮！\r\r请重新选择。"));
}

TEST_F(KeyBoardTest, ConfirmAndCancelRaiseTheirEvents) {
  TfKeyBoard k(nullptr);
  QStringList events;
  k.OnConfirm = [&](TfKeyBoard&) { events << QStringLiteral("confirm"); };
  k.OnCancel = [&](TfKeyBoard&) { events << QStringLiteral("cancel"); };
  Click(k, "NEnter");
  Click(k, "NCancel");
  EXPECT_EQ(events, (QStringList{QStringLiteral("confirm"), QStringLiteral("cancel")}));
}

// Restores the default random source so that real draws happen. Only the claim that three
// keyboards do not all share one set of 12 blanks is checked.
TEST_F(KeyBoardTest, EachKeyboardDrawsNewBlanks) {
  SetKeyBoardRandom(nullptr);
  TfKeyBoard a(nullptr), b(nullptr), c(nullptr);
  const auto blanks = [](const TfKeyBoard& k) {
    std::vector<int> p;
    for (int i = 0; i < kKeyCount; ++i)
      if (k.Layouts().lower[i] == 0) p.push_back(i);
    return p;
  };
  EXPECT_EQ(blanks(a).size(), 12U);
  EXPECT_FALSE(blanks(a) == blanks(b) && blanks(b) == blanks(c));
}

}  // namespace
}  // namespace zer
