// The initiation windows against a real zer-sandbox, opened the way the hall
// opens them: what the user clicks and confirms is what the service holds,
// and demo's money moves by exactly the amount confirmed; refusals send
// nothing and keep what the user entered.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "core/account/Session.h"
#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/common/velGzip.h"
#include "core/protocol/ecProtocol.h"
#include "gui/lotto/DLTFSFQ.h"
#include "gui/lotto/DSFQ.h"
#include "gui/lotto/FQ_FrmdltDrop.h"
#include "gui/lotto/FrmdltNumInput.h"
#include "gui/lotto/UpFile.h"
#include "gui/plugin/ClientCode.h"
#include "gui/plugin/WindowOpeners.h"
#include "gui/plugin/uFrmShowURL.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/FileChooser.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Openers.h"
#include "gui/widgets/RadioGroup.h"
#include "gui/widgets/WebView.h"
#include "support/SandboxWindowTest.h"

namespace zer {
namespace {

using test::Child;
using test::PaddingLines;
using test::SingleBets;

// Drives the lottery initiation windows against a sandboxed service and checks that what the user
// enters is what the service stores. Each test installs a ScopedModalHandler that fills in the
// dialog, answers queued message boxes and clicks OK, then opens the window with OpenWindow. The
// test then compares project columns read back with Project, the balance from AvailableFen and the
// messages recorded. Fingerprint is compared before and after wherever a refusal must leave the
// service unchanged. Two derived fixtures start the sandbox with a fault option to cover a service
// that only accepts the project and one that is slow.
void Type(QWidget& w, const char* name, const QString& text) {
  // A missing control is skipped silently, so a wrong object name only shows up when a later
  // expectation fails.
  if (auto* e = Child<QLineEdit>(w, name)) e->setText(text);
}

// The file window's money, title, shares and self-bought shares.
void FillFileProject(QWidget& w, const char* money, const char* title, const char* shares,
                     const char* selfBuy) {
  Type(w, "Edit_Money", QString::fromUtf8(money));
  Type(w, "Edit_Title", QString::fromUtf8(title));
  Type(w, "Edit_Set", QString::fromUtf8(shares));
  Type(w, "Edit_SelfBuy", QString::fromUtf8(selfBuy));
}

// Returns an empty string when the label is absent, so the comparisons fail without dereferencing
// a null pointer.
QString Shown(QWidget& w, const char* label) {
  auto* l = Child<HtmlLabel>(w, label);
  return l ? l->plainText() : QString();
}

// The balls a case clicks; extra play: "front" are its numbers.
struct Picks {
  // Numbers listed in front and back are clicked with the left button; those listed as bankers are
  // clicked with the right.
  std::vector<int> front, frontBankers, back, backBankers;
};

void Click(TFramedltNumInput* balls, int group, int number, Qt::MouseButton button) {
  // The x coordinate must be non-negative before clicking; because ASSERT sits in a void helper, a
  // failure returns only from Click and the caller goes on with the next number.
  const QPoint at = balls->CellCentre(group, number);
  ASSERT_GE(at.x(), 0) << number;
  QTest::mouseClick(balls->Image(), button, Qt::NoModifier, at);
}

void Pick(TfDLTFSFQ& w, const Picks& p) {
  TFramedltNumInput* balls = w.Frame()->NumInput();
  // In play type 100 the numbers 1 to 6 sit in group 0 and higher numbers in group 1; for picks
  // {2, 7, 11}, 2 goes to group 0 and 7 and 11 go to group 1.
  if (w.Frame()->PlayType() == 100) {
    for (int n : p.front) Click(balls, n <= 6 ? 0 : 1, n, Qt::LeftButton);
    return;
  }
  // Front numbers are split into groups of ten by (n-1)/10: 1–10 give 0, 22 and 30 give 2, 34
  // gives 3. Back numbers go to group 4 if 6 or lower and to group 5 otherwise, so 11 goes to 5.
  const auto front = [](int n) { return (n - 1) / 10; };
  const auto back = [](int n) { return n <= 6 ? 4 : 5; };
  for (int n : p.front) Click(balls, front(n), n, Qt::LeftButton);
  for (int n : p.frontBankers) Click(balls, front(n), n, Qt::RightButton);
  for (int n : p.back) Click(balls, back(n), n, Qt::LeftButton);
  for (int n : p.backBankers) Click(balls, back(n), n, Qt::RightButton);
}

// The fen of the amount the question names as bought ("共￥21.60元,请确认。").
long long ConfirmedFen(const QString& question) {
  // The pattern is anchored at the end, so only the closing "bought" amount is matched and not the
  // total named earlier in the question. For "共￥21.60元,请确认。" it returns 21*100+60 = 2160.
  static const QRegularExpression bought(QStringLiteral("共￥(\\d+)\\.(\\d\\d)元,请确认。$"));
  const QRegularExpressionMatch m = bought.match(question);
  EXPECT_TRUE(m.hasMatch()) << question.toStdString();
  // With no match both captures are null, so the result is 0 after the failed expectation already
  // recorded above.
  return m.captured(1).toLongLong() * 100 + m.captured(2).toLongLong();
}

// Adds a temporary directory for chosen files and resets the file chooser after each test.
class InitiationSandboxTest : public test::DemoWindowTest {
 protected:
  using DemoWindowTest::DemoWindowTest;

