// The windows of the filter's result and the recharge window against a real
// zer-sandbox: what the user sees, what is refused before anything is sent,
// and what the service holds afterwards.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "core/account/Session.h"
#include "core/common/Settings.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/common/velGzip.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/AddMoney.h"
#include "gui/lotto/FQ_Filter.h"
#include "gui/lotto/UpFile_Filter.h"
#include "gui/plugin/ClientCode.h"
#include "gui/plugin/zer_avadidMain.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/Desktop.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/RadioGroup.h"
#include "support/SandboxWindowTest.h"

namespace zer {
namespace {

using test::Child;
using test::PaddingLines;
using test::SingleBets;

const QString kLotName = QStringLiteral("大乐透");
// Two compound codes: 6 + 6 bets.
const std::string kCompound = "01,02,03,04,05,06|01,02$03,07,12,18,25,31|04,09";
// Bet count passed to InitFilter alongside kCompound; at 2 yuan a bet it is the 24 yuan the money
// edit shows and the 2400 fen the service stores.
constexpr int kCompoundBets = 12;

// Each test starts from a logged-in demo user; the helpers read the sandbox database directly so a
// test can compare what the window did with what the service holds.
class FilterSandboxTest : public test::SandboxWindowTest {
 protected:
  using SandboxWindowTest::SandboxWindowTest;

  // LogIn runs only when the base set-up had no fatal failure, so nothing tries to log in to a
  // sandbox that did not come up.
  void SetUp() override {
    SandboxWindowTest::SetUp();
    if (HasFatalFailure()) return;
    LogIn();
  }

  // The demo user's whole balance in fen, the um and dm columns summed; std::stoll throws if the
  // query returns no number.
  long long DemoFen() const {
    return std::stoll(Db("SELECT um + dm FROM users WHERE name = 'demo'"));
  }
  // Total of all projects of every user, used to prove that refused or dropped input created none.
  int ProjectCount() const { return std::stoi(Db("SELECT COUNT(*) FROM projects")); }

