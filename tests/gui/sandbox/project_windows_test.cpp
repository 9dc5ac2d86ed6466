// The subscription window, the project detail windows and the football frames
// against a real zer-sandbox: the money a purchase, a guarantee or a cancel
// moves, what is refused before anything is sent, what the service holds
// afterwards, and service texts that hold markup.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <functional>
#include <optional>

#include "core/account/MatchCoding.h"
#include "core/account/Session.h"
#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/hall/ProjectRules.h"
#include "core/protocol/UserInfo.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/FrameAwardDetial.h"
#include "gui/account/FrameTzDetial.h"
#include "gui/hall/ProjectDGDetail.h"
#include "gui/hall/ProjectHMDetail.h"
#include "gui/hall/RG.h"
#include "gui/plugin/ClientCode.h"
#include "gui/plugin/WindowOpeners.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Openers.h"
#include "gui/widgets/WebView.h"
#include "support/SandboxWindowTest.h"

namespace zer {
namespace {

using test::Child;

// The bets every project from SingleBets carries; the signed-page test looks for this text on the
// service's page.
constexpr const char* kBets = "01,02,03,04,05|01,02";
// Yuan per bet at multiple one: SingleBets divides the money by it, so 10 yuan gives multiple 5
// and 6 yuan multiple 3.
constexpr int kBetYuan = 2;
// Upper bound for each wait on a web view, a script result or a service reply.
constexpr int kWaitMs = 30000;

// The label's text holds its markup, which is why the expected strings carry FONT tags.
QString Label(const QWidget& w, const char* name) {
  return Child<HtmlLabel>(w, name)->text();
}

// The plain text a grid cell shows.
QString Shown(const QWidget& w, const char* grid, int col, int row) {
  // The helpers take column before row, as cells does, while item takes row first. Row 0 is the
  // header row, so data rows start at 1.
  const QTableWidgetItem* item = Child<HtmlGrid>(w, grid)->item(row, col);
  // A missing item yields an empty string, so an unfilled cell fails the comparison rather than
  // the test process.
  return item ? item->text() : QString();
}

// The cell's source with its markup, where Shown gives only what the user reads; the markup test
// compares both.
QString Cell(const QWidget& w, const char* grid, int col, int row) {
  return Child<HtmlGrid>(w, grid)->cells(col, row);
}

// toPlainText answers asynchronously, so this waits up to kWaitMs for the callback to fill the
// optional; on timeout it records a failure and returns an empty string.
QString PagePlainText(QWebEngineView* view) {
  std::optional<QString> text;
  view->page()->toPlainText([&](const QString& t) { text = t; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return text.has_value(); }, kWaitMs));
  return text.value_or(QString());
}

// Runs in the application's own world: it works with the page's scripts off.
QVariant Inspect(QWebEngineView* view, const QString& script) {
  // Same wait pattern as PagePlainText; a timeout gives an invalid QVariant, whose toInt is 0.
  std::optional<QVariant> result;
  view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                              [&](const QVariant& v) { result = v; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, kWaitMs));
  return result.value_or(QVariant());
}

// Alice's joint purchase of twenty yuan, all ten shares sold, as a window gets it.
TSingleProjectInfo SoldOutProject() {
  // Built in memory, never stored in the sandbox, so windows initialised from it send nothing for
  // the project itself; proid is what the copy link must put on the clipboard.
  TSingleProjectInfo p;
  p.id = 1;
  p.lotid = 28;
  p.pid = 3;
  p.fname = "alice";
  p.proid = "HM00000001";
  p.an = 10;
  p.hn = 10;
  p.am = 20;
  p.pm = 2;
  return p;
}

// Tests act as demo. The inherited constructor lets the slow subclass pass its own sandbox
// arguments.
class ProjectWindowsTest : public test::DemoWindowTest {
 protected:
  using DemoWindowTest::DemoWindowTest;

  // A joint purchase of the current issue: a file of one bet, at the multiple
  // that makes up the money (an even number of yuan).
  TNewProjectInfo SingleBets(int money, int shares, int bought) const {
    TNewProjectInfo r;
    r.lotid = 28;
    r.pid = 3;
    r.exp = ActiveIssue();
    r.am = money;
    r.an = shares;
    r.hn = bought;
    // For example, SingleBets(6, 20, 2) asks a multiple of 3 and sells 20 shares of 0.30 yuan, 2
    // of them bought by the creator.
    r.bs = money / kBetYuan;
    r.tl = "单式合买";
    r.ct = "说明";
    r.myuser = "all";
    r.isup = 1;
    r.code = kBets;
    r.ishm = 1;
    r.isds = 1;
    return r;
  }

  // Creates a project as user; demo is logged in again afterwards.
  int Create(const char* user, const TNewProjectInfo& r) {
    // The project belongs to user. Demo is logged in again before returning, so the windows opened
    // afterwards act for demo and the balance checks read demo's money.
    LogIn(user);
    const int id = CreateProject(r);
    LogIn("demo");
    return id;
  }

  void Join(int id, int shares, double amount) {
    // AllowUiRequests lets the protocol client send from the test; the join runs as demo and pays
    // amount yuan for shares shares of project id.
    AllowUiRequests setUp;
    TecProtocol client;
    std::string reply;
    // A fatal assertion here returns only from Join, so the calling test goes on and the balance
    // checks after it show the failure.
    ASSERT_TRUE(client.JoinProject(28, 3, reply, amount, shares, id)) << client.LastError;
    // Reading the reply updates the client's copy of the balance the way the windows do, before
    // the test compares it with the service.
    client.ReadBalanceReply(reply);
  }