  void TearDown() override {
    // The chooser is cleared before the base teardown so a lambda holding a path from this test
    // cannot answer a browse in the next one.
    SetFileChooser({});
    DemoWindowTest::TearDown();
  }

  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    // Binary mode keeps "\r\n" and every other byte exactly as given, which the byte-for-byte
    // comparisons depend on.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The browse buttons get this file.
  void Choose(const std::string& path) {
    // The same path is returned whatever parent or filter the browse passes.
    SetFileChooser([path](QWidget*, const QString&) { return QString::fromStdString(path); });
  }
  // The codes as the service holds them, unpacked.
  std::string SentCodes(int id) const {
    const std::string code = Project(id, "code");
    // When isys is "0" the code column holds the text as sent; otherwise it holds a gzip payload
    // that is unpacked here.
    if (Project(id, "isys") == "0") return code;
    std::string text, error;
    EXPECT_TRUE(TGZip::UnpackPayload(code, text, error)) << error;
    return text;
  }

  // Files written here live as long as the fixture, so a chooser set during a test always points
  // at an existing file unless a test names one on purpose.
  QTemporaryDir dir;
};

// One compound-window case: what to click and type, and what the window and the service must then
// show. pid is the project's stored play id, bets the bet count, money the total in yuan and
// perShare the per-share text.
struct PlayCase {
  const char* name;
  int play;  // as the hall opens the window: 1, 100 or 135
  bool additional;
  Picks picks;
  int multiple, shares, selfBuy;
  const char* code;
  int pid, bets;
  long long money;
  const char* perShare;
};

TEST_F(InitiationSandboxTest, EachPlaysProjectHoldsTheCodeAndMoneyShown) {
  // Worked totals: basic has 6 front numbers taking 5 (6 ways) times 3 back numbers taking 2 (3
  // ways), so 18 bets; ×2 multiple ×2 yuan = 72, or 7.20 over 10 shares. With the additional bet
  // it is 18×2×3 = 108, or 12.00 over 9 shares. The first banker case has 2 bankers plus 3 of 5
  // drags (10 ways) times 3 back ways, so 30 bets and 60 yuan. The second has 4 front ways × 1
  // back way × 3 × 3 yuan = 36.
  const PlayCase cases[] = {
      {"basic",
       1,
       false,
       {{1, 2, 3, 4, 5, 6}, {}, {1, 2, 3}, {}},
       2,
       10,
       3,
       "01,02,03,04,05,06|01,02,03",
       1,
       18,
       72,
       "7.20"},
      {"basic with the additional bet",
       1,
       true,
       {{1, 2, 3, 4, 5, 6}, {}, {1, 2, 3}, {}},
       2,
       9,
       2,
       "01,02,03,04,05,06|01,02,03",
       98,
       18,
       108,
       "12.00"},
      {"extra play", 100, false, {{2, 7, 11}, {}, {}, {}}, 1, 4, 1, "02,07,11", 100, 3, 6, "1.50"},
      {"banker/drag",
       135,
       false,
       {{1, 8, 22, 30, 34}, {3, 17}, {2, 5, 11}, {}},
       1,
       8,
       2,
       "[D:03,17][T:01,08,22,30,34]|[D:][T:02,05,11]",
       135,
       30,
       60,
       "7.50"},
      {"banker/drag with the additional bet",
       135,
       true,
       {{3, 4, 5, 6}, {1, 2}, {1, 2}, {}},
       3,
       8,
       8,
       "[D:01,02][T:03,04,05,06]|[D:][T:01,02]",
       143,
       4,
       36,
       "4.50"},
  };
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case so the count of exactly two messages checks only this case.
    messages.clear();
    const long long before = AvailableFen();
    std::string shownCode;
    ScopedModalHandler modal([&](QDialog& d) {
      auto* w = qobject_cast<TfDLTFSFQ*>(&d);
      // Any other dialog is rejected so it cannot block the modal loop.
      if (!w) return int(QDialog::Rejected);
      w->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
      EXPECT_EQ(Child<QComboBox>(*w, "Comb_Expect")->currentText().toStdString(), ActiveIssue());
      Pick(*w, c.picks);
      if (c.additional) Child<QCheckBox>(*w, "Box_Add")->click();
      Type(*w, "Edit_BeiShu", QString::number(c.multiple));
      Type(*w, "Edit_Title", QString::fromUtf8(c.name));
      Child<QPlainTextEdit>(*w, "Memo_Describe")->setPlainText(QStringLiteral("点球发起"));
      Type(*w, "Edit_Set", QString::number(c.shares));
      Type(*w, "Edit_SelfBuy", QString::number(c.selfBuy));
      // Captured before OK so it can be compared with the code the service stores.
      shownCode = w->CodeText();
      EXPECT_EQ(Shown(*w, "HTMLStaticText_Money"), QStringLiteral("%1.00 元").arg(c.money));
      EXPECT_EQ(Shown(*w, "HTMLStaticText_Zhu"),
                QStringLiteral("%1 注 X %2倍").arg(c.bets).arg(c.multiple));
      EXPECT_TRUE(Shown(*w, "HTMLStaticText_Set").contains(QString::fromUtf8(c.perShare)));
      // The confirmation question must be answered yes for the window to send the project.
      messages.queueAnswer(true);
      Child<QPushButton>(*w, "But_OK")->click();
      return d.result();
    });
    const int id = OpenWindow(window::kCompoundInitiation, nullptr, {28, c.play, 0, "", ""});
    // A non-positive id means no project was made; the recorded messages are printed to show why.
    ASSERT_GT(id, 0) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(shownCode, c.code);
    // Columns are joined with '/' into one string. am is stored in fen, so 72 yuan is expected as
    // 7200, and isds and ishm are expected as 0 and 1 in every case.
    EXPECT_EQ(Project(id,
                      "pid || '/' || code || '/' || am || '/' || bs || '/' || an || '/' || "
                      "hn || '/' || isds || '/' || ishm || '/' || exp || '/' || tl || '/' || ct"),
              std::to_string(c.pid) + "/" + c.code + "/" + std::to_string(c.money * 100) + "/" +
                  std::to_string(c.multiple) + "/" + std::to_string(c.shares) + "/" +
                  std::to_string(c.selfBuy) + "/0/1/" + ActiveIssue() + "/" + c.name + "/点球发起");
    ASSERT_EQ(messages.shown().size(), 2U);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Question);
    EXPECT_EQ(messages.shown()[1].kind, MessageKind::Info);
    EXPECT_TRUE(messages.shown()[1].text.startsWith(QStringLiteral("发起成功。\r")));
    // The balance must fall by exactly the amount the question named, e.g. 3 shares × 7.20 = 2160
    // fen in the basic case.
    const long long confirmed = ConfirmedFen(messages.shown()[0].text);
    EXPECT_EQ(AvailableFen(), before - confirmed);
    // The client's floating balance in yuan is turned into fen with +0.5 so that rounding error
    // cannot drop a fen before truncation.
    EXPECT_EQ(static_cast<long long>(UserInfo.Money * 100 + 0.5), AvailableFen());
  }
}

