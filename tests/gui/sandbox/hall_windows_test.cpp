// The joint-purchase application window and its hall against a real
// zer-sandbox: status bar links, filters, sorting, search, paging, the
// commands' answers, failed loads, and service texts that try to be markup.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <map>
#include <optional>

#include "core/account/Session.h"
#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/hall/HallCommands.h"
#include "core/protocol/ecProtocol.h"
#include "gui/hall/PageSwap.h"
#include "gui/hall/ZERAvadid_HM.h"
#include "gui/plugin/ClientCode.h"
#include "gui/plugin/DLT_HMApp.h"
#include "gui/plugin/WindowOpeners.h"
#include "gui/plugin/uFrmShowURL.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/HtmlMarkup.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Openers.h"
#include "gui/widgets/WebView.h"
#include "gui/widgets/WindowSnapshot.h"
#include "support/SandboxWindowTest.h"

namespace zer {
namespace {

using test::Child;

// Records what a window opened through the registry was asked for.
// Stands in for a window for one scope; the window registered before comes back after it.
struct FakeWindow {
  // Saves the opener registered under the name and installs one that records each request's
  // arguments and returns answer.
  explicit FakeWindow(const char* name, int answer = 1) : name_(name), previous_(OpenerOf(name)) {
    RegisterOpener(name_, [this, answer](QWidget*, const TOpenArgs& args) {
      opened.push_back(args);
      return answer;
    });
  }
  // Puts the saved opener back, so a test's fake never leaks into the next scope.
  ~FakeWindow() { RegisterOpener(name_, previous_); }
  // Copying is deleted because the registered lambda captures this; a copy would leave it
  // recording into the original.
  FakeWindow(const FakeWindow&) = delete;
  FakeWindow& operator=(const FakeWindow&) = delete;
  std::string name_;
  TOpener previous_;
  std::vector<TOpenArgs> opened;
};

// No window of that name for one scope.
struct NoWindow {
  // Registers no opener under the name for the scope; the destructor puts the saved one back.
  explicit NoWindow(const char* name) : name_(name), previous_(OpenerOf(name)) {
    RegisterOpener(name_, nullptr);
  }
  ~NoWindow() { RegisterOpener(name_, previous_); }
  NoWindow(const NoWindow&) = delete;
  NoWindow& operator=(const NoWindow&) = delete;
  std::string name_;
  TOpener previous_;
};

// Opens the hall window as the plug-in does, drives it through its own widgets and signals, and
// waits out every load with Settle.
class HallSandboxTest : public test::DemoWindowTest {
 protected:
  using DemoWindowTest::DemoWindowTest;

  // The window is destroyed first, before the base class tears the rest down.
  void TearDown() override {
    app.reset();
    DemoWindowTest::TearDown();
  }

  // Projects of the logged-in user straight through the protocol: single bets to come later.
  std::vector<int> CreateProjects(int count, int pid = 3, int money = 2) {
    // Each project is made through the protocol for the user logged in at the time, so tests
    // switch users to vary the owner.
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
      ids.push_back(CreateProject(LaterUploadProject(pid, money, 2, "测试方案")));
    return ids;
  }

  // Opens the window as the plug-in does and waits for the first list.
  void Open() {
    // SetLottery passes the lottery, its name and one more value before the window is shown.
    app = std::make_unique<TfDLT_HMApp>();
    // Counts each time the window tells the host the user changed.
    app->OnUserChange = [this](QObject&) { ++userChanges; };
    app->SetLottery(28, {{28, "大乐透", 2}});
    app->show();
    // Settled first, so Hall() and the grid are read after the first list has arrived.
    Settle();
    hall = app->Hall();
    grid = Child<HtmlGrid>(*app, "adv_List");
  }

  // Waits until no load is under way.
  void Settle() { QTRY_VERIFY_WITH_TIMEOUT(!IsInputLocked(app.get()), 20000); }

  // Chooses the tab of a play page (0-4).
  void ChooseTab(int page) {
    // Tabs are matched by their page data, not their index, since tab positions need not follow
    // page numbers.
    auto* tabs = Child<QTabBar>(*app, "pg_Play");
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabData(i).toInt() == page) tabs->setCurrentIndex(i);
    Settle();
  }
  void Filter(int kind) {
    // The filter label's link text is the filter kind, so emitting it works like a click on that
    // filter.
    emit Child<HtmlLabel>(*app, "lb_Filter")->anchorClicked(QString::number(kind));
  }
  void ClickGrid(int col, int row, const QString& anchor) {
    // Grid anchors are "command|argument" texts; a click may start a load, hence the Settle.
    emit grid->anchorClicked(col, row, anchor);
    Settle();
  }
  void Search(const QString& text) {
    // The search runs on the button, not on typing.
    Child<QLineEdit>(*app, "ed_Search")->setText(text);
    Child<QPushButton>(*app, "bt_Search")->click();
  }