  // A project of demo created straight through the protocol, bets to come.
  int LaterProject(int pid, int money) {
    // Returns the new project's id; callers check it is above 0 before relying on it.
    return CreateProject(LaterUploadProject(pid, money, 10, "稍后上传"));
  }
};

// Ten single bets at 2 yuan each give the 20 in the money edit; the issue "1999001" is not in the
// list, so both issue boxes fall back to the active issue.
TEST_F(FilterSandboxTest, MoneyEditOfSingleBetsKeepsEvenAmounts) {
  TfFQ_Filter w;
  w.InitFilter(28, 3, 10, kLotName, QStringLiteral("1999001"), SingleBets(10));
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  auto* money = Child<QLineEdit>(w, "ed_money");
  auto* title = Child<QLineEdit>(w, "Ed_Title");
  EXPECT_TRUE(money->isEnabled());
  EXPECT_EQ(money->text(), QStringLiteral("20"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("大乐透发起方案"));
  // An issue the list lacks gives way to the current one.
  EXPECT_EQ(Child<QComboBox>(w, "cb_Exp")->currentText().toStdString(),
            Db("SELECT exp FROM issues WHERE active = 1"));
  EXPECT_EQ(Child<QComboBox>(w, "cb_hmExp")->currentText(),
            Child<QComboBox>(w, "cb_Exp")->currentText());

  // The amount is checked when focus leaves the money edit, so the title takes focus afterwards;
  // 25 is odd, and the bet count already reads 12 (25 / 2, truncated) before the check refuses it
  // and sends focus back.
  money->setFocus(Qt::OtherFocusReason);
  money->setText(QStringLiteral("25"));
  EXPECT_EQ(w.Result().BetCount, 12);
  title->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_EQ(messages.shown()[0].kind, MessageKind::Plain);
  EXPECT_EQ(messages.shown()[0].text, QStringLiteral("投注金额不正确！"));
  EXPECT_TRUE(money->hasFocus()) << "the focus goes back to the money";

  // 30 is even, so leaving the edit passes silently and the count becomes 15 (30 / 2), which the
  // red figure in st_num repeats.
  messages.clear();
  money->setText(QStringLiteral("30"));
  title->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(w.Result().BetCount, 15);
  EXPECT_EQ(Child<HtmlLabel>(w, "st_num")->text(),
            QStringLiteral("方案注数：<FONT color=\"#FF0000\">15</FONT> 注"));
  // An empty amount counts as zero bets.
  money->setText(QString());
  EXPECT_EQ(w.Result().BetCount, 0);
}

// InitFilter takes lottery, play, bet count, lottery name, issue and codes; play 3 is used for
// single bets and play 1 for compound codes here.
TEST_F(FilterSandboxTest, CompoundResultsDoWithoutThePlayPanelAndSit44PixelsHigher) {
  TfFQ_Filter single, compound;
  single.InitFilter(28, 3, 2, kLotName, QString(), SingleBets(2));
  compound.InitFilter(28, 1, kCompoundBets, kLotName, QString(), kCompound);
  // The compound window is 44 pixels shorter (484 − 440), the same 44 by which the widgets listed
  // next move up.
  EXPECT_EQ(single.size(), QSize(567, 484));
  EXPECT_EQ(compound.size(), QSize(567, 440));
  for (const char* name :
       {"lb_baodi", "Ck_Baodi", "ed_Baodi", "st_Baodi", "lb_selfbuy", "Ed_SelfBuy", "st_SelfBuy",
        "st_User", "bt_AddMoney", "bt_FQ", "bt_Cancel"}) {
    EXPECT_EQ(Child<QWidget>(compound, name)->pos(),
              Child<QWidget>(single, name)->pos() - QPoint(0, 44))
        << name;
  }
  // These widgets sit above the hidden play panel, so they keep the position they have in the
  // single-bet window.
  for (const char* name : {"Ed_Title", "Ed_Set", "cb_hmExp", "bt_daigou"})
    EXPECT_EQ(Child<QWidget>(compound, name)->pos(), Child<QWidget>(single, name)->pos()) << name;
  // For a compound result the amount is fixed by the codes, 12 bets × 2 = 24, so the edit is
  // disabled.
  EXPECT_FALSE(Child<QLineEdit>(compound, "ed_money")->isEnabled());
  EXPECT_EQ(Child<QLineEdit>(compound, "ed_money")->text(), QStringLiteral("24"));
  EXPECT_EQ(Child<HtmlLabel>(compound, "st_Play")->text(),
            QStringLiteral("玩法：<FONT color=\"#FF0000\">复式</FONT>"));
  EXPECT_EQ(Child<HtmlLabel>(single, "st_Play")->text(),
            QStringLiteral("玩法：<FONT color=\"#FF0000\">单式</FONT>"));
  single.show();
  compound.show();
  // Both tabs are visited, 1 and then 0, so the layout is checked after a switch in each
  // direction; the hidden panel's right edge at or below x = 0 keeps it out of view.
  for (int tab : {1, 0}) {
    Child<QTabWidget>(single, "pg_Search")->setCurrentIndex(tab);
    Child<QTabWidget>(compound, "pg_Search")->setCurrentIndex(tab);
    auto* hidden = Child<QWidget>(compound, "pn_play");
    auto* shown = Child<QWidget>(single, "pn_play");
    EXPECT_TRUE(hidden->isHidden());
    EXPECT_LT(hidden->x() + hidden->width(), 1);
    EXPECT_FALSE(shown->isHidden());
    EXPECT_EQ(shown->x(), 0);
  }
  // The memo shows one code a line.
  EXPECT_EQ(Child<QPlainTextEdit>(compound, "mm_Code")->toPlainText(),
            QStringLiteral("01,02,03,04,05,06|01,02\n03,07,12,18,25,31|04,09"));
}

// The daigou button buys the whole result alone, so the stored project is not joint (ishm 0) and
// has one share, one bought, 2400 fen.
TEST_F(FilterSandboxTest, BuyingACompoundResultSendsItsCodesAndMovesTheMoneyShown) {
  const long long before = DemoFen();
  const double shownBefore = UserInfo.Money;
  TfFQ_Filter w;
  w.InitFilter(28, 1, kCompoundBets, kLotName, QString(), kCompound);
  Child<QPushButton>(w, "bt_daigou")->click();
  ASSERT_EQ(messages.texts(),
            QStringList{QStringLiteral("购买成功。\r您代购12注大乐透,总金额为￥24元。")});
  EXPECT_EQ(w.result(), int(QDialog::Accepted));
  const int id = w.ProjectId();
  ASSERT_GT(id, 0);
  EXPECT_EQ(
      Project(id, "ishm || '/' || an || '/' || hn || '/' || am || '/' || isds || '/' || isys"),
      "0/1/1/2400/0/0");
  // Sent one code a line: the service holds the codes byte for byte, "$" turned into LF CR.
  std::string expected = kCompound;
  // Only the first '$' is replaced, and kCompound holds exactly one, between its two codes.
  expected.replace(expected.find('$'), 1, "\n\r");
  EXPECT_EQ(Project(id, "code"), expected);
  EXPECT_EQ(DemoFen(), before - 2400);
  EXPECT_DOUBLE_EQ(UserInfo.Money, shownBefore - 24);
  // The shown balance and the service must agree to the fen; for example 76.00 yuan rounds to
  // 7600.
  EXPECT_EQ(AvailableFen(), static_cast<long long>(UserInfo.Money * 100 + 0.5));
}

// The issue chosen on either tab is the issue of both tabs and of the project made.
TEST_F(FilterSandboxTest, AnIssueChosenOnOneTabIsTheIssueOfBothAndOfTheProject) {
  // One case chooses the issue on the buy tab and buys; the other chooses it on the joint tab and
  // starts a joint project, so each box and each path is covered.
  const struct {
    const char* chosenBox;
    const char* otherBox;
    const char* button;
  } cases[] = {{"cb_hmExp", "cb_Exp", "bt_daigou"}, {"cb_Exp", "cb_hmExp", "bt_FQ"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosenBox);
    messages.clear();
    TfFQ_Filter w;
    w.InitFilter(28, 1, kCompoundBets, kLotName, QString(), kCompound);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* chosen = Child<QComboBox>(w, c.chosenBox);
    auto* other = Child<QComboBox>(w, c.otherBox);
    // An issue still on sale other than the current one, chosen as a user does.
    const QString wanted = QString::fromStdString(
        Db("SELECT exp FROM issues WHERE lotid = 28 AND closed = 0 AND active = 0 "
           "ORDER BY et LIMIT 1"));
    const int index = chosen->findText(wanted);
    ASSERT_GT(index, 0) << wanted.toStdString();
    // The tab holding the chosen box is brought forward so that the key presses reach a visible,
    // focused box.
    Child<QTabWidget>(w, "pg_Search")->setCurrentWidget(chosen->parentWidget());
    // The box is moved one step per key press, as a user would move it, so its user-driven change
    // reaches the other box before the check.
    chosen->setFocus(Qt::OtherFocusReason);
    while (chosen->currentIndex() < index) QTest::keyClick(chosen, Qt::Key_Down);
    while (chosen->currentIndex() > index) QTest::keyClick(chosen, Qt::Key_Up);
    EXPECT_EQ(other->currentText(), wanted);

    // Share fields are filled so the bt_FQ case passes its checks: 24 yuan in 12 shares of 2, 2
    // guaranteed and 3 bought.
    Child<QLineEdit>(w, "Ed_Title")->setText(QStringLiteral("换期"));
    Child<QLineEdit>(w, "Ed_Set")->setText(QStringLiteral("12"));
    Child<QLineEdit>(w, "ed_Baodi")->setText(QStringLiteral("2"));
    Child<QLineEdit>(w, "Ed_SelfBuy")->setText(QStringLiteral("3"));
    Child<QPushButton>(w, c.button)->click();
    // Exactly one message either way; when no project was made, that message's text explains why.
    ASSERT_EQ(messages.shown().size(), 1U);
    const int id = w.ProjectId();
    ASSERT_GT(id, 0) << messages.shown()[0].text.toStdString();
    EXPECT_EQ(Project(id, "exp"), wanted.toStdString());
  }
}

// A joint purchase of 24 yuan in 12 shares: 3 bought and 2 guaranteed, with the labels showing
// 2.00 a share, 4.00 guaranteed and 6.00 bought.
TEST_F(FilterSandboxTest, AJointPurchaseOfACompoundResultKeepsTheDollars) {
  const long long available = AvailableFen();
  TfFQ_Filter w;
  w.InitFilter(28, 1, kCompoundBets, kLotName, QString(), kCompound);
  Child<QLineEdit>(w, "Ed_Title")->setText(QStringLiteral("过滤合买"));
  Child<QPlainTextEdit>(w, "mm_Describe")->setPlainText(QStringLiteral("两注"));
  Child<QLineEdit>(w, "Ed_Set")->setText(QStringLiteral("12"));
  Child<QLineEdit>(w, "ed_Baodi")->setText(QStringLiteral("2"));
  Child<QLineEdit>(w, "Ed_SelfBuy")->setText(QStringLiteral("3"));
  EXPECT_EQ(Child<HtmlLabel>(w, "st_Set")->text(),
            QStringLiteral("份　每份 <FONT color=\"#E00000\">2.00</FONT> 元"));
  EXPECT_EQ(Child<HtmlLabel>(w, "st_Baodi")->text(),
            QStringLiteral("份　共 <FONT color=\"#E00000\">4.00</FONT> 元"));
  EXPECT_EQ(Child<HtmlLabel>(w, "st_SelfBuy")->text(),
            QStringLiteral("份　共<FONT color=\"#E00000\">6.00</FONT> 元"));
  Child<QPushButton>(w, "bt_FQ")->click();
  ASSERT_EQ(messages.texts(),
            QStringList{QStringLiteral("发起成功。\r您本次发起方案总金额为￥24.00元，分为12份，每份"
                                       "￥2.00元，您认购了3份，共￥6.00元。")});
  const int id = w.ProjectId();
  ASSERT_GT(id, 0);
  // Unlike the daigou path, which turned '$' into a line break, the joint project keeps the codes
  // exactly as given.
  EXPECT_EQ(Project(id, "code"), kCompound);
  // Joint (1), 12 shares, 3 bought, 2400 fen, guarantee on with 2 shares, then the title and
  // description typed above.
  EXPECT_EQ(Project(id,
                    "ishm || '/' || an || '/' || hn || '/' || am || '/' || isbd || '/' || "
                    "bd_shares || '/' || tl || '/' || ct"),
            "1/12/3/2400/1/2/过滤合买/两注");
  // Bought and guaranteed shares are frozen: 6 + 4 yuan.
  EXPECT_EQ(AvailableFen(), available - 1000);
}

// Each case breaks one rule: an empty title; 21 shares on 20 yuan, under 1 yuan a share; no shares
// bought; no guaranteed shares; 6 + 5 = 11 shares over 10.
TEST_F(FilterSandboxTest, InputRefusalsSendNothingAndFocusTheirEdit) {
  TfFQ_Filter w;
  w.InitFilter(28, 3, 10, kLotName, QString(), SingleBets(10));
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const struct {
    const char *title, *shares, *baodi, *self, *message, *focus;
  } cases[] = {
      {"", "10", "1", "1", "标题不能为空", "Ed_Title"},
      {"t", "21", "1", "1", "每份金额至少大于1元", "Ed_Set"},
      {"t", "10", "1", "0", "自购份数至少为1", "Ed_SelfBuy"},
      {"t", "10", "0", "1", "保底份数至少为1", "ed_Baodi"},
      {"t", "10", "6", "5", "保底份数与自购份数之和不能大于总份数", "Ed_SelfBuy"},
  };
  // Counted once before the loop: no refused case may add a project.
  const int projects = ProjectCount();
  for (const auto& c : cases) {
    messages.clear();
    Child<QLineEdit>(w, "Ed_Title")->setText(QString::fromUtf8(c.title));
    Child<QLineEdit>(w, "Ed_Set")->setText(QString::fromUtf8(c.shares));
    Child<QLineEdit>(w, "ed_Baodi")->setText(QString::fromUtf8(c.baodi));
    Child<QLineEdit>(w, "Ed_SelfBuy")->setText(QString::fromUtf8(c.self));
    // Focus is put on the button first, so the focus check below shows that the window itself
    // moved focus to the offending edit.
    Child<QWidget>(w, "bt_FQ")->setFocus();
    Child<QPushButton>(w, "bt_FQ")->click();
    ASSERT_EQ(messages.shown().size(), 1U) << c.message;
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Plain);
    EXPECT_EQ(messages.shown()[0].text.toStdString(), c.message);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focus) << c.message;
  }
  // The window stays open (result 0) after every refusal.
  EXPECT_EQ(ProjectCount(), projects);
  EXPECT_EQ(w.result(), 0);
}

// Single bets of 1024 characters go as they are; 1025 go packed, for buying
// and for uploading alike.
TEST_F(FilterSandboxTest, SingleResultsArePackedFrom1025CharactersForBuyingAndUploading) {
  // 46 whole bets (1010 characters, 92 yuan) brought to the exact length by
  // blank lines after the first bet: the service takes only whole bets.
  const std::string bets = SingleBets(46);
  // The padding goes after the first bet's CR LF, so every bet stays whole and only blank lines
  // are added.
  const size_t firstBreak = bets.find("\r\n");
  for (const size_t length : {size_t{1024}, size_t{1025}}) {
    ASSERT_LT(bets.size(), length);
    std::string codes = bets;
    codes.insert(firstBreak, PaddingLines(length - bets.size()));
    ASSERT_EQ(codes.size(), length);
    // isys is the stored flag for packed codes: "1" only for the 1025-character text.
    const std::string isys = length > 1024 ? "1" : "0";
    // Reads the stored codes and unpacks them when they were packed, so both lengths compare with
    // the text that was meant to be sent.
    const auto sent = [&](int id) {
      const std::string code = Project(id, "code");
      if (isys == "0") return code;
      std::string text, error;
      EXPECT_TRUE(TGZip::UnpackPayload(code, text, error)) << error;
      return text;
    };

    // The buy path: one purchase of all 46 bets.
    TfFQ_Filter buy;
    buy.InitFilter(28, 3, 46, kLotName, QString(), codes);
    Child<QPushButton>(buy, "bt_daigou")->click();
    ASSERT_GT(buy.ProjectId(), 0) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Project(buy.ProjectId(), "isys"), isys);
    EXPECT_EQ(sent(buy.ProjectId()), codes);

    // A project of the same money started with "稍后上传", then the upload.
    TfFQ_Filter later;
    // A joint project of 10 shares with no guarantee and 1 share bought; rg_IsUp at index 1 defers
    // the codes, so it is stored with isup 0 and empty code.
    later.InitFilter(28, 3, 46, kLotName, QString(), codes);
    Child<QLineEdit>(later, "Ed_Title")->setText(QStringLiteral("稍后上传"));
    Child<QLineEdit>(later, "Ed_Set")->setText(QStringLiteral("10"));
    Child<QCheckBox>(later, "Ck_Baodi")->setChecked(false);
    Child<QLineEdit>(later, "Ed_SelfBuy")->setText(QStringLiteral("1"));
    Child<TRadioGroup>(later, "rg_IsUp")->SetItemIndex(1);
    Child<TRadioGroup>(later, "rg_IsOpen")->SetItemIndex(1);
    Child<QPushButton>(later, "bt_FQ")->click();
    const int id = later.ProjectId();
    ASSERT_GT(id, 0) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Project(id, "isup || '/' || code || '/' || isshow || '/' || isds"), "0//1/1");