TEST_F(InitiationSandboxTest, TheGuaranteeFreezesWhatIsShown) {
  const long long before = AvailableFen();
  // 6 bets, 12 yuan in 5 shares: one guaranteed, two bought.
  ScopedModalHandler modal([&](QDialog& d) {
    auto& w = static_cast<TfDLTFSFQ&>(d);
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    Pick(w, {{1, 2, 3, 4, 5}, {}, {1, 2, 3, 4}, {}});
    Type(w, "Edit_Title", QStringLiteral("保底"));
    Type(w, "Edit_Set", QStringLiteral("5"));
    Child<QCheckBox>(w, "Check_Baodi")->click();
    Type(w, "Edit_Baodi", QStringLiteral("1"));
    Type(w, "Edit_SelfBuy", QStringLiteral("2"));
    EXPECT_EQ(Shown(w, "HTMLStaticText_Set"), QStringLiteral("份 每份 2.40 元"));
    EXPECT_EQ(Shown(w, "HTMLStaticText_Baodi"), QStringLiteral("份 共 2.40 元"));
    messages.queueAnswer(true);
    Child<QPushButton>(w, "But_OK")->click();
    return d.result();
  });
  const int id = OpenWindow(window::kCompoundInitiation, nullptr, {28, 1, 0, "", ""});
  ASSERT_GT(id, 0) << messages.texts().join(u'|').toStdString();
  EXPECT_EQ(Project(id, "isbd || '/' || bd_shares || '/' || bd_frozen || '/' || am || '/' || an"),
            "1/1/240/1200/5");
  // Two bought shares (480 fen) plus one guaranteed share frozen (240 fen) leave the balance.
  EXPECT_EQ(AvailableFen(), before - 480 - 240);
}