  // Opens a window through the registry the way the hall does and acts on it
  // in place of the user; nested windows are recorded and closed.
  int Open(const char* name, int play, int id, const std::function<void(QDialog&)>& act,
           std::function<void(int)> onChanged = {}, int lottery = 28) {
    // The first modal dialog is the window under test and gets act; every later one, such as a
    // ticket page, is recorded, handed to onNested and rejected at once. The window's own result
    // is returned, so act decides whether it counts as accepted; OpenWindow gives -1 when the
    // service lacks the project.
    nested.clear();
    bool first = true;
    ScopedModalHandler modal([&](QDialog& d) {
      if (!first) {
        nested.append(d.objectName());
        if (onNested) onNested(d);
        return int(QDialog::Rejected);
      }
      first = false;
      act(d);
      return d.result();
    });
    TOpenArgs args;
    args.lottery = lottery;
    args.play = play;
    args.id = id;
    args.onChanged = std::move(onChanged);
    return OpenWindow(name, nullptr, args);
  }

  // Object names of the dialogs opened from inside the window, in order, for the last Open only.
  QStringList nested;
  std::function<void(QDialog&)> onNested;
};

TEST_F(ProjectWindowsTest, BuyingSharesMovesDemosBalanceByExactlyTheMoneyShown) {
  // Six yuan in twenty shares: 0.30 a share, and three cost 0.90, though
  // 0.3 * 3 in doubles falls just short of it.
  const int id = Create("alice", SingleBets(6, 20, 2));
  ASSERT_GT(id, 0);
  // Balances are compared in fen, whole numbers, so the 0.90 yuan purchase is checked as exactly
  // 90.
  const long long before = AvailableFen();
  std::vector<int> changed;
  const int answer = Open(
      window::kSubscription, 3, id,
      [&](QDialog& d) {
        auto& rg = static_cast<TfRG&>(d);
        EXPECT_TRUE(d.windowTitle().startsWith(QStringLiteral("大乐透--")));
        EXPECT_EQ(Label(d, "lb_PerMoney"),
                  QStringLiteral("每份金额： <FONT color=\"#FF0000\">0.30 元</FONT>"));
        auto* edit = Child<QLineEdit>(d, "Edit_SelfBuy");
        edit->setText(QStringLiteral("3"));
        EXPECT_EQ(Label(d, "HTMLStaticText_SelfBuy"),
                  QStringLiteral("份　<FONT color=\"#FF0000\">0.90 元</FONT>"));

        // Answering No to the confirmation must leave the sandbox's fingerprint unchanged and keep
        // the entered count.
        const std::string untouched = Fingerprint();
        messages.queueAnswer(false);
        Child<QPushButton>(d, "RzButton1")->click();
        EXPECT_EQ(Fingerprint(), untouched) << "No sends nothing";
        EXPECT_EQ(edit->text(), QStringLiteral("3"));

        messages.clear();
        messages.queueAnswer(true);
        Child<QPushButton>(d, "RzButton1")->click();
        // Yes gives two messages in order: the confirmation with the count and money, then the
        // success text.
        EXPECT_EQ(messages.texts(),
                  (QStringList{QStringLiteral("请您确认:认购份数3份,认购金额￥0.90元"),
                               QStringLiteral("认购成功。\r您认购3份大乐透,总金额为￥0.90元。")}));
        EXPECT_TRUE(edit->text().isEmpty());
        // Reloaded: the sale and demo's subscription, the newest first, are shown.
        EXPECT_EQ(Label(d, "lb_SaleFen"),
                  QStringLiteral("已售份数： <FONT color=\"#FF0000\">5 份</FONT>"));
        // Two subscriptions, newest first, so demo's is first and alice's second; grid row 1 shows
        // demo's.
        ASSERT_EQ(rg.MyBuys().size(), 2U);
        EXPECT_EQ(rg.MyBuys()[0].un, "demo");
        EXPECT_EQ(Shown(d, "adv_YouRec", 1, 1), QStringLiteral("3 份"));
        EXPECT_EQ(Shown(d, "adv_YouRec", 2, 1), QStringLiteral("￥0.90"));
      },
      [&](int changedId) { changed.push_back(changedId); });
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(before - AvailableFen(), 90);
  // The service stores the amount in fen: 3 shares at 30 fen are 90.
  EXPECT_EQ(Db("SELECT shares || '/' || amount || '/' || cancelled FROM subscriptions s JOIN "
               "users u ON u.id = s.user_id WHERE u.name = 'demo' AND project_id = " +
               std::to_string(id)),
            "3/90/0");
  EXPECT_EQ(Project(id, "hn"), "5");
  // UserInfo.Money is in yuan; adding 0.5 after scaling rounds it to the nearest fen, so the
  // client's balance must match the service to the fen.
  EXPECT_EQ(static_cast<long long>(UserInfo.Money * 100 + 0.5), AvailableFen());
  // The window reports the change once, with the project's id.
  EXPECT_EQ(changed, std::vector<int>{id});
}