    // On the second pass the first pass's project is already uploaded, so the window must pick the
    // one just made.
    TfUpFile_Filter up;
    up.InitFilter(28, 3, 46, kLotName, QString(), codes);
    ASSERT_EQ(up.ProjectId(), id);
    // Index 1 of rg_IsShow gives the isshow 1 checked afterwards.
    Child<TRadioGroup>(up, "rg_IsShow")->SetItemIndex(1);
    messages.clear();
    Child<QPushButton>(up, "bt_Upload")->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("上传成功。")});
    EXPECT_EQ(up.result(), int(QDialog::Accepted));
    EXPECT_EQ(Project(id, "isup || '/' || isys || '/' || isshow"), "1/" + isys + "/1");
    EXPECT_EQ(sent(id), codes);
  }
}

TEST_F(FilterSandboxTest, UploadOffersOwnWaitingProjectsOfThePlayAndChecksTheMoney) {
  // Candidates for a 40-yuan upload: 40 and 42 on play 3, 40 on play 99, and a 40 that is
  // cancelled next.
  const int forty = LaterProject(3, 40);
  const int fortyTwo = LaterProject(3, 42);
  const int otherPlay = LaterProject(99, 40);
  const int cancelled = LaterProject(3, 40);
  {
    // The direct protocol call is made inside an AllowUiRequests scope, as every direct call in
    // these tests is.
    AllowUiRequests setUp;
    TecProtocol client;
    std::string reply;
    ASSERT_TRUE(client.CancelProject(28, 3, reply, cancelled)) << client.LastError;
  }
  ASSERT_TRUE(forty > 0 && fortyTwo > 0 && otherPlay > 0);

  TfUpFile_Filter w;
  // 20 single bets at 2 yuan each give 40 yuan, the figure st_num shows.
  const std::string codes = SingleBets(20);  // 40 yuan
  w.InitFilter(28, 3, 20, kLotName, QString(), codes);
  std::vector<int> ids;
  for (const TProjectInfo& p : w.Candidates()) ids.push_back(p.id);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{forty, fortyTwo})) << "neither other users' projects, nor "
                                                         "other plays, nor cancelled ones";
  auto* box = Child<QComboBox>(w, "cb_Pro");
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(Child<HtmlLabel>(w, "st_num")->text(),
            QStringLiteral("方案注数： <FONT color=\"#FF0000\">20</FONT> 注，金额： "
                           "<FONT color=\"#FF0000\">40</FONT> 元"));

  // The order of Candidates is not fixed, so the index of the 42-yuan project is found first.
  const int fortyTwoIndex = w.Candidates()[0].id == fortyTwo ? 0 : 1;
  box->setCurrentIndex(fortyTwoIndex);
  // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user's choice
  // would.
  emit box->activated(fortyTwoIndex);
  EXPECT_EQ(w.ProjectId(), fortyTwo);
  EXPECT_EQ(Child<HtmlLabel>(w, "st_Money")->text(),
            QStringLiteral("您的方案金额为：<FONT color=\"#FF0000\">42.00</FONT> 元"));
  // 42 yuan against 40 of codes: an error message and nothing uploaded.
  Child<QPushButton>(w, "bt_Upload")->click();
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_EQ(messages.shown()[0].kind, MessageKind::Error);
  EXPECT_EQ(messages.shown()[0].text, QStringLiteral("上传方案的金额不相符！"));
  EXPECT_EQ(Project(fortyTwo, "isup"), "0");

  box->setCurrentIndex(1 - fortyTwoIndex);
  emit box->activated(1 - fortyTwoIndex);
  messages.clear();
  Child<QPushButton>(w, "bt_Upload")->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("上传成功。")});
  // 40 characters stay unpacked (isys 0), and rg_IsShow was left alone, so isshow is 0.
  EXPECT_EQ(Project(forty, "isup || '/' || isys || '/' || isshow"), "1/0/0");
  EXPECT_EQ(Project(forty, "code"), codes);
}