TEST_F(InitiationSandboxTest, TheWindowsEventsReportTheProjectAndTheBalance) {
  // Built directly rather than through OpenWindow, so the issue list has to be fetched and passed
  // to InitFQ by hand.
  TfDLTFSFQ w;
  int created = 0, balanceEvents = 0;
  w.OnProjectCreated = [&](QWidget* sender, int id) {
    EXPECT_EQ(sender, &w);
    created = id;
  };
  w.OnBalanceChanged = [&](TecProtocol&) { ++balanceEvents; };
  TExpectInfo expect;
  std::vector<std::string> issues;
  {
    // Service requests are allowed only inside this scope, which closes before the window is used.
    AllowUiRequests setUp;
    TecProtocol client;
    std::string reply;
    ASSERT_TRUE(client.GetIssueList(28, 0, reply));
    ASSERT_TRUE(client.ReadIssueListReply(1, reply, expect, issues));
  }
  w.InitFQ(expect, issues, 0);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // 5 front and 2 back numbers make exactly one bet.
  Pick(w, {{1, 2, 3, 4, 5}, {}, {1, 2}, {}});
  Type(w, "Edit_Title", QStringLiteral("单注"));
  Type(w, "Edit_Set", QStringLiteral("1"));
  Type(w, "Edit_SelfBuy", QStringLiteral("1"));
  messages.queueAnswer(true);
  Child<QPushButton>(w, "But_OK")->click();
  EXPECT_GT(created, 0);
  // The id given to the created callback must be the one the window keeps, and OK must fire the
  // balance callback once.
  EXPECT_EQ(created, w.ProjectId());
  EXPECT_EQ(balanceEvents, 1);
  EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

// The window is made active so that the focus checks below see its widgets.
TEST_F(InitiationSandboxTest, ARefusedInitiationSendsNothingAndKeepsThePicks) {
  const std::string before = Fingerprint();
  ScopedModalHandler modal([&](QDialog& d) {
    auto& w = static_cast<TfDLTFSFQ&>(d);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    Pick(w, {{1, 2, 3, 4, 5, 6}, {}, {1, 2, 3}, {}});
    const std::string code = w.CodeText();
    Type(w, "Edit_Set", QStringLiteral("10"));
    Type(w, "Edit_SelfBuy", QStringLiteral("1"));
    auto* ok = Child<QPushButton>(w, "But_OK");

    // Refused by the window: the message, the focus, nothing sent.
    ok->setFocus();
    // With no title the window refuses before asking anything, shows a plain message and moves
    // focus to the title box.
    ok->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("标题不能为空")});
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Plain);
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(w, "Edit_Title"));

    // Not confirmed.
    Type(w, "Edit_Title", QStringLiteral("不发"));
    messages.clear();
    // Answering no to the question sends nothing, so only that one question is recorded.
    messages.queueAnswer(false);
    ok->click();
    EXPECT_EQ(messages.shown().size(), 1U);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Question);

    // Refused by the service: its text, the window stays with every input.
    Type(w, "Edit_BeiShu", QStringLiteral("100"));
    messages.clear();
    messages.queueAnswer(true);
    ok->click();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("投注倍数不正确！"));
    EXPECT_EQ(w.result(), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.CodeText(), code);
    EXPECT_EQ(w.Frame()->GetCodeText(), code);
    EXPECT_EQ(Child<QLineEdit>(w, "Edit_Title")->text(), QStringLiteral("不发"));
    EXPECT_EQ(Shown(w, "HTMLStaticText_Money"), QStringLiteral("3600.00 元"));
    EXPECT_TRUE(ok->isEnabled());
    w.reject();
    return w.result();
  });
  // The window closes through reject, so OpenWindow reports 0 and the service fingerprint is
  // unchanged.
  EXPECT_EQ(OpenWindow(window::kCompoundInitiation, nullptr, {28, 1, 0, "", ""}), 0);
  EXPECT_EQ(Fingerprint(), before);
}