TEST_F(ProjectWindowsTest, ARefusedPurchaseKeepsTheInputsAndChangesNothing) {
  // Ten yuan in ten shares, one bought: 1.00 yuan a share and 9 left.
  const int id = Create("alice", SingleBets(10, 10, 1));
  const std::string before = Fingerprint();
  Open(window::kSubscription, 3, id, [&](QDialog& d) {
    d.show();
    // Keys wait for the bets page's address to arrive: a locked window drops them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !IsInputLocked(&d); }, kWaitMs));
    auto* edit = Child<QLineEdit>(d, "Edit_SelfBuy");
    edit->setFocus();
    // The field takes digits only, so of "1x-2 " it keeps "12".
    QTest::keyClicks(edit, QStringLiteral("1x-2 "));
    EXPECT_EQ(edit->text(), QStringLiteral("12")) << "digits only";
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("12345678901"));
    // Eleven digits typed, nine kept; at 1.00 yuan a share the label shows 123456789.00.
    EXPECT_EQ(edit->text(), QStringLiteral("123456789")) << "nine digits at most";
    EXPECT_EQ(Label(d, "HTMLStaticText_SelfBuy"),
              QStringLiteral("份　<FONT color=\"#FF0000\">123456789.00 元</FONT>"));

    edit->setText(QStringLiteral("12"));
    messages.queueAnswer(true);
    Child<QPushButton>(d, "RzButton1")->click();
    // The confirmation is asked first; the count above the 9 remaining is then refused with a
    // message naming them, the input is kept and the window stays open.
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("请您确认:认购份数12份,认购金额￥12.00元"),
                           QStringLiteral("认购份数超过了方案剩余份数（9份）！")}));
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_TRUE(d.isVisible());
    // The window was shown for the key clicks and is hidden again before Open returns.
    d.hide();
  });
  // Nothing reached the service: its fingerprint matches the one taken before the window opened.
  EXPECT_EQ(Fingerprint(), before);
}

TEST_F(ProjectWindowsTest, GuaranteeIsCheckedThenFrozenAndTheWindowReloads) {
  const int id = Create("demo", SingleBets(10, 10, 1));
  const long long before = AvailableFen();
  Open(window::kSubscription, 3, id, [&](QDialog& d) {
    // Demo owns this project, so the guarantee and cancel controls are shown and the text that
    // sends users elsewhere for a cancel is hidden.
    for (const char* name : {"Edit_Baodi", "lb_BaodiSet", "But_BaoDi", "But_CheDan"})
      EXPECT_FALSE(Child<QWidget>(d, name)->isHidden()) << name;
    EXPECT_TRUE(Child<QWidget>(d, "st_chedan")->isHidden());
    EXPECT_EQ(Label(d, "HTMLStaticText_Stata"),
              QStringLiteral("方案状态： <FONT color=\"#FF0000\">热卖中!</FONT>"));
    auto* edit = Child<QLineEdit>(d, "Edit_Baodi");
    auto* button = Child<QPushButton>(d, "But_BaoDi");
    const std::string untouched = Fingerprint();
    const struct {
      const char* shares;
      const char* message;
    } refusals[] = {{"", "保底份数不能为空."},
                    {"1", "您保底的份数至少为该方案的20%，份数：2份！"},
                    {"10", "你要保底的份数不能大于该方案剩余的份数"}};
    for (const auto& r : refusals) {
      messages.clear();
      edit->setText(QString::fromUtf8(r.shares));
      button->click();
      EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(r.message)}) << r.shares;
    }
    // All three refusals were made before anything reached the service.
    EXPECT_EQ(Fingerprint(), untouched);

    messages.clear();
    // Two shares at 1.00 yuan guarantee 2.00 yuan.
    edit->setText(QStringLiteral("2"));
    EXPECT_EQ(Label(d, "lb_BaodiSet"),
              QStringLiteral("份　<FONT color=\"#FF0000\">2.00 元</FONT>"));
    button->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("保底成功。")});
    // After a guarantee the input, its label and its button are hidden, so a second one cannot be
    // entered.
    for (const char* name : {"Edit_Baodi", "lb_BaodiSet", "But_BaoDi"})
      EXPECT_TRUE(Child<QWidget>(d, name)->isHidden()) << name << " after the guarantee";
    EXPECT_EQ(Label(d, "lb_Baodi"),
              QStringLiteral("保底： <FONT color=\"#FF0000\">2.00 元</FONT>"));
    EXPECT_EQ(Shown(d, "adv_Detail", 1, 8), QStringLiteral("2.00 元"));
    // One bought and two guaranteed of ten: 30%, still under the limit.
    EXPECT_FALSE(Child<QWidget>(d, "But_CheDan")->isHidden());
  });
  // Guarantee flag, guaranteed shares and money in fen: 2 shares at 100 fen are 200, frozen from
  // demo's balance.
  EXPECT_EQ(Project(id, "isbd || '/' || bd_shares || '/' || bdm"), "1/2/200");
  EXPECT_EQ(before - AvailableFen(), 200);
}

