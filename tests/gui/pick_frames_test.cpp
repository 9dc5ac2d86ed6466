// The ball picture, the pick panel and the figures of the compound initiation
// window without a service: what a click picks, what the panel's buttons do,
// and that the figures follow every click and edit, refused clicks included.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "core/lotto/PickModel.h"
#include "core/lotto/dltCodes.h"
#include "gui/lotto/DLTFSFQ.h"
#include "gui/lotto/FQ_FrmdltDrop.h"
#include "gui/lotto/FrmdltNumInput.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/WindowSnapshot.h"
#include "support/GuiFixture.h"

namespace zer {
namespace {

// Looks up a child by object name and type. A missing child records a non-fatal failure naming it
// but still returns null, so a caller that goes on to use the result crashes after the failure has
// been logged.
template <typename W>
W* Child(QWidget& w, const char* name) {
  W* child = w.findChild<W*>(QLatin1String(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Turns UTF-8 literals into a QStringList, so expected event logs and message texts can be written
// as plain C strings.
QStringList Texts(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* t : texts) list.append(QString::fromUtf8(t));
  return list;
}

// The mouse moving over a widget without a button down.
void Move(QWidget* w, QPoint to) {
  // Uses sendEvent, which delivers synchronously, so HotIndex and the cursor can be checked right
  // after the call without waiting for the event loop.
  QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

// Maps a front number to its row of ten, counting from zero: 1 to 10 give 0, 20 gives (19)/10 = 1,
// and 35 gives 3.
int FrontGroup(int n) {
  return (n - 1) / 10;
}
// Back numbers sit in two rows after the front rows: 1 to 6 in group 4 and 7 upwards in group 5,
// so 9 goes to group 5.
int BackGroup(int n) {
  return n <= 6 ? 4 : 5;
}

// Asks the picture for the centre of the ball, where a negative x means the group has no such
// number. ASSERT_GE returns only from this helper, so the calling test keeps running with the
// failure recorded.
void Click(TFramedltNumInput* balls, int group, int number,
           Qt::MouseButton button = Qt::LeftButton) {
  const QPoint at = balls->CellCentre(group, number);
  ASSERT_GE(at.x(), 0) << "no ball " << number << " in group " << group;
  QTest::mouseClick(balls->Image(), button, Qt::NoModifier, at);
}
// Clicks in list order. Order matters in the limit tests, where only the last click is refused and
// must be undone.
void Front(TFramedltNumInput* balls, std::initializer_list<int> numbers,
           Qt::MouseButton button = Qt::LeftButton) {
  for (int n : numbers) Click(balls, FrontGroup(n), n, button);
}
// Uses the same order rule as Front, but places each number in the back group chosen by BackGroup.
void Back(TFramedltNumInput* balls, std::initializer_list<int> numbers,
          Qt::MouseButton button = Qt::LeftButton) {
  for (int n : numbers) Click(balls, BackGroup(n), n, button);
}

// Three balls of two groups, front colours, on a shown picture.
class BallPictureTest : public ::testing::Test {
 protected:
  // Fill colour red channel is 10 times the state index, so a grabbed pixel tells which state a
  // ball is drawn in. Cells: number 3 at (10,10) and 17 at (43,10), both in group 0, and 5 at
  // (10,50) in group 4.
  void SetUp() override {
    frame.resize(200, 100);
    TCellLook look;
    for (int s = 0; s < kCellStates; ++s) {
      look.fillColors[static_cast<size_t>(s)] = QColor(10 * s, 0, 0);
      look.frameColors[static_cast<size_t>(s)] = Qt::gray;
      look.textColors[static_cast<size_t>(s)] = Qt::black;
    }
    frame.AddCell(3, 10, 10, 0, 0, look);
    frame.AddCell(17, 43, 10, 0, 1, look);
    frame.AddCell(5, 10, 50, 4, 0, look);
    // Records the selected flag as it is at the press, before the click handler changes it. "down
    // 0 1" therefore means the ball was already picked.
    frame.OnCellDown = [this](TFramedltNumInput& f, int index) {
      events.append(QStringLiteral("down %1 %2").arg(index).arg(f.IsSelected(index) ? 1 : 0));
    };
    // Logs the column, the group and the whole selected text of that group after the click, so one
    // entry shows the state the click produced.
    frame.OnCellClick = [this](TFramedltNumInput& f, int column, int group) {
      events.append(QStringLiteral("click %1 %2 %3")
                        .arg(column)
                        .arg(group)
                        .arg(QString::fromStdString(f.GetSelectedText(group))));
    };
    frame.OnAfterMouseDown = [this](QWidget*) { events.append(QStringLiteral("after")); };
    frame.show();
    // Hover, cursor and grab checks need a shown, exposed window. ASSERT in SetUp skips the test
    // body if it never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  }

  TFramedltNumInput frame;
  // Event log in arrival order: down, click, then after, for each press that lands on a ball.
  QStringList events;
};

TEST_F(BallPictureTest, EveryPressRaisesItsEventsAndOneClick) {
  QSignalSpy clicks(frame.Image(), &TNumPicture::clicked);
  QTest::mouseClick(frame.Image(), Qt::LeftButton, {}, QPoint(25, 25));
  EXPECT_EQ(events, Texts({"down 0 0", "click 0 0 03", "after"}));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(frame.GetSelectedText(0), "03");
  QTest::mouseClick(frame.Image(), Qt::LeftButton, {}, QPoint(50, 15));
  EXPECT_EQ(frame.GetSelectedText(0), "03,17");
  EXPECT_EQ(clicks.count(), 2);

  // The right button picks like the left one while banker mode is off...
  QTest::mouseClick(frame.Image(), Qt::RightButton, {}, QPoint(25, 60));
  // Ball 5 belongs to group 4, so its pick appears only in that group's text, not in group 0's
  // "03,17".
  EXPECT_EQ(frame.GetSelectedText(4), "05");
  EXPECT_EQ(clicks.count(), 3) << "right clicks are heard like left ones";
  // ... and toggles bankers once it is on.
  frame.SetDanMode(true);
  // With banker mode on, a right click moves the selected ball 5 out of the selected text and into
  // the banker text.
  QTest::mouseClick(frame.Image(), Qt::RightButton, {}, QPoint(25, 60));
  EXPECT_EQ(frame.GetSelectedText(4), "");
  EXPECT_EQ(frame.GetBankerText(4), "05");
  // A left click on a banker turns it back into a plain pick rather than clearing it.
  QTest::mouseClick(frame.Image(), Qt::LeftButton, {}, QPoint(25, 60));
  EXPECT_EQ(frame.GetBankerText(4), "");
  EXPECT_EQ(frame.GetSelectedText(4), "05");

  // Between the balls (right and bottom edges are outside) nothing changes.
  events.clear();
  // Taking the cells as 30 pixels square, ball 3 spans 10 to 39, so x 40 and y 40 lie on its right
  // and bottom edges.
  QTest::mouseClick(frame.Image(), Qt::LeftButton, {}, QPoint(40, 15));
  QTest::mouseClick(frame.Image(), Qt::LeftButton, {}, QPoint(25, 40));
  // Only the after-mouse-down handler fires when no ball is hit. The down and click handlers never
  // see these presses.
  EXPECT_EQ(events, Texts({"after", "after"}));
  EXPECT_EQ(frame.GetSelectedText(0), "03,17");
  // Another button changes nothing and is not heard as a click.
  const int heard = clicks.count();
  events.clear();
  // The down and click handlers still run for the middle button, as the expected log shows. The
  // selection and the clicked signal are left alone.
  QTest::mouseClick(frame.Image(), Qt::MiddleButton, {}, QPoint(25, 25));
  EXPECT_EQ(frame.GetSelectedText(0), "03,17");
  EXPECT_EQ(clicks.count(), heard);
  EXPECT_EQ(events, Texts({"down 0 1", "click 0 0 03,17", "after"}));
}

TEST_F(BallPictureTest, TheHotBallFollowsTheMouse) {
  Move(frame.Image(), QPoint(25, 25));
  // The hot index follows the ball under the pointer and switches the cursor to a pointing hand.
  EXPECT_EQ(frame.HotIndex(), 0);
  EXPECT_EQ(frame.Image()->cursor().shape(), Qt::PointingHandCursor);
  Move(frame.Image(), QPoint(50, 25));
  EXPECT_EQ(frame.HotIndex(), 1);
  Move(frame.Image(), QPoint(150, 90));
  EXPECT_EQ(frame.HotIndex(), -1);
  EXPECT_EQ(frame.Image()->cursor().shape(), Qt::ArrowCursor);
  Move(frame.Image(), QPoint(50, 25));
  // A Leave event clears the hot ball even though the last move ended over ball 17.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(frame.Image(), &leave);
  EXPECT_EQ(frame.HotIndex(), -1);
}

TEST_F(BallPictureTest, PickedBankerAndPlainBallsAreDrawnInTheirColours) {
  // Banker mode is switched on before the clicks, so the right click on 17 makes a banker instead
  // of a plain pick.
  frame.SetDanMode(true);
  QTest::mouseClick(frame.Image(), Qt::LeftButton, {}, QPoint(25, 25));   // selected
  QTest::mouseClick(frame.Image(), Qt::RightButton, {}, QPoint(50, 25));  // banker
  // Moves the pointer off every ball so no ball is hot when the picture is grabbed.
  Move(frame.Image(), QPoint(150, 90));
  const QImage picture = frame.Image()->grab().toImage();
  // A pixel inside each ball, clear of its number.
  EXPECT_EQ(picture.pixelColor(13, 13), QColor(20, 0, 0));  // selected
  EXPECT_EQ(picture.pixelColor(46, 13), QColor(30, 0, 0));  // banker
  EXPECT_EQ(picture.pixelColor(13, 53), QColor(0, 0, 0));   // normal
  EXPECT_EQ(picture.pixelColor(11, 11), QColor(Qt::gray));  // border
  // Pixel (5,5) lies outside every ball, so it shows the picture's own background.
  EXPECT_EQ(picture.pixelColor(5, 5), QColor(245, 249, 250));
}

class PickPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel.resize(352, 385);
    panel.InitFrame();
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // The ball picture is fetched only after InitFrame has built the panel.
    balls = panel.NumInput();
  }

  // Declared before the panel, so it exists for the panel's whole life (members are built in
  // declaration order). It records the message boxes the panel raises, read through texts() and
  // shown().
  ScriptedMessages messages;
  TFQ_FramedltDrop panel;
  TFramedltNumInput* balls = nullptr;
};

// Tab 0 is play 1 with 47 balls: four front rows from FrontGroup holding 1 to 35, plus twelve back
// balls. Random and basket buttons are hidden on this tab.
TEST_F(PickPanelTest, LayoutsOfTheThreeTabs) {
  EXPECT_EQ(panel.PlayType(), 1);
  EXPECT_EQ(balls->Picks().Count(), 47);
  EXPECT_EQ(balls->CellRect(0), QRect(15, 36, 30, 30));
  EXPECT_FALSE(Child<HtmlLabel>(panel, "lb_LH")->isVisible());
  EXPECT_EQ(Child<HtmlLabel>(panel, "lb_2")->y(), 198);
  for (const char* hidden : {"bt_Rdm1", "bt_rdm5", "bt_ddRdm1", "bt_ddRdm5", "bt_Add"})
    EXPECT_FALSE(Child<QPushButton>(panel, hidden)->isVisible()) << hidden;

  // Tab 2 is play 135, banker and drag play. The lb_LH label appears only here.
  panel.Tabs()->setCurrentIndex(2);
  EXPECT_EQ(panel.PlayType(), 135);
  EXPECT_TRUE(Child<HtmlLabel>(panel, "lb_LH")->isVisible());
  EXPECT_EQ(Child<HtmlLabel>(panel, "lb_LH")->y(), 330);

  // Tab 1, play 100, has only 12 balls in groups 0 and 1. The Front and Back helpers do not fit
  // it, so the tests call Click directly.
  panel.Tabs()->setCurrentIndex(1);
  EXPECT_EQ(panel.PlayType(), 100);
  EXPECT_EQ(balls->Picks().Count(), 12);
  EXPECT_FALSE(Child<HtmlLabel>(panel, "lb_1")->isVisible());
  EXPECT_FALSE(Child<QPushButton>(panel, "bt_ClearRed")->isVisible());
  EXPECT_EQ(Child<HtmlLabel>(panel, "lb_2")->y(), 9);
  EXPECT_EQ(Child<QPushButton>(panel, "bt_ClearBlue")->y(), 6);
  EXPECT_EQ(Child<QPushButton>(panel, "bt_Add")->y(), 150);
  EXPECT_FALSE(Child<HtmlLabel>(panel, "lb_LH")->isVisible());

  // Leaves only tab 2 visible and makes it current, so the play follows it.
  panel.ShowOnlyTab(2);
  EXPECT_EQ(panel.PlayType(), 135);
  EXPECT_FALSE(panel.Tabs()->isTabVisible(0));
  EXPECT_FALSE(panel.Tabs()->isTabVisible(1));
  EXPECT_TRUE(panel.Tabs()->isTabVisible(2));
}

TEST_F(PickPanelTest, ClicksMakeTheCodeTextOfThePlay) {
  // Five front and two back numbers are exactly one bet.
  Front(balls, {1, 5, 12, 20, 33});
  Back(balls, {3, 9});
  EXPECT_EQ(panel.GetCodeText(), "01,05,12,20,33|03,09");
  EXPECT_EQ(panel.GetBetCount(panel.GetCodeText()), 1);

  panel.Tabs()->setCurrentIndex(2);
  EXPECT_EQ(panel.GetCodeText(), "[D:][T:]|[D:][T:]") << "a play change drops every pick";
  // In banker play a right click picks bankers, listed in [D:]; left clicks pick drags, listed in
  // [T:].
  Front(balls, {3, 17}, Qt::RightButton);
  Front(balls, {1, 8, 22, 30, 34});
  Back(balls, {2, 5, 11});
  EXPECT_EQ(panel.GetCodeText(), "[D:03,17][T:01,08,22,30,34]|[D:][T:02,05,11]");
  // The back "清除" of banker/drag play clears bankers and drags; the front one both too.
  Back(balls, {7}, Qt::RightButton);
  Child<QPushButton>(panel, "bt_ClearBlue")->click();
  EXPECT_EQ(panel.GetCodeText(), "[D:03,17][T:01,08,22,30,34]|[D:][T:]");
  Child<QPushButton>(panel, "bt_ClearRed")->click();
  EXPECT_EQ(panel.GetCodeText(), "[D:][T:]|[D:][T:]");

  panel.Tabs()->setCurrentIndex(1);
  Click(balls, 0, 2);
  Click(balls, 1, 7);
  Click(balls, 1, 11);
  EXPECT_EQ(panel.GetCodeText(), "02,07,11");
  // Three numbers spread over two groups count as three bets. The figures test prices this as 6.00
  // yuan.
  EXPECT_EQ(panel.GetBetCount("02,07,11"), 3);
}

TEST_F(PickPanelTest, BasketButtonsAndTheirErrors) {
  auto* add = Child<QPushButton>(panel, "bt_Add");
  // With nothing picked, Add raises an error box and leaves the basket empty.
  add->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请先选择至少一注投注号码!")});
  EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
  EXPECT_TRUE(BaseCodes().Codes().empty());

  Front(balls, {1, 2, 3, 4, 5, 6});
  Back(balls, {1, 2});
  add->click();
  ASSERT_EQ(BaseCodes().Codes().size(), 1U);
  EXPECT_EQ(BaseCodes().Codes()[0].Code, "01,02,03,04,05,06|01,02");
  // C(6,5) = 6 front choices times C(2,2) = 1 back choice gives 6 bets.
  EXPECT_EQ(BaseCodes().Codes()[0].BetCount, 6);
  EXPECT_EQ(BaseCodes().Codes()[0].Caption, "基本玩法(复式)");
  EXPECT_EQ(panel.GetCodeText(), "") << "an added pick is cleared";

  // Seeding again with the same value lets RandomPicks reproduce the five codes the button drew.
  // They sit after the earlier add, from index 1.
  SeedRandomPicks(11);
  Child<QPushButton>(panel, "bt_rdm5")->click();
  SeedRandomPicks(11);
  const TBasketAdd expected = RandomPicks(1, 5, "基本玩法(复式)");
  ASSERT_EQ(BaseCodes().Codes().size(), 6U);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(BaseCodes().Codes()[i + 1].Code, expected.codes[i].Code);

  messages.clear();
  // The button is hidden on tab 0, but click() still runs its handler. With no banker picked, the
  // handler refuses.
  Child<QPushButton>(panel, "bt_ddRdm1")->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("定胆随机：请您至少选择－个号码为胆!")});

  panel.Tabs()->setCurrentIndex(1);
  EXPECT_TRUE(BaseCodes().Codes().empty()) << "a play change empties the basket";
  // Ball 5 of group 0 is picked, so the one random code drawn must contain "05".
  Click(balls, 0, 5);
  Child<QPushButton>(panel, "bt_ddRdm1")->click();
  ASSERT_EQ(BaseCodes().Codes().size(), 1U);
  EXPECT_NE(BaseCodes().Codes()[0].Code.find("05"), std::string::npos);
  EXPECT_EQ(BaseCodes().Codes()[0].Caption, " 附加玩法(复式)");
}

// The compound window without a service: the issue is given, nothing is sent.
class FiguresTest : public ::testing::Test {
 protected:
  // Gives the window an issue, a closing time and a two-issue list directly, so no request is
  // needed. The tab argument selects the play.
  void Open(int tab) {
    TExpectInfo expect;
    expect.lotid = 28;
    expect.exp = "2024001";
    expect.CloseTime.f = "2024-01-01 20:00";
    w.InitFQ(expect, {"2024001", "2024002"}, tab);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    balls = w.Frame()->NumInput();
  }
  QString Text(const char* label) { return Child<HtmlLabel>(w, label)->plainText(); }
  QString Markup(const char* label) { return Child<HtmlLabel>(w, label)->text(); }
  QLineEdit* Edit(const char* name) { return Child<QLineEdit>(w, name); }