// Whole-database fingerprint before and after; the loop tries 20 bets and zero bets, and neither
// may write anything.
TEST_F(FilterSandboxTest, WithoutACandidateNothingIsUploadedEvenForNothing) {
  const std::string before = test::Fingerprint(sandbox.DbPath());
  for (const int bets : {20, 0}) {
    messages.clear();
    TfUpFile_Filter w;
    w.InitFilter(28, 3, bets, kLotName, QString(), SingleBets(2));
    EXPECT_EQ(Child<QComboBox>(w, "cb_Pro")->count(), 0);
    EXPECT_EQ(w.ProjectId(), -1);
    EXPECT_EQ(Child<HtmlLabel>(w, "st_Money")->text(), QStringLiteral("您的方案金额为："));
    Child<QPushButton>(w, "bt_Upload")->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("上传方案的金额不相符！")}) << bets;
    EXPECT_EQ(w.result(), 0);
  }
  EXPECT_EQ(test::Fingerprint(sandbox.DbPath()), before);
}

// Addresses are captured instead of opened; the previous opener is put back at the end.
TEST_F(FilterSandboxTest, RechargeShowsTheInstructionsAndOpensASignedPaymentPage) {
  QStringList opened;
  const UrlOpener previous = SetUrlOpener([&](const QString& address) {
    opened.append(address);
    return true;
  });
  TfAddMoney w;
  w.LoadInstructions();
  EXPECT_EQ(Child<QLabel>(w, "lb_User")->text(), QStringLiteral("demo"));
  EXPECT_EQ(Child<QLabel>(w, "lb_Money")->text(),
            QString::number(UserInfo.Money, 'f', 2) + QStringLiteral(" 元"));
  {
    AllowUiRequests check;
    TecProtocol client;
    std::string reply, url, bank, cash, post;
    // The bank, cash and post texts are fetched straight from the service to compare with the
    // three memos.
    ASSERT_TRUE(client.GetWebUrl(9, 0, reply, std::string(), std::string(), 0, 0));
    client.ReadWebUrlReply(reply, url);
    ASSERT_TRUE(client.GetBankList(url, bank, cash, post)) << client.LastError;
    const auto shown = [&](const char* memo) {
      return Child<QPlainTextEdit>(w, memo)->toPlainText().toStdString();
    };
    // The memos hold no CR characters, so the service's text loses its CRs before the comparison.
    const auto lines = [](std::string text) {
      std::erase(text, '\r');
      return text;
    };
    EXPECT_EQ(shown("mm_zhuanzhang"), lines(bank));
    EXPECT_EQ(shown("mm_feikuan"), lines(post));
    EXPECT_EQ(shown("mm_xianjin"), lines(cash));
    EXPECT_NE(bank.find("\r\n\r\n"), std::string::npos) << "the parts of a text stand apart";
  }

  auto* money = Child<QLineEdit>(w, "ed_Money");
  auto* info = Child<HtmlLabel>(w, "lb_MoneyInfo");
  EXPECT_EQ(money->text(), QStringLiteral("0"));
  EXPECT_EQ(info->text(), QStringLiteral("<FONT color=\"#800000\">提示金额: 零元整</FONT>"));
  // 100005 in capital numerals, with the zero between 十万 and 伍 spoken once.
  money->setText(QStringLiteral("100005"));
  EXPECT_EQ(info->text(),
            QStringLiteral("<FONT color=\"#800000\">提示金额: 壹拾万零伍元整</FONT>"));

  // 4 is under the 5-yuan minimum: a message and no page opened.
  money->setText(QStringLiteral("4"));
  Child<QPushButton>(w, "bt_Add")->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("充值金额不能小于5元")});
  EXPECT_TRUE(opened.isEmpty());

  money->setText(QStringLiteral("5"));
  messages.clear();
  Child<QPushButton>(w, "bt_Add")->click();
  EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
  ASSERT_EQ(opened.size(), 1);
  // The expected query is built from the payment page, the user, the site salt and a 5-yuan
  // deposit; the opened address must end with it.
  const std::string query =
      MemberPageQuery(kPaymentPage, UserInfo, CurrentSettings()->webSalt, {{"deposit", "5", true}});
  EXPECT_TRUE(opened[0].endsWith(QStringLiteral("?") + QString::fromStdString(query)));
  // The service takes the signature: its page names the amount.
  AllowUiRequests check;
  TecProtocol client;
  std::string page;
  ASSERT_TRUE(client.HttpGet(opened[0].toStdString(), page)) << client.LastError;
  EXPECT_NE(page.find("充值金额"), std::string::npos) << page;
  EXPECT_NE(page.find("5 元"), std::string::npos) << page;
  SetUrlOpener(previous);
}