  // Plain texts of the grid's project rows (header row left out).
  std::vector<QStringList> Rows() const {
    // Row 0 is the header; rows whose first cell is empty are blank filler and are skipped.
    std::vector<QStringList> rows;
    for (int r = 1; r < grid->rowCount(); ++r) {
      if (grid->cells(0, r).isEmpty()) continue;
      QStringList cells;
      for (int c = 0; c < grid->columnCount(); ++c) cells << MarkupPlainText(grid->cells(c, r));
      rows.push_back(cells);
    }
    return rows;
  }
  // Ids in the hall's shown order, across all pages, not only the visible 50.
  std::vector<int> ShownIds() const {
    std::vector<int> ids;
    for (int i = 0; i < hall->ShownCount(); ++i) ids.push_back(hall->ShownRow(i).id);
    return ids;
  }

  // Reset in TearDown; hall and grid point into it and are valid only while it lives.
  std::unique_ptr<TfDLT_HMApp> app;
  TfZERAvadid_HM* hall = nullptr;
  HtmlGrid* grid = nullptr;
  int userChanges = 0;
};

// Alice's project is created first, then demo's two, so the list holds waiting projects of both
// owners.
TEST_F(HallSandboxTest, OpensOnTheCurrentIssueWithOpenSingleBetProjects) {
  LogIn("alice");
  const std::vector<int> alices = CreateProjects(1);
  LogIn("demo");
  const std::vector<int> mine = CreateProjects(2);
  Open();
  EXPECT_EQ(app->windowTitle(), QStringLiteral("大乐透合买"));
  EXPECT_EQ(app->size(), QSize(792, 566));
  // Opening reports the user to the host exactly once.
  EXPECT_EQ(userChanges, 1);  // the host hears of the user once at the start
  EXPECT_EQ(Child<QComboBox>(*app, "com_Exp")->currentText().toStdString(), ActiveIssue());
  EXPECT_EQ(hall->PlayId(), 3);
  EXPECT_EQ(hall->SortKey(), hall::kDefaultSortKey);
  EXPECT_EQ(hall->FilterKind(), hall::kFilterOpen);
  EXPECT_TRUE(
      Child<HtmlLabel>(*app, "lb_stoptime")->plainText().contains(QStringLiteral("认购截止时间")));
  EXPECT_EQ(MarkupPlainText(grid->cells(4, 0)), QStringLiteral("总金额"));
  const auto rows = Rows();
  ASSERT_FALSE(rows.empty());
  for (const QStringList& row : rows) EXPECT_EQ(row[9], QStringLiteral("入伙"));
  // demo's own projects offer the upload; the others' say it is still to come.
  const auto demoOwns = [this](int id) {
    // Owner looked up in the database rather than trusting the row.
    return Db("SELECT u.name FROM projects p JOIN users u ON u.id = p.user_id WHERE p.id = " +
              std::to_string(id)) == "demo";
  };
  for (const int id : mine) EXPECT_TRUE(demoOwns(id)) << id;
  for (const int id : alices) EXPECT_FALSE(demoOwns(id)) << id;
  int ownWaiting = 0, othersWaiting = 0;
  for (int i = 0; i < hall->ShownCount(); ++i) {
    const TProjectInfo& p = hall->ShownRow(i);
    const bool own = demoOwns(p.id);
    // Only projects still waiting for codes (isup 0) are checked: demo's own get an upload link
    // "5|id", the others get plain text.
    if (p.isup == 0) {
      ++(own ? ownWaiting : othersWaiting);
      EXPECT_EQ(grid->cells(8, i + 1), own ? QStringLiteral("<A href=\"5|%1\">上传</A>").arg(p.id)
                                           : QStringLiteral("未上传"));
    }
  }
  // At least the projects made here; the seed may add more waiting rows.
  EXPECT_GE(ownWaiting, static_cast<int>(mine.size()));
  EXPECT_GE(othersWaiting, static_cast<int>(alices.size()));
  // Items whose windows are not in the plug-in are hidden, the others shown.
  EXPECT_FALSE(Child<QToolButton>(*app, "tb_SuperAdd")->isVisible());
  // Hidden when the plug-in has no window behind them; My Bets follows whether its opener is
  // registered.
  EXPECT_FALSE(Child<QToolButton>(*app, "tb_Fillter")->isVisible());
  EXPECT_TRUE(Child<QToolButton>(*app, "tb_Login")->isVisible());
  EXPECT_TRUE(Child<QToolButton>(*app, "tb_AccountIn")->isVisible());
  EXPECT_EQ(Child<QToolButton>(*app, "tb_MyTrade")->isVisible(), HasOpener(window::kMyBets));
}

// Balances start hidden as asterisks; link "2" toggles them and link "1" refreshes them.
TEST_F(HallSandboxTest, StatusBarShowsHidesAndRefreshesTheBalances) {
  Open();
  auto* money = Child<HtmlLabel>(*app, "lb_Money");
  auto* frozen = Child<HtmlLabel>(*app, "lb_DMoney");
  EXPECT_EQ(Child<QLabel>(*app, "st_User")->text(), QStringLiteral("用户: demo"));
  // Both balances start masked.
  EXPECT_TRUE(money->plainText().startsWith(QStringLiteral("可用余额: ****** 元")));
  EXPECT_TRUE(frozen->plainText().startsWith(QStringLiteral("冻结资金: ****** 元")));
  const int changes = userChanges;
  // A toggle shows the balance with the refresh and hide links, and does not count as a user
  // change.
  emit money->anchorClicked(QStringLiteral("2"));
  EXPECT_TRUE(UserInfo.ShowMoney);
  EXPECT_EQ(
      money->plainText(),
      QStringLiteral("可用余额: %1元 (刷新)(不显示)").arg(QString::number(UserInfo.Money, 'f', 2)));
  EXPECT_TRUE(frozen->plainText().startsWith(
      QStringLiteral("冻结资金: %1元").arg(QString::number(UserInfo.DMoney, 'f', 2))));
  EXPECT_EQ(userChanges, changes);  // a toggle is not news for the host

  // "刷新" logs in again and shows what the service holds now.
  Exec("UPDATE users SET um = 123456 WHERE name = 'demo'");
  // 123456 fen is 1234.56 yuan; the refresh logs in again, so the host hears of the user once
  // more.
  emit money->anchorClicked(QStringLiteral("1"));
  EXPECT_EQ(UserInfo.Money, 1234.56);
  EXPECT_TRUE(money->plainText().startsWith(QStringLiteral("可用余额: 1234.56元")));
  EXPECT_EQ(userChanges, changes + 1);
  emit money->anchorClicked(QStringLiteral("2"));
  EXPECT_FALSE(UserInfo.ShowMoney);
  EXPECT_TRUE(money->plainText().startsWith(QStringLiteral("可用余额: ****** 元")));

  // The frozen funds open the statement in its frozen-funds view, not today's statement.
  FakeWindow frozenView(window::kFrozenFunds), statement(window::kStatement);
  // Only the frozen-funds opener receives the click; the statement window stays untouched.
  emit frozen->anchorClicked(QStringLiteral("1"));
  EXPECT_EQ(frozenView.opened.size(), 1u);
  EXPECT_TRUE(statement.opened.empty());
}

// Each filter's rows are recomputed from AllRows with the predicate and compared with what the
// hall shows.
TEST_F(HallSandboxTest, EachFilterShowsItsRowsAndTheAmountBoxesExcludeEachOther) {
  CreateProjects(2);
  Open();
  ChooseTab(1);  // compound: every hall state is seeded there
  const size_t all = hall->AllRows().size();
  struct Case {
    int kind;
    std::function<bool(const TProjectInfo&)> passes;
  };
  // Full means ismy 1 and not cancelled, open means ismy 0 and not cancelled; the others test the
  // cancel flag, the guarantee flag and the demo owner.
  const Case cases[] = {
      {hall::kFilterFull, [](const TProjectInfo& p) { return p.ismy == 1 && p.isrt == 0; }},
      {hall::kFilterOpen, [](const TProjectInfo& p) { return p.ismy == 0 && p.isrt == 0; }},
      {hall::kFilterCancelled, [](const TProjectInfo& p) { return p.isrt == 1; }},
      {hall::kFilterGuaranteed, [](const TProjectInfo& p) { return p.isbd == 1; }},
      {hall::kFilterMine, [](const TProjectInfo& p) { return p.fname == "demo"; }},
      {hall::kFilterAll, [](const TProjectInfo&) { return true; }},
  };
  for (const Case& c : cases) {
    Filter(c.kind);
    size_t expected = 0;
    for (const TProjectInfo& p : hall->AllRows()) expected += c.passes(p) ? 1 : 0;
    EXPECT_EQ(static_cast<size_t>(hall->ShownCount()), expected) << c.kind;
    // The grid shows the first page only, at most 50 rows.
    EXPECT_EQ(Rows().size(), std::min<size_t>(expected, 50)) << c.kind;
    for (int i = 0; i < hall->ShownCount(); ++i) EXPECT_TRUE(c.passes(hall->ShownRow(i))) << c.kind;
    // The chosen filter's link is wrapped in red font.
    const QString label = Child<HtmlLabel>(*app, "lb_Filter")->text();
    EXPECT_TRUE(
        label.contains(QStringLiteral("<A href=\"%1\"><FONT color=\"#FF0000\">").arg(c.kind)));
  }
  // The last case is kFilterAll, so every row is shown again.
  EXPECT_EQ(static_cast<size_t>(hall->ShownCount()), all);
  Filter(hall::kFilterCancelled);
  EXPECT_GT(hall->ShownCount(), 0);
  // Cancelled rows show 已撤单 in the action column instead of 入伙.
  for (const QStringList& row : Rows()) EXPECT_EQ(row[9], QStringLiteral("已撤单"));

  Filter(hall::kFilterAll);
  // A project of exactly 1000 yuan sits on the boundary and counts as a thousand or more.
  const auto small = std::find_if(hall->AllRows().begin(), hall->AllRows().end(),
                                  [](const TProjectInfo& p) { return p.am < 1000; });
  // A project under 1000 yuan is raised to exactly the boundary to test the comparison.
  ASSERT_NE(small, hall->AllRows().end());
  const int atThreshold = small->id;
  // The database holds fen: 100000 is 1000 yuan.
  Exec("UPDATE projects SET am = 100000 WHERE id = " + std::to_string(atThreshold));
  // Refresh so the hall reloads the changed amount.
  Child<QPushButton>(*app, "bt_Refrush")->click();
  Settle();
  // Comma-joined ids of the loaded rows; the database queries below are limited to them.
  std::string listed;
  for (const TProjectInfo& p : hall->AllRows())
    listed += (listed.empty() ? "" : ",") + std::to_string(p.id);
  const auto idsOf = [this](const std::string& sql) {
    std::vector<int> ids;
    for (const std::string& id : test::QueryColumn(sandbox.DbPath(), sql))
      ids.push_back(std::stoi(id));
    return ids;
  };
  const std::vector<int> thousandUp =
      idsOf("SELECT id FROM projects WHERE am >= 100000 AND id IN (" + listed + ") ORDER BY id");
  const auto shownSorted = [this] {
    std::vector<int> ids = ShownIds();
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  auto* up = Child<QCheckBox>(*app, "cb_1000Up");
  auto* down = Child<QCheckBox>(*app, "cb_1000down");
  // Clicked with the mouse so the box's own click handling runs, including unchecking the other
  // box.
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(shownSorted(), thousandUp);
  EXPECT_NE(std::find(thousandUp.begin(), thousandUp.end(), atThreshold), thousandUp.end());
  // Checking the under-1000 box clears the other, and the two lists split all rows between them.
  QTest::mouseClick(down, Qt::LeftButton);
  EXPECT_FALSE(up->isChecked());
  EXPECT_EQ(shownSorted(), idsOf("SELECT id FROM projects WHERE am < 100000 AND id IN (" + listed +
                                 ") ORDER BY id"));
  EXPECT_EQ(static_cast<size_t>(hall->ShownCount()), all - thousandUp.size());
  // A second click unchecks it, and every row is back.
  QTest::mouseClick(down, Qt::LeftButton);
  EXPECT_EQ(static_cast<size_t>(hall->ShownCount()), all);
}

// Top rows (higher order) always come first; within them a header click sorts ascending, and a
// second click sorts descending.
TEST_F(HallSandboxTest, HeadersSortAscendingThenDescendingWithTopRowsFirst) {
  Open();
  ChooseTab(1);
  Filter(hall::kFilterAll);
  ASSERT_GT(hall->ShownCount(), 3);
  const auto amounts = [this] {
    std::vector<std::pair<int, double>> v;
    for (int i = 0; i < hall->ShownCount(); ++i)
      v.emplace_back(hall->ShownRow(i).order, hall->ShownRow(i).am);
    return v;
  };
  // Expected order: higher order value first, then the amount in the asked direction; the sort is
  // stable so ties keep their place.
  const auto sortedBy = [](std::vector<std::pair<int, double>> v, bool ascending) {
    std::stable_sort(v.begin(), v.end(), [ascending](const auto& a, const auto& b) {
      if (a.first != b.first) return a.first > b.first;
      return ascending ? a.second < b.second : a.second > b.second;
    });
    return v;
  };
  // Column 6 maps to sort key 4, and then to 5 when clicked again.
  ClickGrid(6, 0, QStringLiteral("0|6"));  // 总金额 of a compound list
  EXPECT_EQ(hall->SortKey(), 4);
  EXPECT_EQ(amounts(), sortedBy(amounts(), true));
  ClickGrid(6, 0, QStringLiteral("0|6"));
  EXPECT_EQ(hall->SortKey(), 5);
  EXPECT_EQ(amounts(), sortedBy(amounts(), false));
  // The amount column shows the yuan figure after ￥.
  EXPECT_EQ(Rows()[0][6], QStringLiteral("￥%1").arg(hall->ShownRow(0).am));
  ClickGrid(0, 0, QStringLiteral("0|0"));
  EXPECT_EQ(hall->SortKey(), 0);
  ClickGrid(0, 0, QStringLiteral("0|0"));
  EXPECT_EQ(hall->SortKey(), 1);
  // Key 1 is proid descending within each order group.
  for (int i = 1; i < hall->ShownCount(); ++i) {
    const TProjectInfo &a = hall->ShownRow(i - 1), &b = hall->ShownRow(i);
    EXPECT_TRUE(a.order > b.order || (a.order == b.order && a.proid >= b.proid));
  }
  ClickGrid(4, 0, QStringLiteral("0|4"));  // 方案内容 has no key: the order stays
  EXPECT_EQ(hall->SortKey(), 1);
}

// The search keeps the current order and is forgotten by the next rebuild.
TEST_F(HallSandboxTest, SearchIsOneShotAndKeepsTheOrder) {
  Open();
  ChooseTab(1);
  Filter(hall::kFilterAll);
  ClickGrid(6, 0, QStringLiteral("0|6"));
  // Spaces and case are ignored: "  ALICE " finds alice's rows.
  Search(QStringLiteral("  ALICE "));
  ASSERT_GT(hall->ShownCount(), 0);
  double last = -1;
  for (int i = 0; i < hall->ShownCount(); ++i) {
    EXPECT_EQ(hall->ShownRow(i).fname, "alice");
    // Ascending amount is checked only among rows with order 0, since top rows come first
    // regardless.
    if (hall->ShownRow(i).order == 0) {
      EXPECT_GE(hall->ShownRow(i).am, last);
      last = hall->ShownRow(i).am;
    }
  }
  const std::string proid = hall->ShownRow(0).proid;
  // A project number matches case-insensitively.
  Search(QString::fromStdString(proid).toLower());
  ASSERT_EQ(hall->ShownCount(), 1);
  EXPECT_EQ(hall->ShownRow(0).proid, proid);
  // An empty search matches nothing, and the grid keeps its header plus one blank row.
  Search(QString());
  EXPECT_EQ(hall->ShownCount(), 0);
  EXPECT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(hall->Pager()->PageCount(), 0);
  EXPECT_TRUE(hall->Pager()->PageLabel()->plainText().contains(QStringLiteral("共 0 页")));
  Filter(hall::kFilterAll);  // any other rebuild forgets the search
  EXPECT_EQ(static_cast<size_t>(hall->ShownCount()), hall->AllRows().size());
}

// Pages hold 50 rows each, and a project linked from any page comes into view after the reload.
TEST_F(HallSandboxTest, PagesOfFiftyAndFocusAfterAReload) {
  CreateProjects(140);
  Open();
  ASSERT_GT(hall->ShownCount(), 130);
  TPageSwap* pager = hall->Pager();
  // For example 140 rows give (140 + 49) / 50 = 3 pages.
  EXPECT_EQ(pager->PageCount(), (hall->ShownCount() + 49) / 50);
  EXPECT_EQ(Rows().size(), 50u);
  // Page links are 1-based: "2" is index 1.
  emit pager->PageLabel()->anchorClicked(QStringLiteral("2"));
  EXPECT_EQ(pager->PageIndex(), 1);
  // Row 50 is the first row of page 2; the link "1|id" shows the project number.
  EXPECT_EQ(grid->cells(0, 1), QStringLiteral("<A href=\"1|%1\">%2</A>")
                                   .arg(hall->ShownRow(50).id)
                                   .arg(QString::fromStdString(hall->ShownRow(50).proid)));
  emit pager->PageLabel()->anchorClicked(QStringLiteral("3"));
  EXPECT_EQ(static_cast<int>(Rows().size()), std::min(50, hall->ShownCount() - 100));
  EXPECT_EQ(grid->cells(9, 1),
            QStringLiteral("<A href=\"1|%1\">入伙</A>").arg(hall->ShownRow(100).id));

  // A subscription through the project link brings that project into view.
  FakeWindow subscription(window::kSubscription);
  // Row 130 is on page 3 (index 2), at grid row 130 − 100 + 1 = 31.
  const int target = hall->ShownRow(130).id;
  // The subscription opener returns 1, so the hall reloads, moves to the project's page and
  // selects its row.
  ClickGrid(0, 31, QStringLiteral("1|%1").arg(target));
  ASSERT_EQ(subscription.opened.size(), 1u);
  EXPECT_EQ(subscription.opened[0].id, target);
  EXPECT_EQ(subscription.opened[0].lottery, 28);
  EXPECT_EQ(subscription.opened[0].play, 3);
  EXPECT_EQ(hall->FocusProjectId, target);
  EXPECT_EQ(hall->Pager()->PageIndex(), 2);
  EXPECT_EQ(grid->currentRow(), 31);
  EXPECT_EQ(grid->rowAt(0), 19);
}

TEST_F(HallSandboxTest, CommandsAnswerAsTheHallExpects) {
  Open();
  // The lowest project id of play 3 in the active issue.
  const int project =
      std::stoi(Db("SELECT MIN(id) FROM projects WHERE pid = 3 AND exp = '" + ActiveIssue() + "'"));
  {
    // No window registered: nothing is asked of the service.
    NoWindow none(window::kSubscription);
    // With no opener registered the command returns -1.
    EXPECT_EQ(app->RunCommand(nullptr, 22, hall::SubscribeText(28, 3, project)), -1);
  }
  {
    FakeWindow subscription(window::kSubscription);
    // Lottery 10028 reaches the opener as 28.
    EXPECT_EQ(app->RunCommand(nullptr, 22, hall::SubscribeText(10028, 3, project)), 1);
    ASSERT_EQ(subscription.opened.size(), 1u);
    EXPECT_EQ(subscription.opened[0].lottery, 28);
  }
  // A project the service does not know: the subscription window's opener says so, and -1.
  EXPECT_EQ(app->RunCommand(nullptr, 22, hall::SubscribeText(28, 3, 999999)), -1);
  // The opener's own message for an unknown project.
  ASSERT_FALSE(messages.texts().isEmpty());
  EXPECT_EQ(messages.texts().back(), QStringLiteral("该方案不存在！"));
  {
    // The command returns whatever the opener answers, here 77.
    FakeWindow initiation(window::kFileInitiation, 77);
    EXPECT_EQ(app->RunCommand(nullptr, 21, hall::FileInitiationText(28, 3, ActiveIssue())), 77);
    // Play 101 passes through, while the unknown issue "1999001" is replaced by the active one.
    EXPECT_EQ(app->RunCommand(nullptr, 21, hall::FileInitiationText(28, 101, "1999001")), 77);
    ASSERT_EQ(initiation.opened.size(), 2u);
    EXPECT_EQ(initiation.opened[0].issue, ActiveIssue());
    EXPECT_EQ(initiation.opened[0].text, "大乐透基本玩法单式发起");
    EXPECT_EQ(initiation.opened[1].play, 101);
    EXPECT_EQ(initiation.opened[1].issue,
              ActiveIssue());  // an unknown issue gives way to the current
  }
  {
    FakeWindow upload(window::kLaterUpload, -1);
    // The command returns 1 even though the opener answered -1; 160.5 yuan reaches it as "160".
    EXPECT_EQ(app->RunCommand(nullptr, 23, hall::LaterUploadText("a|b", 28, 3, project, 160.5)), 1);
    ASSERT_EQ(upload.opened.size(), 1u);
    EXPECT_EQ(upload.opened[0].issue, "a|b");
    EXPECT_EQ(upload.opened[0].text, "160");
    EXPECT_EQ(upload.opened[0].id, project);
  }
  // Web pages: what each answers and where it goes.
  std::vector<QString> addresses;
  // Records the address of each web page opened and accepts its dialog.
  ScopedModalHandler pages([&](QDialog& d) {
    if (auto* page = qobject_cast<TFrmShowURL*>(&d))
      addresses.push_back(page->IIE()->lastAddress());
    return int(QDialog::Accepted);
  });
  // Kinds 1 and 2 open the user page; the commands return 1 and 0 respectively.
  EXPECT_EQ(app->RunCommand(nullptr, 24, hall::WebPageText(1, 28, 3, project, "alice")), 1);
  EXPECT_EQ(app->RunCommand(nullptr, 25, hall::WebPageText(2, 28, 3, project, "alice")), 0);
  // The query says type 5 whatever page kind was asked for.
  EXPECT_EQ(app->RunCommand(nullptr, 26, "4|28|3|" + std::to_string(project)), -1);
  // Three pages opened, the third from the raw "4|..." text.
  ASSERT_EQ(addresses.size(), 3u);
  EXPECT_TRUE(addresses[0].endsWith(QStringLiteral("/web/user.aspx?kind=1&name=alice")));
  EXPECT_TRUE(addresses[1].endsWith(QStringLiteral("/web/user.aspx?kind=2&name=alice")));
  EXPECT_TRUE(addresses[2].contains(QStringLiteral("/web/sample.aspx?lotid=28&pid=3?type=5&sid=")));
  EXPECT_TRUE(addresses[2].contains(QStringLiteral("&lotid=28&pid=3&id=%1&crc=").arg(project)));
  messages.clear();
  // An unknown page kind opens nothing and gives the 没有这种页面！ message.
  EXPECT_EQ(app->RunCommand(nullptr, 24, hall::WebPageText(99, 28, 3, project, "x")), -1);
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("没有这种页面！")});
  EXPECT_EQ(addresses.size(), 3u);
}