  // Members are built in declaration order, so the program folder and the message recorder exist
  // before the window and outlive it.
  test::ProgramFolder folder;
  ScriptedMessages messages;
  TfDLTFSFQ w;
  TFramedltNumInput* balls = nullptr;
};

TEST_F(FiguresTest, MoneyFollowsClicksMultipleAndAdditionalBet) {
  Open(0);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("基本玩法复式"));
  EXPECT_EQ(Child<HtmlLabel>(w, "HTMLStaticText_Expect")->text(),
            QStringLiteral("期 <FONT color=\"#800000\">截止时间</FONT>2024-01-01 20:00"));
  EXPECT_EQ(Text("HTMLStaticText_Money"), QStringLiteral("0.00 元"));
  // C(6,5) = 6 times C(3,2) = 3 gives 18 bets. At 2 yuan a bet and 2 times the bet, that is 72.00
  // yuan.
  Front(balls, {1, 2, 3, 4, 5, 6});
  Back(balls, {1, 2, 3});
  Edit("Edit_BeiShu")->setText(QStringLiteral("2"));
  EXPECT_EQ(w.CodeText(), "01,02,03,04,05,06|01,02,03");
  EXPECT_EQ(Text("HTMLStaticText_Money"), QStringLiteral("72.00 元"));
  EXPECT_EQ(Text("HTMLStaticText_Zhu"), QStringLiteral("18 注 X 2倍"));
  // The additional bet switches the play to 98 and prices each bet at 3 yuan: 18 × 2 × 3 = 108.00.
  Child<QCheckBox>(w, "Box_Add")->click();
  EXPECT_EQ(w.PlayId(), 98);
  EXPECT_EQ(Text("HTMLStaticText_Money"), QStringLiteral("108.00 元"));
  Child<QCheckBox>(w, "Box_Add")->click();
  EXPECT_EQ(w.PlayId(), 1);
  Edit("Edit_BeiShu")->clear();
  EXPECT_EQ(Text("HTMLStaticText_Zhu"), QStringLiteral("18 注 X 1倍")) << "empty is 1";
  Edit("Edit_BeiShu")->setText(QStringLiteral("2"));