// The host's way in: slots 11 and 15 behind the login gate.
TEST_F(FilterSandboxTest, SlotsOpenTheirWindowsOnlyForALoggedInUser) {
  // Plug-in entry points are called through the interface's function table, as a host would call
  // them.
  auto* plug = new Tfzer_avadidMain;
  IPlugBase_filter* iface = plug->Interface();
  iface->lpVtbl->InitPlug(iface, nullptr, 28);
  // A default TUserInfo is a logged-out user, so both slots must ask for a login first.
  UserInfo = TUserInfo{};
  QStringList opened;
  // Records each dialog shown modally; the login is cancelled, and the filter window buys through
  // its own button and returns its result.
  ScopedModalHandler modal([&](QDialog& d) {
    opened.append(d.objectName());
    if (d.objectName() == QStringLiteral("fecLogin")) return int(QDialog::Rejected);
    if (d.objectName() == QStringLiteral("fFQ_Filter")) {
      d.findChild<QPushButton*>(QStringLiteral("bt_daigou"))->click();
      return d.result();
    }
    return int(QDialog::Rejected);
  });
  const std::u16string name = u"大乐透", issue, codes = u"01,02,03,04,05|01,02";
  // The names are handed over as UTF-16 data with their lengths; both are freed after the last
  // call.
  PlugStr n = PlugStrAlloc(reinterpret_cast<const PlugChar*>(name.data()), name.size());
  PlugStr c = PlugStrAlloc(reinterpret_cast<const PlugChar*>(codes.data()), codes.size());
  // Logged out: the cancelled login makes the slot return 0 and open nothing more.
  EXPECT_EQ(iface->lpVtbl->ShowFilterFQ(iface, 28, 3, 1, n, nullptr, c), 0);
  iface->lpVtbl->ShowAccountIn(iface);
  EXPECT_EQ(opened, (QStringList{QStringLiteral("fecLogin"), QStringLiteral("fecLogin")}));

  LogIn();
  opened.clear();
  const long long before = DemoFen();
  // Logged in, the filter window opens and buys one bet, 200 fen, then the recharge window opens
  // and is cancelled.
  EXPECT_EQ(iface->lpVtbl->ShowFilterFQ(iface, 28, 3, 1, n, nullptr, c), 1);
  iface->lpVtbl->ShowAccountIn(iface);
  EXPECT_EQ(opened, (QStringList{QStringLiteral("fFQ_Filter"), QStringLiteral("fAddMoney")}));
  EXPECT_EQ(DemoFen(), before - 200);
  PlugStrFree(n);
  PlugStrFree(c);
  iface->lpVtbl->FreePlug(iface);
}