// Logged out, each command asks for a login first, and a cancelled login stops it.
TEST_F(HallSandboxTest, CommandsAskForALoginFirst) {
  Open();
  UserInfo.IsLogin = false;
  int logins = 0;
  ScopedModalHandler cancel([&](QDialog& d) {
    logins += d.objectName() == QLatin1String("fecLogin") ? 1 : 0;
    return int(QDialog::Rejected);
  });
  FakeWindow subscription(window::kSubscription);
  // The command returns 0 after the cancelled login, and the subscription opener is never called.
  EXPECT_EQ(app->RunCommand(nullptr, 22, "28|3|1"), 0);
  EXPECT_EQ(logins, 1);
  EXPECT_TRUE(subscription.opened.empty());
  // The grid's project link goes the same way and reloads nothing.
  ClickGrid(0, 1, QStringLiteral("1|1"));
  // The grid link asks for the same login and opens nothing.
  EXPECT_EQ(logins, 2);
  EXPECT_TRUE(subscription.opened.empty());
}

TEST_F(HallSandboxTest, HostileNamesAndCodesShowAsTextAndLinksCarryIds) {
  // A name holding markup, pipes and an anchor, and a code holding a tag and an entity, must show
  // as literal text.
  const std::string hostile = "<b>x</b>|9|<A href=\"4|1\">y</A>";
  Exec("UPDATE users SET name = '" + hostile + "' WHERE name = 'bob'");
  Exec("UPDATE projects SET code = '<img src=x>|01&amp;' WHERE pid = 1");
  Open();
  // The snapshot gives each grid's cell texts and anchors as JSON; this picks adv_List.
  const auto gridOf = [this] {
    for (const QJsonValue& g : SnapshotWindow(app.get())[QStringLiteral("grids")].toArray())
      if (g[QStringLiteral("name")] == QStringLiteral("adv_List")) return g.toObject();
    return QJsonObject();
  };
  ChooseTab(1);  // alice's compound codes
  Filter(hall::kFilterAll);
  int codes = 0;
  for (const QJsonValue& row : gridOf()[QStringLiteral("rows")].toArray()) {
    const QString code = row.toArray()[4].toString();  // empty: not public yet
    if (code.isEmpty()) continue;
    EXPECT_EQ(code, QStringLiteral("<img src=x>|01&amp;"));
    ++codes;
  }
  EXPECT_GT(codes, 0);
  ChooseTab(4);  // bob's banker/drag projects
  Filter(hall::kFilterAll);
  const QJsonObject list = gridOf();
  int hostileRows = 0;
  for (const QJsonValue& row : list[QStringLiteral("rows")].toArray()) {
    const QString name = row.toArray()[1].toString();
    if (name.startsWith(QStringLiteral("<b>"))) {
      // Rows of the hostile user show the name as typed, with the (保) suffix allowed.
      ++hostileRows;
      EXPECT_TRUE(name == QString::fromStdString(hostile) ||
                  name == QString::fromStdString(hostile) + QStringLiteral("(保)"));
    }
  }
  EXPECT_GT(hostileRows, 0);
  // Every anchor has exactly one pipe, so the pipes inside the name never reach a link; links
  // carry ids.
  for (const QJsonValue& a : list[QStringLiteral("anchors")].toArray()) {
    const QString anchor = a.toArray()[2].toString();
    EXPECT_TRUE(anchor.count(u'|') == 1) << anchor.toStdString();
  }
  // The name link asks for the page of the name the row holds, whole.
  int row = 0;
  // Grid rows are 1-based because row 0 is the header.
  for (int i = 0; i < hall->ShownCount() && !row; ++i)
    if (hall->ShownRow(i).fname == hostile) row = i + 1;
  ASSERT_GT(row, 0);
  const int id = hall->ShownRow(row - 1).id;
  // The name cell's link opens with "2|id", not the name.
  EXPECT_EQ(grid->cells(1, row).left(grid->cells(1, row).indexOf(u'>') + 1),
            QStringLiteral("<A href=\"2|%1\">").arg(id));
  std::vector<QString> addresses;
  ScopedModalHandler pages([&](QDialog& d) {
    if (auto* page = qobject_cast<TFrmShowURL*>(&d))
      addresses.push_back(page->IIE()->lastAddress());
    return int(QDialog::Accepted);
  });
  // The href between the first pair of quotes is clicked as the grid would report it.
  ClickGrid(1, row, grid->cells(1, row).section(u'"', 1, 1));
  ASSERT_EQ(addresses.size(), 1u);
  // The page asks for the whole name, URL-encoded.
  EXPECT_TRUE(addresses[0].endsWith(QString::fromStdString("name=" + UrlEncode(hostile))));
}