  // 72 yuan in 10 shares is 7.20 a share. 3 self-bought shares cost 21.60 and 2 guarantee shares
  // cost 14.40.
  Edit("Edit_Set")->setText(QStringLiteral("10"));
  Edit("Edit_SelfBuy")->setText(QStringLiteral("3"));
  Edit("Edit_Baodi")->setText(QStringLiteral("2"));
  EXPECT_EQ(Markup("HTMLStaticText_Set"),
            QStringLiteral("份　每份 <FONT color=\"#E00000\">7.20</FONT> 元"));
  EXPECT_EQ(Markup("HTMLStaticText_SelfBuy"),
            QStringLiteral("份　共<FONT color=\"#E00000\">21.60</FONT> 元"));
  EXPECT_EQ(Markup("HTMLStaticText_Baodi"),
            QStringLiteral("份　共 <FONT color=\"#E00000\">14.40</FONT> 元"));
  Edit("Edit_Set")->clear();
  EXPECT_EQ(Markup("HTMLStaticText_Set"),
            QStringLiteral("份　每份 <FONT color=\"#E00000\">0.00</FONT> 元"));
  // 72 yuan in 7 shares: 10.29 a share, as the service charges it.
  Edit("Edit_Set")->setText(QStringLiteral("7"));
  // 72 / 7 = 10.2857, shown as 10.29.
  EXPECT_EQ(Markup("HTMLStaticText_Set"),
            QStringLiteral("份　每份 <FONT color=\"#E00000\">10.29</FONT> 元"));
  // Self-buying works from the rounded share: 3 × 10.29 = 30.87, not 72 × 3 / 7 = 30.86.
  EXPECT_EQ(Markup("HTMLStaticText_SelfBuy"),
            QStringLiteral("份　共<FONT color=\"#E00000\">30.87</FONT> 元"));