TEST_F(ProjectWindowsTest, CancellingASubscriptionAndTheProjectRefundsWhatTheyCost) {
  const int alices = Create("alice", SingleBets(10, 10, 1));
  // Demo joins twice: 1 share for 1 yuan, then 2 shares for 2 yuan; with alice's own purchase the
  // window lists three rows.
  Join(alices, 1, 1);
  Join(alices, 2, 2);
  const long long before = AvailableFen();
  Open(window::kSubscription, 3, alices, [&](QDialog& d) {
    auto& rg = static_cast<TfRG&>(d);
    ASSERT_EQ(rg.MyBuys().size(), 3U);
    // Row 2 is demo's one-share subscription with a cancel link; row 3, alice's own, has none.
    EXPECT_EQ(Cell(d, "adv_YouRec", 4, 2), QStringLiteral("<A href=\"1\">撤单</A>"));
    EXPECT_EQ(Cell(d, "adv_YouRec", 4, 3), QString()) << "the last row of the list";
    auto* grid = Child<HtmlGrid>(d, "adv_YouRec");
    const std::string untouched = Fingerprint();
    // Newest first: demo's two, then alice's own purchase without a link.
    emit grid->anchorClicked(4, 3, QStringLiteral("1"));
    emit grid->anchorClicked(4, 0, QStringLiteral("1"));
    emit grid->anchorClicked(3, 2, QStringLiteral("1"));
    EXPECT_EQ(Fingerprint(), untouched) << "only a link of column 4 cancels";
    // Cancelling the one-share subscription refunds 1 yuan, 100 fen, and reloads the list to two
    // rows with demo's two shares first.
    emit grid->anchorClicked(4, 2, QStringLiteral("1"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("撤单成功。")});
    ASSERT_EQ(rg.MyBuys().size(), 2U) << "reloaded";
    EXPECT_EQ(rg.MyBuys()[0].myn, 2);
  });
  EXPECT_EQ(AvailableFen() - before, 100);
  // The cancelled subscription stays on record, marked cancelled, beside the live one.
  EXPECT_EQ(Db("SELECT group_concat(shares || ':' || cancelled) FROM subscriptions s JOIN users u "
               "ON u.id = s.user_id WHERE u.name = 'demo' AND project_id = " +
               std::to_string(alices)),
            "1:1,2:0");
  // Four sold (1 + 1 + 2) less the cancelled share leaves 3.
  EXPECT_EQ(Project(alices, "hn"), "3");

  // Demo's own project, cancelled as a whole: the window closes.
  const long long beforeOwn = AvailableFen();
  const int own = Create("demo", SingleBets(10, 10, 2));
  // Creating with two shares bought costs 200 fen at 1.00 yuan a share.
  EXPECT_EQ(beforeOwn - AvailableFen(), 200);
  messages.clear();
  int result = -1;
  Open(window::kSubscription, 3, own, [&](QDialog& d) {
    Child<QPushButton>(d, "But_CheDan")->click();
    // Cancelling the whole project accepts the window, so it closes; the project's state becomes 2
    // and the balance is back to where it was before creation.
    result = d.result();
  });
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("撤单成功。")});
  EXPECT_EQ(result, int(QDialog::Accepted));
  EXPECT_EQ(Project(own, "state"), "2");
  EXPECT_EQ(AvailableFen(), beforeOwn);

  // Half of it sold: only customer service cancels, and the window offers nothing.
  const int half = Create("demo", SingleBets(10, 10, 5));
  Open(window::kSubscription, 3, half, [&](QDialog& d) {
    EXPECT_TRUE(Child<QWidget>(d, "But_CheDan")->isHidden());
    EXPECT_FALSE(Child<QWidget>(d, "st_chedan")->isHidden());
  });
  AllowUiRequests check;
  TecProtocol client;
  std::string reply;
  // The service also refuses a cancel sent directly, so the hidden button matches what it allows.
  EXPECT_FALSE(client.CancelProject(28, 3, reply, half)) << "the service agrees";
}

TEST_F(ProjectWindowsTest, EveryChangeTheServiceTookIsToldOnceAndARefusalNotAtAll) {
  // Each case builds its action from small factories, so one table can drive every window and
  // change the service may accept or refuse.
  const auto click = [](const char* name) {
    return [name](QDialog& d) { Child<QPushButton>(d, name)->click(); };
  };
  const auto guarantee = [](const char* shares) {
    return [shares](QDialog& d) {
      Child<QLineEdit>(d, "Edit_Baodi")->setText(QString::fromUtf8(shares));
      Child<QPushButton>(d, "But_BaoDi")->click();
    };
  };
  // The newest subscription is demo's share of alice's project.
  const auto cancelNewest = [](QDialog& d) {
    // After one Join, row 1 is demo's share of alice's project, the newest row.
    emit Child<HtmlGrid>(d, "adv_YouRec")->anchorClicked(4, 1, QStringLiteral("1"));
  };
  const struct {
    const char* what;
    const char* window;
    bool alices;
    std::function<void(QDialog&)> act;
    bool told;
  } cases[] = {
      {"guarantee", window::kSubscription, false, guarantee("2"), true},
      {"refused guarantee", window::kSubscription, false, guarantee("1"), false},
      {"project cancelled", window::kSubscription, false, click("But_CheDan"), true},
      {"subscription cancelled", window::kSubscription, true, cancelNewest, true},
      {"subscription cancelled in the detail", window::kJointDetail, true, cancelNewest, true},
  };
  for (const auto& c : cases) {
    // A fresh project for each case, so one case's guarantee or cancel cannot affect the next.
    const int id = Create(c.alices ? "alice" : "demo", SingleBets(10, 10, 1));
    if (c.alices) Join(id, 1, 1);
    std::vector<int> changed;
    Open(c.window, 3, id, c.act, [&](int changedId) { changed.push_back(changedId); });
    // The callback must run once with the id when the service accepted the change, and never when
    // it refused.
    EXPECT_EQ(changed, c.told ? std::vector<int>{id} : std::vector<int>{}) << c.what;
  }
}