TEST_F(HallSandboxTest, InitiatingReloadsOnlyForANewProjectAndShowsIt) {
  Open();
  ChooseTab(1);
  Filter(hall::kFilterAll);
  ASSERT_GE(hall->Pager()->PageCount(), 3);
  // Page 2 (index 1) is shown, and the newest row is taken from page 3 (row 120).
  emit hall->Pager()->PageLabel()->anchorClicked(QStringLiteral("2"));
  const int newest = hall->ShownRow(120).id;
  {
    // A cancelled window leaves the page as it was.
    FakeWindow initiation(window::kCompoundInitiation, 0);
    Child<QPushButton>(*app, "bt_FQ")->click();
    Settle();
    ASSERT_EQ(initiation.opened.size(), 1u);
    // Play 1 in the active issue is what the compound initiation window is asked for.
    EXPECT_EQ(initiation.opened[0].play, 1);
    EXPECT_EQ(initiation.opened[0].issue, ActiveIssue());
    EXPECT_EQ(hall->Pager()->PageIndex(), 1);
    EXPECT_EQ(hall->FilterKind(), hall::kFilterAll);
  }
  // A new project reloads the list and brings that project into view.
  FakeWindow initiation(window::kCompoundInitiation, newest);
  // The opener returns the id of a project on page 3, so the reload lands on index 2.
  Child<QPushButton>(*app, "bt_FQ")->click();
  Settle();
  EXPECT_EQ(hall->FocusProjectId, newest);
  EXPECT_EQ(hall->Pager()->PageIndex(), 2);
}