  // The guarantee edit is hidden until its check box is ticked.
  EXPECT_FALSE(Child<QLineEdit>(w, "Edit_Baodi")->isVisible());
  Child<QCheckBox>(w, "Check_Baodi")->click();
  EXPECT_TRUE(Child<QLineEdit>(w, "Edit_Baodi")->isVisible());
  // "清除" brings the figures along at once.
  Child<QPushButton>(w, "bt_ClearBlue")->click();
  // The back clear empties only the back part, so no bet remains and the money drops to 0.00.
  EXPECT_EQ(w.CodeText(), "01,02,03,04,05,06|");
  EXPECT_EQ(Text("HTMLStaticText_Money"), QStringLiteral("0.00 元"));
  // The picture reads as its code text in the window's snapshot.
  QString pictureText;
  // Finds the snapshot entry of the widget named "Image" and reads its text.
  for (const auto& entry : SnapshotWindow(&w).value(QStringLiteral("widgets")).toArray())
    if (entry.toObject().value(QStringLiteral("name")).toString() == QStringLiteral("Image"))
      pictureText = entry.toObject().value(QStringLiteral("text")).toString();
  EXPECT_EQ(pictureText, QStringLiteral("01,02,03,04,05,06|"));
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(FiguresTest, AClickOverTheLimitGoesBackAsItWas) {
  Open(0);
  Front(balls, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
  Back(balls, {1, 2});
  // C(18,5) = 8568 bets times C(2,2) = 1 gives 8568 bets, or 17136 yuan, which is still under
  // 20000.
  ASSERT_EQ(w.BetCount(), 8568);
  const std::string code = w.CodeText();
  const QString money = Text("HTMLStaticText_Money");
  Front(balls, {19});  // C(19, 5) = 11628 bets
  // 11628 bets would cost 23256 yuan, so the click is refused with an error box.
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("您选择的投注金额不能超过20000元。")});
  EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
  EXPECT_EQ(w.CodeText(), code);
  EXPECT_EQ(w.Frame()->GetCodeText(), code) << "the balls match the code text";
  EXPECT_EQ(Text("HTMLStaticText_Money"), money);
  EXPECT_EQ(w.BetCount(), 8568);
}

TEST_F(FiguresTest, TakingABankerAwayOverTheLimitKeepsTheBanker) {
  Open(2);
  EXPECT_EQ(w.PlayId(), 135);
  Front(balls, {1, 2}, Qt::RightButton);
  Front(balls, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
  Back(balls, {1, 2, 3});
  // Front: 2 bankers leave 3 of 22 drags, C(22,3) = 1540. Back: C(3,2) = 3. That is 4620 bets, or
  // 9240 yuan.
  ASSERT_EQ(w.BetCount(), 1540 * 3);
  const std::string code = w.CodeText();
  Front(balls, {2}, Qt::RightButton);  // one banker less: C(22, 4) x 3 = 21945 bets
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("您选择的投注金额不能超过20000元。")});
  // The refused right click leaves 2 as a banker, so the balls, the code text and the bet count
  // stay as they were.
  EXPECT_EQ(w.Frame()->GetCodeText(), code);
  EXPECT_EQ(w.BetCount(), 4620);
  EXPECT_EQ(w.CodeText(), code);
}