TEST_F(ProjectWindowsTest, MarkupAndScriptOfTheAuthorShowAsTextAndRunNothing) {
  // Two yuan in two shares, one bought, so the project can be created with the markup fields.
  TNewProjectInfo r = SingleBets(2, 2, 1);
  r.pid = 1;  // a compound play: the bets are the code itself
  r.isds = 0;
  r.tl = "<b>粗</b><script>document.title='ran'</script>";
  r.ct = "<img src=x onerror=\"document.title='ran'\">&amp;";
  const int id = Create("alice", r);
  ASSERT_GT(id, 0);
  const std::string bets =
      "<script>document.title='ran'</script>$<img src=x onerror=\"document.title='ran'\">01";
  std::string quoted = bets;
  // Doubles each single quote for the SQL literal. After an insert the original quote sits one
  // further on, so the next search starts two past: "a'b" becomes "a''b" and the search resumes at
  // 3.
  for (size_t at = quoted.find('\''); at != std::string::npos; at = quoted.find('\'', at + 2))
    quoted.insert(at, 1, '\'');
  // The stored bets are replaced in the sandbox database, with markup in them.
  test::Execute(sandbox.DbPath(),
                "UPDATE projects SET code = '" + quoted + "' WHERE id = " + std::to_string(id));

  Open(window::kSubscription, 1, id, [&](QDialog& d) {
    // The cells show the author's title and description as literal text, while the cell source
    // holds them escaped.
    EXPECT_EQ(Shown(d, "adv_Detail", 1, 11), QString::fromStdString(r.tl));
    EXPECT_EQ(Shown(d, "adv_Detail", 1, 12), QString::fromStdString(r.ct));
    EXPECT_EQ(
        Cell(d, "adv_Detail", 1, 11),
        QStringLiteral("&lt;b&gt;粗&lt;/b&gt;&lt;script&gt;document.title='ran'&lt;/script&gt;"));
    d.show();
    // Tab 1 holds the page that shows the bets.
    Child<QTabWidget>(d, "pc_Detail")->setCurrentIndex(1);
    auto* view = Child<WebView>(d, "InnerIE");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    QString text;
    // The page loads asynchronously, so its text is read again until the bets' final "01" appears.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          text = PagePlainText(view);
          return text.contains(QStringLiteral("01"));
        },
        kWaitMs));
    // The script and the image arrive as literal text, and the "$" between the two parts becomes a
    // line break.
    EXPECT_EQ(text, QStringLiteral("<script>document.title='ran'</script>\n<img src=x "
                                   "onerror=\"document.title='ran'\">01"));
    // The count runs in the application's world because the page's scripts are off; zero means
    // neither the script nor the image became an element.
    EXPECT_EQ(
        Inspect(view, QStringLiteral("document.querySelectorAll('script, img').length")).toInt(),
        0);
    // A short wait gives any handler time to run before the title is checked.
    QTest::qWait(200);
    EXPECT_NE(view->page()->title(), QStringLiteral("ran"));
    d.hide();
  });
}

TEST_F(ProjectWindowsTest, SingleBetsOpenTheServicesSignedPageOfTheFile) {
  const int id = Create("demo", SingleBets(10, 10, 1));
  Open(window::kSubscription, 3, id, [&](QDialog& d) {
    d.show();
    auto* view = Child<WebView>(d, "InnerIE");
    // The address is set once the window has loaded the page, so it waits for a non-empty one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->lastAddress().isEmpty(); }, kWaitMs));
    // The expected query is signed like the plug-in's pages, with the lottery, play and project id
    // as extra parameters.
    const std::string query =
        MemberPageQuery(kProjectPage, UserInfo, CurrentSettings()->webSalt,
                        {{"lotid", "28"}, {"pid", "3"}, {"id", std::to_string(id)}});
    EXPECT_EQ(view->lastAddress().toStdString(), sandbox.BaseUrl() + "/web/member.aspx?" + query);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return PagePlainText(view).contains(QString::fromUtf8(kBets)); }, kWaitMs));
    d.hide();
  });
}

TEST_F(ProjectWindowsTest, JointDetailShowsTheDrawAndCancelsOwnSubscriptions) {
  // The newest joint project that won: its issue's numbers and its prize.
  const std::string won =
      " FROM projects WHERE ishm = 1 AND lotid = 28 AND prize > 0 "
      "ORDER BY exp DESC, id LIMIT 1";
  const std::string pastId = Db("SELECT id" + won);
  ASSERT_FALSE(pastId.empty());
  const int past = std::stoi(pastId), pastPlay = std::stoi(Db("SELECT pid" + won));
  const QString drawn = QString::fromStdString(
      Db("SELECT oc FROM issues WHERE lotid = 28 AND exp = (SELECT exp" + won + ")"));
  // The stored prize is in fen; dividing by 100 gives yuan for FormatMoney.
  const QString prize =
      QString::fromStdString(FormatMoney(std::stoll(Db("SELECT prize" + won)) / 100.0));
  EXPECT_EQ(Open(window::kJointDetail, pastPlay, past,
                 [&](QDialog& d) {
                   EXPECT_EQ(d.windowTitle(), QStringLiteral("投注方案－澜星ZENLOT彩票代购客户端"));
                   // Row 4 shows the issue's drawn numbers, row 10 ends with the after-tax prize
                   // and row 11 shows the settled state.
                   EXPECT_EQ(Shown(d, "adv_Detail", 1, 4), drawn);
                   EXPECT_TRUE(Shown(d, "adv_Detail", 1, 10)
                                   .endsWith(QStringLiteral("税后奖金: %1 元").arg(prize)))
                       << Shown(d, "adv_Detail", 1, 10).toStdString();
                   EXPECT_EQ(Shown(d, "adv_Detail", 1, 11), QStringLiteral("已算奖"));
                 }),
            1);

  const int alices = Create("alice", SingleBets(10, 10, 1));
  Join(alices, 1, 1);
  Join(alices, 2, 2);
  const long long before = AvailableFen();
  Open(window::kJointDetail, 3, alices, [&](QDialog& d) {
    // Four of ten shares sold (1 + 1 + 2) is 40%; cancelling demo's one-share row leaves 30%.
    EXPECT_EQ(Label(d, "lb_Progress"),
              QStringLiteral("销售进度： <FONT color=\"#FF0000\">40%</FONT>"));
    emit Child<HtmlGrid>(d, "adv_YouRec")->anchorClicked(4, 2, QStringLiteral("1"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("撤单成功。")});
    EXPECT_EQ(static_cast<TFProjectHMDetail&>(d).MyBuys().size(), 2U);
    EXPECT_EQ(Label(d, "lb_Progress"),
              QStringLiteral("销售进度： <FONT color=\"#FF0000\">30%</FONT>"));
  });
  EXPECT_EQ(AvailableFen() - before, 100);

  // An unknown id opens no window, so act never runs, and OpenWindow gives -1 after a message.
  EXPECT_EQ(Open(window::kJointDetail, 3, 999999, [](QDialog&) { ADD_FAILURE(); }), -1);
  EXPECT_EQ(messages.texts().last(), QStringLiteral("该方案不存在！"));
}