TEST_F(HallSandboxTest, PlayTabsBankerDragRowsAndTheHiddenTab) {
  Open();
  auto* tabs = Child<QTabBar>(*app, "pg_Play");
  QStringList captions;
  for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
  // Four captions for page numbers 0 to 4: one page has no visible tab.
  EXPECT_EQ(captions,
            (QStringList{QStringLiteral("基本玩法单式合买"), QStringLiteral("基本玩法复式合买"),
                         QStringLiteral("附加玩法复式合买"), QStringLiteral("胆拖玩法复式合买")}));
  EXPECT_EQ(hall->PlayId(), 3);
  ChooseTab(4);
  EXPECT_EQ(hall->PlayId(), 135);
  // The current play's tab has its own colour (set when the bar paints).
  tabs->grab();
  // Colours are set during painting, which grab() forces; the current tab gets one colour and
  // every other tab another.
  for (int i = 0; i < tabs->count(); ++i)
    EXPECT_EQ(tabs->tabTextColor(i), ColorFromNumber(i == tabs->currentIndex() ? 27630 : 7684900))
        << i;
  EXPECT_EQ(MarkupPlainText(grid->cells(4, 0)), QStringLiteral("方案内容"));
  Filter(hall::kFilterAll);
  int tall = 0;
  for (int i = 0; i < std::min(hall->ShownCount(), 50); ++i) {
    const TProjectInfo& p = hall->ShownRow(i);
    // Rows with codes and no '$' are drawn 105 pixels high, the others 21.
    const bool bankerDrag = !p.code.empty() && p.code.find('$') == std::string::npos;
    EXPECT_EQ(grid->rowHeight(i + 1), bankerDrag ? 105 : 21) << p.code;
    tall += bankerDrag ? 1 : 0;
  }
  EXPECT_GT(tall, 0);
  // Another tab loads its list with the default filter, and clears the amount boxes.
  Child<QCheckBox>(*app, "cb_1000Up")->setChecked(true);
  // Changing tab resets the filter to open and clears the amount box.
  ChooseTab(3);
  EXPECT_EQ(hall->PlayId(), 100);
  EXPECT_EQ(hall->FilterKind(), hall::kFilterOpen);
  EXPECT_FALSE(Child<QCheckBox>(*app, "cb_1000Up")->isChecked());
}