TEST_F(FiguresTest, BankerRulesAreToldOnceWhenPicked) {
  Open(2);
  Front(balls, {1, 2, 3, 4}, Qt::RightButton);
  Front(balls, {6, 7});
  Back(balls, {1, 2});
  EXPECT_TRUE(messages.shown().empty());
  // Four bankers need one of the two drags, C(2,1) = 2, and the back takes both of its numbers, so
  // there are 2 bets.
  EXPECT_EQ(w.BetCount(), 2);
  Front(balls, {5}, Qt::RightButton);
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("前区胆不能超过四个")});
  // Unlike the money limit, the fifth banker stays picked. The play simply counts no bets.
  EXPECT_EQ(w.BetCount(), 0);
  Edit("Edit_Set")->setText(QStringLiteral("1"));
  // Recalculating the figures after an edit does not raise the banker message again.
  EXPECT_EQ(messages.shown().size(), 1U) << "typing elsewhere does not repeat it";
  Front(balls, {5}, Qt::RightButton);  // off again
  EXPECT_EQ(w.BetCount(), 2);
  Back(balls, {3, 4}, Qt::RightButton);
  // Two back bankers break the back rule, so the message is raised and the money falls to 0.00.
  EXPECT_EQ(messages.texts().last(), QStringLiteral("后区胆不能超过一个"));
  EXPECT_EQ(Text("HTMLStaticText_Money"), QStringLiteral("0.00 元"));
}

TEST_F(FiguresTest, TheExtraPlayHasNoAdditionalBet) {
  Open(1);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("附加玩法复式"));
  // The additional-bet box is hidden for play 100.
  EXPECT_FALSE(Child<QCheckBox>(w, "Box_Add")->isVisible());
  EXPECT_EQ(w.PlayId(), 100);
  Click(balls, 0, 2);
  Click(balls, 1, 7);
  Click(balls, 1, 11);
  // 3 bets at 2 yuan give 6.00.
  EXPECT_EQ(Text("HTMLStaticText_Money"), QStringLiteral("6.00 元"));
  // The issue box starts on the first issue given to InitFQ.
  EXPECT_EQ(Child<QComboBox>(w, "Comb_Expect")->currentText(), QStringLiteral("2024001"));
}

}  // namespace
}  // namespace zer