// A prize and ticket files the service cannot produce yet, from a reply fixture.
TEST_F(ProjectWindowsTest, AwardTextAndTicketFilesOfADrawnProject) {
  TSingleProjectInfo p = SoldOutProject();
  p.oc = "03,11,19,27,34|05,10";
  p.issuc = 1;
  p.ispj = 1;
  // Only the level with bets won appears in the award cell, followed by gm as the after-tax prize.
  p.zjqk = "一等奖:0;二等奖:2;";
  p.gm = 10;
  // Three pieces separated by "|": the leading space is trimmed, and the second names a different
  // host.
  p.ph = " /ph/2024/a.jpg|//evil.example/b.jpg|票号/c.png";
  TFProjectHMDetail w;
  w.InitHMDetail(p, {});
  EXPECT_EQ(Cell(w, "adv_Detail", 1, 10),
            QStringLiteral("二等奖<FONT color=\"#800000\">2 注</FONT>;税后奖金: <FONT "
                           "color=\"#800000\">10.00 元</FONT>"));
  EXPECT_EQ(Shown(w, "adv_Detail", 1, 11), QStringLiteral("已算奖"));
  EXPECT_EQ(Cell(w, "adv_Detail", 1, 13), QStringLiteral("<a href=\"1\">查看出票号</A>"));

  QString firstAddress, hostileAddress;
  QStringList names;
  ScopedModalHandler modal([&](QDialog& d) {
    EXPECT_EQ(d.objectName(), QStringLiteral("PhForm"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("查看出票号"));
    auto* grid = Child<HtmlGrid>(d, "adv_phDetail");
    // Each grid row shows only the file name after the last "/".
    for (int row = 1; row < grid->rowCount(); ++row) names << Shown(d, "adv_phDetail", 1, row);
    auto* view = Child<WebView>(d, "InnerIE");
    emit grid->anchorClicked(1, 1, QStringLiteral("1"));
    firstAddress = view->lastAddress();
    // The second piece opens nothing, so the view's last address stays the first one.
    emit grid->anchorClicked(1, 2, QStringLiteral("2"));
    hostileAddress = view->lastAddress();
    return int(QDialog::Rejected);
  });
  emit Child<HtmlGrid>(w, "adv_Detail")->anchorClicked(1, 13, QStringLiteral("1"));
  EXPECT_EQ(names, (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                                QStringLiteral("c.png")}));
  // A piece starting with "/" is opened under the sandbox's base address.
  EXPECT_EQ(firstAddress.toStdString(), sandbox.BaseUrl() + "/ph/2024/a.jpg");
  EXPECT_EQ(hostileAddress, firstAddress) << "a piece naming another host opens nothing";
}