// The single-bet window as command 21 opens it, bets sent with the project.
struct FileCase {
  // The total length of the file text and the isys value the service is expected to store for it.
  size_t length;  // characters of bets
  const char* isys;
};

TEST_F(InitiationSandboxTest, AFileProjectHoldsTheFileByteForByte) {
  // 46 whole bets (1010 characters, 138 yuan with the additional bet) brought
  // to the exact length by blank lines after the first bet.
  const std::string bets = SingleBets(46);
  // Padding goes at the first line break so that every bet stays whole and only blank lines are
  // added.
  const size_t firstBreak = bets.find("\r\n");
  // 1024 characters are expected to be stored as plain text and 1025 characters packed, so both
  // sides of that boundary are covered.
  for (const FileCase c : {FileCase{1024, "0"}, FileCase{1025, "1"}}) {
    SCOPED_TRACE(c.length);
    ASSERT_LT(bets.size(), c.length);
    std::string text = bets;
    text.insert(firstBreak, PaddingLines(c.length - bets.size()));
    ASSERT_EQ(text.size(), c.length);
    Choose(WriteFile("bets.txt", text));
    messages.clear();
    const long long before = AvailableFen();
    ScopedModalHandler modal([&](QDialog& d) {
      auto* w = qobject_cast<TfDSFQ*>(&d);
      if (!w) return int(QDialog::Rejected);
      EXPECT_EQ(w->windowTitle(), QStringLiteral("大乐透基本玩法单式发起"));
      // 138 yuan in 10 shares is 13.80 each; buying 3 costs 41.40, which the question below must
      // name.
      FillFileProject(*w, "138", "单式文件", "10", "3");
      EXPECT_TRUE(Child<QCheckBox>(*w, "Box_Add")->isVisibleTo(w));
      Child<QCheckBox>(*w, "Box_Add")->click();
      Child<TRadioGroup>(*w, "RadioGroup_IsAvoW")->SetItemIndex(1);
      // The browse button takes its path from the chooser set by Choose above.
      Child<QPushButton>(*w, "But_Brower")->click();
      messages.queueAnswer(true);
      Child<QPushButton>(*w, "But_OK")->click();
      return d.result();
    });
    const int id = OpenWindow(window::kFileInitiation, nullptr, {28, 3, 0, "", ""});
    ASSERT_GT(id, 0) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Project(id,
                      "pid || '/' || am || '/' || an || '/' || hn || '/' || bs || '/' || "
                      "isup || '/' || isds || '/' || isshow || '/' || isys"),
              std::string("99/13800/10/3/1/1/1/1/") + c.isys);
    // The unpacked stored code must equal the written file, padding lines included.
    EXPECT_EQ(SentCodes(id), text);
    ASSERT_EQ(messages.shown().size(), 2U);
    EXPECT_EQ(
        messages.shown()[0].text,
        QStringLiteral("本次发起方案总金额为￥138.00元，分为10份，每份￥13.80元，您认购了3份，"
                       "共￥41.40元,请确认。"));
    EXPECT_EQ(AvailableFen(), before - ConfirmedFen(messages.shown()[0].text));
  }
}