// A slow service: the purchase runs while the window keeps painting, and a
// second press meanwhile sends nothing.
class SlowFilterSandboxTest : public FilterSandboxTest {
 protected:
  // The demo seed with the slow fault makes the purchase's request slow.
  SlowFilterSandboxTest() : FilterSandboxTest({"--seed", "demo", "--fault", "slow:400"}) {}
};

// Counts the paint events of one window's widgets.
class PaintCounter : public QObject {
 public:
  // Paint events go to the child widgets, so the filter is installed on the whole application and
  // sorted by window.
  explicit PaintCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_)
      ++paints;
    // Counts only; every event goes on to its widget.
    return false;
  }

 private:
  QWidget* window_;
};

TEST_F(SlowFilterSandboxTest, ThePurchaseRunsAsideAndOnce) {
  TfFQ_Filter w;
  w.InitFilter(28, 3, 2, kLotName, QString(), SingleBets(2));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // Tab 1 is shown so a visible widget can be repainted while the request runs.
  Child<QTabWidget>(w, "pg_Search")->setCurrentIndex(1);
  auto* buy = Child<QPushButton>(w, "bt_daigou");
  // Counting starts only in the first timer, after the purchase has begun.
  std::optional<PaintCounter> counter;
  bool busyMeanwhile = false;
  int paintsMeanwhile = 0;
  const int projects = ProjectCount();
  // The input lock is checked, counting starts and a repaint is asked for; the reject tests that
  // the window cannot be closed while the request runs.
  QTimer::singleShot(100, &w, [&] {
    busyMeanwhile = IsInputLocked(&w);
    counter.emplace(&w);
    buy->update();
    w.reject();  // closing is refused while the request runs
  });
  // The paints counted by now are the ones made while the purchase runs; the extra click and
  // double-click must not buy again.
  QTimer::singleShot(300, &w, [&] {
    paintsMeanwhile = counter ? counter->paints : 0;
    QTest::mouseClick(buy, Qt::LeftButton);  // a second press, dropped rather than queued
    QTest::mouseDClick(buy, Qt::LeftButton);
  });
  // Both timers fire while this click is still running, since their results are checked straight
  // after it.
  buy->click();
  QTest::qWait(200);  // a click held back until now would start a second purchase here
  EXPECT_TRUE(busyMeanwhile);
  EXPECT_GT(paintsMeanwhile, 0) << "the window repaints during the request";
  EXPECT_EQ(messages.texts(),
            QStringList{QStringLiteral("购买成功。\r您代购2注大乐透,总金额为￥4元。")});
  // Exactly one project more despite the three extra presses.
  EXPECT_EQ(ProjectCount(), projects + 1);
  EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

}  // namespace
}  // namespace zer