// A new issue resets the filter and the amount boxes but keeps the sort key chosen before.
TEST_F(HallSandboxTest, IssueChangeResetsTheFilterAndKeepsTheOrder) {
  Open();
  ChooseTab(1);
  Filter(hall::kFilterAll);
  ClickGrid(6, 0, QStringLiteral("0|6"));
  Child<QCheckBox>(*app, "cb_1000down")->setChecked(true);
  auto* issues = Child<QComboBox>(*app, "com_Exp");
  const int other =
      issues->findText(QString::fromStdString(ActiveIssue())) - 1;  // the closed issue
  ASSERT_GE(other, 0);
  // setCurrentIndex does not emit activated, so it is emitted as a user's choice would.
  issues->setCurrentIndex(other);
  emit issues->activated(other);
  Settle();
  EXPECT_EQ(hall->Expect().exp, issues->itemText(other).toStdString());
  EXPECT_EQ(hall->FilterKind(), hall::kFilterOpen);
  EXPECT_TRUE(Child<HtmlLabel>(*app, "lb_Filter")
                  ->text()
                  .contains(QStringLiteral("<FONT color=\"#FF0000\">未满员</Font>")));
  EXPECT_FALSE(Child<QCheckBox>(*app, "cb_1000down")->isChecked());
  // Key 4 from the earlier column-6 click survives the issue change.
  EXPECT_EQ(hall->SortKey(), 4);
  for (const TProjectInfo& p : hall->AllRows()) EXPECT_EQ(p.exp, hall->Expect().exp);
}