TEST_F(InitiationSandboxTest, AProjectStartedForLaterGetsItsFileThroughTheUploadWindow) {
  int laterId = 0;
  {
    ScopedModalHandler modal([&](QDialog& d) {
      auto& w = static_cast<TfDSFQ&>(d);
      EXPECT_EQ(w.windowTitle(), QStringLiteral("大乐透附加玩法单式发起"));
      // Play 101 offers no additional bet, so its box is expected to stay hidden.
      EXPECT_FALSE(Child<QCheckBox>(w, "Box_Add")->isVisibleTo(&w)) << "play 101 has none";
      // The three bets uploaded below: 6 yuan.
      FillFileProject(w, "6", "稍后上传", "4", "1");
      // Choosing to upload later hides the file box, and the project is stored with isup 0 and an
      // empty code.
      Child<TRadioGroup>(w, "RadioGroup_IsUp")->SetItemIndex(1);
      EXPECT_FALSE(Child<QLineEdit>(w, "Edit_UpFile")->isVisibleTo(&w));
      messages.queueAnswer(true);
      Child<QPushButton>(w, "But_OK")->click();
      return d.result();
    });
    laterId = OpenWindow(window::kFileInitiation, nullptr, {28, 101, 0, "", ""});
  }
  ASSERT_GT(laterId, 0) << messages.texts().join(u'|').toStdString();
  EXPECT_EQ(Project(laterId, "pid || '/' || isup || '/' || code || '/' || isys"), "101/0//0");

  const std::string text = "02,07\r\n03,11\r\n05,06";
  const std::string good = WriteFile("extra.txt", text);
  const std::string empty = WriteFile("empty.txt", "");
  QString sampleAddress;
  messages.clear();
  ScopedModalHandler modal([&](QDialog& d) {
    // The sample link opens a URL window as a modal dialog; its address is recorded and the dialog
    // rejected so the upload window carries on.
    if (d.objectName() == QStringLiteral("FrmShowURL")) {
      sampleAddress = static_cast<TFrmShowURL&>(d).IIE()->lastAddress();
      return int(QDialog::Rejected);
    }
    auto& w = static_cast<TfUpFile&>(d);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("大乐透文件上传"));
    EXPECT_EQ(Child<HtmlLabel>(w, "lb_AllMoney")->text(),
              QStringLiteral("方案金额： <FONT color=\"#FF0000\">6.00 元</FONT>"));
    EXPECT_EQ(Shown(w, "HTMLStaticText_time").toStdString(),
              "方案截止时间： " + Db("SELECT u FROM issue_times WHERE pid = 101 AND exp = '" +
                                     ActiveIssue() + "'"));
    emit Child<HtmlLabel>(w, "RzLabel1")->anchorClicked(QStringLiteral("sample"));

    auto* upload = Child<QPushButton>(w, "RzButton1");
    // The three refused uploads below must leave the service unchanged: no file chosen, a missing
    // file, then an empty file.
    const std::string before = Fingerprint();
    upload->click();
    Choose(dir.filePath(QStringLiteral("missing.txt")).toStdString());
    Child<QPushButton>(w, "But_BaoDi")->click();
    upload->click();
    Choose(empty);
    Child<QPushButton>(w, "But_BaoDi")->click();
    upload->click();
    EXPECT_EQ(Fingerprint(), before);
    Choose(good);
    Child<QPushButton>(w, "But_BaoDi")->click();
    // Only after a good file is chosen does the upload succeed, making the fourth message.
    Child<TRadioGroup>(w, "RadioGroup_IsAvoW")->SetItemIndex(1);
    upload->click();
    return d.result();
  });
  // The upload window reports 1 on success.
  EXPECT_EQ(OpenWindow(window::kLaterUpload, nullptr, {28, 101, laterId, "", ""}), 1);
  EXPECT_TRUE(sampleAddress.endsWith(QStringLiteral("/web/sample.aspx?lotid=28&pid=101")))
      << sampleAddress.toStdString();
  ASSERT_EQ(messages.shown().size(), 4U);
  // The three refusals are shown as errors, unlike the plain messages the initiation window uses.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(messages.shown()[i].kind, MessageKind::Error);
  EXPECT_EQ(messages.texts(),
            (QStringList{QStringLiteral("请选择上传文件。"), QStringLiteral("您要上传的文件不存在"),
                         QStringLiteral("上传的文件不能为空"), QStringLiteral("上传成功。")}));
  EXPECT_EQ(Project(laterId, "isup || '/' || isshow || '/' || isys"), "1/1/0");
  EXPECT_EQ(SentCodes(laterId), text);
}