// Each joint-project window opens the tickets with its own link of the detail
// grid, and puts the project number on the clipboard with the copy link.
TEST_F(ProjectWindowsTest, DetailLinksOpenTheTicketsAndCopyTheNumber) {
  TSingleProjectInfo p = SoldOutProject();
  p.ph = "/ph/2024/a.jpg";
  TfRG subscription;
  subscription.InitRG(p, {});
  TFProjectHMDetail detail;
  detail.InitHMDetail(p, {});
  const struct {
    const char* what;
    QWidget* window;
    const char* tickets;
    const char* other;
  } cases[] = {{"subscription", &subscription, "cph", "1"}, {"joint detail", &detail, "1", "cph"}};
  for (const auto& c : cases) {
    int opened = 0;
    ScopedModalHandler modal([&](QDialog& d) {
      opened += d.objectName() == QStringLiteral("PhForm");
      return int(QDialog::Rejected);
    });
    auto* grid = Child<HtmlGrid>(*c.window, "adv_Detail");
    emit grid->anchorClicked(1, 13, QString::fromUtf8(c.other));
    EXPECT_EQ(opened, 0) << c.what;
    emit grid->anchorClicked(1, 13, QString::fromUtf8(c.tickets));
    EXPECT_EQ(opened, 1) << c.what;
    // The clipboard is cleared first, so a value left by the previous case cannot pass.
    QGuiApplication::clipboard()->clear();
    // The copy link sits in row 5 with href "fz" in both windows.
    emit grid->anchorClicked(1, 5, QStringLiteral("fz"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("HM00000001")) << c.what;
  }
}

TEST_F(ProjectWindowsTest, BehalfDetailShowsPublicBetsOnly) {
  // One share bought of one, and not a joint purchase, so the behalf window opens it.
  TNewProjectInfo r = SingleBets(2, 1, 1);
  r.ishm = 0;
  const int id = Create("demo", r);
  ASSERT_GT(id, 0);
  EXPECT_EQ(Open(window::kBehalfDetail, 3, id,
                 [&](QDialog& d) {
                   // The window opens on its bets tab, with eleven detail rows: row 0 the creator,
                   // row 8 the state text.
                   EXPECT_EQ(Child<QTabWidget>(d, "pc_Detail")->currentIndex(), 1);
                   EXPECT_EQ(Child<HtmlGrid>(d, "adv_Detail")->rowCount(), 11);
                   EXPECT_EQ(Shown(d, "adv_Detail", 1, 0), QStringLiteral("demo"));
                   EXPECT_EQ(Shown(d, "adv_Detail", 1, 8), QStringLiteral("出票中"));
                 }),
            1);

  // Another user's project, fixture records: public bets show, secret ones do not.
  TSingleProjectInfo p;
  p.lotid = 28;
  p.pid = 1;
  p.fname = "alice";
  p.isup = 1;
  p.code = "01,02,03,04,05|01,02";
  // isshow 0 shows the bets; 1 shows the fixed text in their place. A fresh window each round, so
  // no page is left from the first.
  for (const int isshow : {0, 1}) {
    p.isshow = isshow;
    TfProjectDGDetail w;
    w.InitDGDetail(p);
    w.show();
    auto* view = Child<WebView>(w, "InnerIE");
    const QString expected =
        isshow == 0 ? QString::fromStdString(p.code) : QStringLiteral("未公开");
    EXPECT_TRUE(QTest::qWaitFor([&] { return PagePlainText(view) == expected; }, kWaitMs))
        << isshow << ": " << PagePlainText(view).toStdString();
  }
}

class FootballFrameTest : public ProjectWindowsTest {
 protected:
  // A single-match project of play 42 (scores) over the sandbox's newest
  // drawn period: match 1 with its result and a miss, match 2 missed, match 3
  // hit and a banker, as 2串1.
  TSingleProjectInfo Scores() {
    TSingleProjectInfo p;
    p.id = 5;
    p.lotid = kSingleMatchLottery;
    p.pid = 42;
    // The newest issue of the single-match lottery that has drawn numbers, so every match has a
    // result.
    p.exp = Db("SELECT exp FROM issues WHERE lotid = " + std::to_string(kSingleMatchLottery) +
               " AND oc != '' ORDER BY exp DESC LIMIT 1");
    p.fname = "alice";
    p.gname = "2串1";
    p.bs = 1;
    p.am = 8;
    AllowUiRequests fetch;
    TecProtocol client;
    std::string reply;
    // The match results come from the service, and the code is built from them: match 1 with its
    // result and another choice, match 2 with one choice, match 3 with its result and as banker.
    EXPECT_TRUE(client.GetMatchInfo(p, reply) && client.ReadMatchInfoReply(reply, results));
    EXPECT_GE(results.size(), 3U);
    p.code = "1:[" + results[0].bf + ",胜其他]/2:[负其他]/3:[" + results[2].bf + "]";
    p.dm = "3:[" + results[2].bf + "]";
    return p;
  }
  // The matches' results as the service returned them, filled by Scores and read by the tests.
  TBdSearchInfos results;
};

TEST_F(FootballFrameTest, BetFrameMarksHitsAndBankersAndSplitsThePass) {
  const TSingleProjectInfo p = Scores();
  TTzDetial frame;
  frame.ShowProject(p);
  // Column 6 shows the choices at once, before the matches load.
  EXPECT_EQ(Shown(frame, "adv_Detail", 6, 1), QString::fromStdString(results[0].bf + ",胜其他"))
      << "the choices before the results";
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame.MatchesLoaded(); }, kWaitMs));
  EXPECT_TRUE(Shown(frame, "adv_Detail", 1, 1).contains(QStringLiteral(" VS ")));
  EXPECT_EQ(Shown(frame, "adv_Detail", 4, 1), QString::fromStdString(results[0].result));
  // Once loaded, a choice matching the result is red and any other black.
  EXPECT_EQ(Cell(frame, "adv_Detail", 6, 1),
            QStringLiteral("<FONT color=\"#FF0000\">%1</FONT>,<FONT color=\"black\">胜其他</FONT>")
                .arg(QString::fromStdString(results[0].bf)));
  EXPECT_EQ(Cell(frame, "adv_Detail", 6, 2), QStringLiteral("<FONT color=\"black\">负其他</FONT>"));
  // Column 7 marks match 3, the banker, with √ and match 1 with ×.
  EXPECT_EQ(Shown(frame, "adv_Detail", 7, 3), QStringLiteral("√"));
  EXPECT_EQ(Shown(frame, "adv_Detail", 7, 1), QStringLiteral("×"));
  // The bet frame shows the odds with FloatToStr; the award frame uses FormatMoney.
  EXPECT_EQ(Shown(frame, "adv_Detail", 5, 1),
            QString::fromStdString(FloatToStr(results[0].bfrate)));
  EXPECT_EQ(Label(frame, "st_desc"),
            QString::fromStdString(MatchSummaryLine(p, TMatchFrame::Bets)));

  QStringList split;
  ScopedModalHandler modal([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("足球单场--拆分明细"));
    auto* grid = Child<HtmlGrid>(d, "adv_Split");
    for (int row = 1; row < grid->rowCount(); ++row)
      split << Shown(d, "adv_Split", 1, row) + QLatin1Char(' ') + Shown(d, "adv_Split", 2, row) +
                   QLatin1Char(' ') + Shown(d, "adv_Split", 3, row);
    return int(QDialog::Accepted);
  });
  // Link "1" of the summary opens the split detail; each row gives the pass, the pair and its bet
  // count.
  emit Child<HtmlLabel>(frame, "st_desc")->anchorClicked(QStringLiteral("1"));
  const QString third = QString::fromStdString(results[2].bf);
  // With match 3 as banker, every pair joins it to match 1 (two choices, 2 bets) or match 2 (one
  // choice, 1 bet).
  EXPECT_EQ(split, (QStringList{QStringLiteral("2串1 1:[%1,胜其他] × 3:[%2] 2")
                                    .arg(QString::fromStdString(results[0].bf), third),
                                QStringLiteral("2串1 2:[负其他] × 3:[%1] 1").arg(third)}))
      << "every pair holds the banker";
}