// With the service stopped, a refresh keeps the old rows and shows the network error, while an
// issue change empties the list.
TEST_F(HallSandboxTest, FailedLoadsClearAfterAnIssueChangeAndSayWhyOnRefresh) {
  Open();
  ChooseTab(1);
  Filter(hall::kFilterAll);
  const int shown = hall->ShownCount();
  ASSERT_GT(shown, 0);
  // Stopping the sandbox makes every later request fail.
  ASSERT_TRUE(sandbox.Stop());
  messages.clear();
  Child<QPushButton>(*app, "bt_Refrush")->click();
  Settle();
  EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(kNetworkErrorMessage)});
  EXPECT_EQ(hall->ShownCount(), shown);  // 刷新列表 keeps what was there

  auto* issues = Child<QComboBox>(*app, "com_Exp");
  // The next issue, wrapping to the first at the end.
  const int other = (issues->currentIndex() + 1) % issues->count();
  issues->setCurrentIndex(other);
  emit issues->activated(other);
  Settle();
  // The new issue's load failed, so nothing is shown rather than the old issue's rows.
  EXPECT_EQ(hall->ShownCount(), 0);  // never the old issue's rows under the new one
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(MarkupPlainText(grid->cells(0, 0)), QStringLiteral("方案编号"));
}