TEST_F(InitiationSandboxTest, FileRefusalsSendNothing) {
  // A file holding only a line break still counts as empty.
  const std::string empty = WriteFile("empty.txt", "\r\n");
  const std::string before = Fingerprint();
  ScopedModalHandler modal([&](QDialog& d) {
    auto& w = static_cast<TfDSFQ&>(d);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    FillFileProject(w, "20", "文件", "2", "1");
    auto* ok = Child<QPushButton>(w, "But_OK");
    const struct {
      std::string file;
      const char* message;
      MessageKind kind;
    } cases[] = {
        {"", "上传文件名不能为空", MessageKind::Plain},
        {dir.filePath(QStringLiteral("missing.txt")).toStdString(), "您要上传的文件不存在",
         MessageKind::Plain},
        {empty, "上传的文件不能为空", MessageKind::Error},
    };
    for (const auto& c : cases) {
      messages.clear();
      Type(w, "Edit_UpFile", QString::fromStdString(c.file));
      ok->setFocus();
      ok->click();
      EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)});
      EXPECT_EQ(messages.shown().front().kind, c.kind) << c.message;
      // Only plain refusals move focus back to the file box; the empty-file error is not checked
      // for focus.
      if (c.kind == MessageKind::Plain) {
        EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(w, "Edit_UpFile")) << c.message;
      }
    }
    // Refused shares come first, as in every initiation window.
    messages.clear();
    // 20 yuan in 21 shares is under 1 yuan per share, so the share check refuses the click.
    Type(w, "Edit_Set", QStringLiteral("21"));
    ok->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("每份金额至少大于1元")});
    w.reject();
    return w.result();
  });
  // Rejecting this file window is expected to make OpenWindow return -1, not the 0 that the
  // compound window gives.
  EXPECT_EQ(OpenWindow(window::kFileInitiation, nullptr, {28, 3, 0, "", ""}), -1);
  EXPECT_EQ(Fingerprint(), before);
}

TEST_F(InitiationSandboxTest, AnIssueChangeKeepsWhatTheControlsShow) {
  // The next issue is the smallest one after the active issue; the test needs at least one.
  const std::string next = Db("SELECT MIN(exp) FROM issues WHERE exp > '" + ActiveIssue() + "'");
  ASSERT_FALSE(next.empty());
  ScopedModalHandler modal([&](QDialog& d) {
    auto& w = static_cast<TfDSFQ&>(d);
    FillFileProject(w, "30", "换期", "3", "1");
    Child<QCheckBox>(w, "Check_Baodi")->click();
    Type(w, "Edit_Baodi", QStringLiteral("1"));
    Child<TRadioGroup>(w, "RadioGroup_IsUp")->SetItemIndex(1);
    auto* issues = Child<QComboBox>(w, "Comb_Expect");
    const int index = issues->findText(QString::fromStdString(next));
    issues->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the user's choice is signalled by hand.
    emit issues->activated(index);
    EXPECT_EQ(
        Shown(w, "HTMLStaticText_Expect").toStdString(),
        "期 截止时间" + Db("SELECT f FROM issue_times WHERE pid = 3 AND exp = '" + next + "'"));
    // 30 yuan over 3 shares must still show 10.00 after the issue changes.
    EXPECT_EQ(Shown(w, "HTMLStaticText_Set"), QStringLiteral("份 每份 10.00 元"));
    messages.queueAnswer(true);
    Child<QPushButton>(w, "But_OK")->click();
    return d.result();
  });
  const int id = OpenWindow(window::kFileInitiation, nullptr, {28, 3, 0, "", ""});
  ASSERT_GT(id, 0) << messages.texts().join(u'|').toStdString();
  // The stored project must carry the new issue while keeping money, shares, self-bought share,
  // guarantee and the later-upload choice.
  EXPECT_EQ(Project(id,
                    "exp || '/' || am || '/' || an || '/' || hn || '/' || isbd || '/' || "
                    "bd_shares || '/' || isup"),
            next + "/3000/3/1/1/1/0");
}