TEST_F(FootballFrameTest, AwardFrameOfADrawnProjectListsTheWinningCombination) {
  TSingleProjectInfo p = Scores();
  p.state = 1;
  p.gm = 12.5;
  TfAwardDetial frame;
  frame.ShowProject(p);
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame.MatchesLoaded(); }, kWaitMs));
  EXPECT_EQ(Shown(frame, "adv_Detail", 5, 1),
            QString::fromStdString(FormatMoney(results[0].bfrate)));
  QStringList prize;
  QString desc;
  ScopedModalHandler modal([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("足球单场--奖金明细"));
    desc = Child<HtmlLabel>(d, "st_desc")->plainText();
    auto* grid = Child<HtmlGrid>(d, "adv_Prize");
    for (int row = 1; row < grid->rowCount(); ++row)
      prize << Shown(d, "adv_Prize", 2, row) + QLatin1Char(' ') + Shown(d, "adv_Prize", 5, row);
    return int(QDialog::Accepted);
  });
  // Link "2" of the summary opens the prize detail, which lists only the winning pair.
  emit Child<HtmlLabel>(frame, "st_desc")->anchorClicked(QStringLiteral("2"));
  // The expected prize is 2 × the product of both odds × 0.65, formatted by FormatMoney: odds 3
  // and 4 give 15.60, so the window must compute and round the same way.
  const double odds = results[0].bfrate * results[2].bfrate;
  EXPECT_EQ(prize, QStringList{QStringLiteral("1:[%1] × 3:[%2] %3")
                                   .arg(QString::fromStdString(results[0].bf),
                                        QString::fromStdString(results[2].bf),
                                        QString::fromStdString(FormatMoney(2 * odds * 0.65)))});
  // The summary shows gm, 12.5, as 12.50.
  EXPECT_TRUE(desc.contains(QStringLiteral("方案中奖金额 12.50 元"))) << desc.toStdString();
}

TEST_F(FootballFrameTest, FramesOpenByNameOnlyForAProjectTheServiceHas) {
  // An unknown project of the single-match lottery opens no frame, returns -1 and shows one
  // message.
  EXPECT_EQ(Open(
                window::kFootballBets, 42, 424242, [](QDialog&) { ADD_FAILURE(); }, {},
                kSingleMatchLottery),
            -1);
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("该方案不存在！")});
}

// A slow service: the purchase runs aside while the window paints, and a
// second click meanwhile sends nothing.
class SlowProjectWindowsTest : public ProjectWindowsTest {
 protected:
  // The sandbox starts seeded with demo and with the slow fault, so each reply arrives late enough
  // for the timer to act meanwhile.
  SlowProjectWindowsTest() : ProjectWindowsTest({"--seed", "demo", "--fault", "slow:400"}) {}
};

TEST_F(SlowProjectWindowsTest, ASecondClickDuringThePurchaseSendsNothing) {
  const int id = Create("alice", SingleBets(10, 10, 1));
  const long long before = AvailableFen();
  bool lockedMeanwhile = false;
  Open(window::kSubscription, 3, id, [&](QDialog& d) {
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // One share at 1.00 yuan, so a single purchase costs 100 fen.
    Child<QLineEdit>(d, "Edit_SelfBuy")->setText(QStringLiteral("1"));
    auto* buy = Child<QPushButton>(d, "RzButton1");
    // Two answers queued: a second purchase would use the second one, so the count left afterwards
    // shows how many confirmations were asked.
    messages.queueAnswer(true);
    messages.queueAnswer(true);
    // The timer fires while the first purchase is in flight, the event loop turning meanwhile; it
    // records the lock, clicks through the input path a locked window drops, and tries to close.
    QTimer::singleShot(150, &d, [&] {
      lockedMeanwhile = IsInputLocked(&d);
      QTest::mouseClick(buy, Qt::LeftButton);
      d.reject();  // closing waits for the request too
    });
    buy->click();
    QTest::qWait(300);
    // The window is still open after the wait, as the existing note on reject says closing waits
    // for the request.
    EXPECT_TRUE(d.isVisible());
    d.hide();
  });
  EXPECT_TRUE(lockedMeanwhile);
  // One answer left means one confirmation and one purchase: 100 fen.
  EXPECT_EQ(messages.pendingAnswers(), 1) << "one question, one purchase";
  EXPECT_EQ(before - AvailableFen(), 100);
}

}  // namespace
}  // namespace zer