class SlowHallTest : public HallSandboxTest {
 protected:
  // Same fixture with the slow fault, so a load lasts long enough to click during it.
  SlowHallTest() : HallSandboxTest({"--seed", "demo", "--fault", "slow:400"}) {}
};

// Input during a load is dropped while painting goes on, and the list ends as it was.
TEST_F(SlowHallTest, ClicksDuringALoadDoNothingWhileTheWindowPaints) {
  Open();
  Filter(hall::kFilterAll);
  const std::vector<int> before = ShownIds();
  Child<QPushButton>(*app, "bt_Refrush")->click();
  // The refresh is still loading when click returns, so the clicks below land during the load.
  ASSERT_TRUE(IsInputLocked(app.get()));
  // A click on 搜索 with an empty box would empty the list: it is dropped.
  QTest::mouseClick(Child<QPushButton>(*app, "bt_Search"), Qt::LeftButton);
  int paints = 0;
  // Counts paint events on the one widget it is installed on, and lets every event through.
  struct PaintCounter : QObject {
    int* count;
    explicit PaintCounter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++*count;
      return false;
    }
  } counter(&paints);
  // Installed on the viewport, where the grid's cells are painted.
  grid->viewport()->installEventFilter(&counter);
  grid->viewport()->update();
  QTest::qWait(50);
  EXPECT_TRUE(IsInputLocked(app.get()));
  EXPECT_GT(paints, 0);
  Settle();
  grid->viewport()->removeEventFilter(&counter);
  // The dropped empty search left the list as it was before the refresh.
  EXPECT_EQ(ShownIds(), before);
}

}  // namespace
}  // namespace zer