// A slow service: the initiation runs while the window keeps painting, and
// clicks meanwhile change nothing and send nothing.
// The service answers every new project with state 3: taken in, no project id.
class State3InitiationSandboxTest : public InitiationSandboxTest {
 protected:
  // The fixture starts the sandbox with a fault option in place of the default arguments.
  State3InitiationSandboxTest()
      : InitiationSandboxTest({"--seed", "demo", "--fault", "state3:160"}) {}
};

TEST_F(State3InitiationSandboxTest, TheFileWindowClosesWithoutAProjectAndSaysWhy) {
  Choose(WriteFile("bets.txt", SingleBets(5)));
  const std::string before = Fingerprint();
  int result = -1;
  ScopedModalHandler modal([&](QDialog& d) {
    auto& w = static_cast<TfDSFQ&>(d);
    FillFileProject(w, "10", "单式文件", "5", "1");
    Child<QPushButton>(w, "But_Brower")->click();
    messages.queueAnswer(true);
    Child<QPushButton>(w, "But_OK")->click();
    result = d.result();
    return result;
  });
  // The window is accepted, yet OpenWindow returns 0 because the service gives no project id.
  EXPECT_EQ(OpenWindow(window::kFileInitiation, nullptr, {28, 3, 0, "", ""}), 0)
      << messages.texts().join(u'|').toStdString();
  EXPECT_EQ(result, QDialog::Accepted);
  ASSERT_EQ(messages.shown().size(), 2U) << messages.texts().join(u'|').toStdString();
  EXPECT_EQ(messages.shown()[1].text, QStringLiteral("方案正在处理中，请稍后在我的方案中查看"));
  // Neither a project nor a balance change is stored under this fault.
  EXPECT_EQ(Fingerprint(), before);
}

class SlowInitiationSandboxTest : public InitiationSandboxTest {
 protected:
  // Starts the sandbox with a slow fault so the request is still running when the timer below
  // fires.
  SlowInitiationSandboxTest() : InitiationSandboxTest({"--seed", "demo", "--fault", "slow:400"}) {}
};

TEST_F(SlowInitiationSandboxTest, ClicksDuringTheRequestDoNothing) {
  // The project count before the run; exactly one more must exist afterwards.
  const int projects = std::stoi(Db("SELECT COUNT(*) FROM projects"));
  bool lockedMeanwhile = false, openMeanwhile = false;
  std::string codeMeanwhile;
  ScopedModalHandler modal([&](QDialog& d) {
    auto& w = static_cast<TfDLTFSFQ&>(d);
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    Pick(w, {{1, 2, 3, 4, 5}, {}, {1, 2}, {}});
    Type(w, "Edit_Title", QStringLiteral("慢"));
    Type(w, "Edit_Set", QStringLiteral("2"));
    Type(w, "Edit_SelfBuy", QStringLiteral("1"));
    auto* ok = Child<QPushButton>(w, "But_OK");
    // The timer fires 150 ms after it is set, while the OK request is still running. It records
    // whether input is locked, tries to pick another number, clicks OK again and tries to close
    // the window.
    QTimer::singleShot(150, &w, [&] {
      lockedMeanwhile = IsInputLocked(&w);
      Pick(w, {{6}, {}, {}, {}});
      QTest::mouseClick(ok, Qt::LeftButton);
      codeMeanwhile = w.Frame()->GetCodeText();
      w.reject();  // closing is refused while the request runs
      openMeanwhile = w.isVisible();
    });
    messages.queueAnswer(true);
    // Two yes answers are queued; the second must remain unused, showing the second click asked
    // nothing.
    messages.queueAnswer(true);
    ok->click();
    return d.result();
  });
  EXPECT_GT(OpenWindow(window::kCompoundInitiation, nullptr, {28, 1, 0, "", ""}), 0);
  EXPECT_TRUE(lockedMeanwhile);
  EXPECT_TRUE(openMeanwhile);
  // The number 6 picked during the request must not reach the code text.
  EXPECT_EQ(codeMeanwhile, "01,02,03,04,05|01,02");
  EXPECT_EQ(std::stoi(Db("SELECT COUNT(*) FROM projects")), projects + 1);
  EXPECT_EQ(messages.pendingAnswers(), 1) << "one question only";
}

}  // namespace
}  // namespace zer
