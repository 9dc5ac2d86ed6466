// The record windows against a real zer-sandbox: the statement, my bets and the
// chase windows show what the service holds, a failed query shows nothing,
// stopping a chase gives back exactly its money, and a user never sees the
// rows of the user before.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <set>

#include "core/account/ChaseRules.h"
#include "core/account/RecordCells.h"
#include "core/account/RecordCsv.h"
#include "core/account/Session.h"
#include "core/account/StatementRules.h"
#include "core/account/TradeRules.h"
#include "core/common/FileUtil.h"
#include "core/common/LocalDate.h"
#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/AccountDetail.h"
#include "gui/account/RecordParts.h"
#include "gui/account/SuperAddDetail.h"
#include "gui/account/SuperAddRec.h"
#include "gui/account/TradeSearch.h"
#include "gui/plugin/ClientCode.h"
#include "gui/plugin/HostLotteryList.h"
#include "gui/plugin/WindowOpeners.h"
#include "gui/plugin/zer_avadidMain.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Openers.h"
#include "gui/widgets/SaveFileDialog.h"
#include "support/SandboxWindowTest.h"

namespace zer {
namespace {

using std::chrono::days;
using test::Child;

// Today as the windows see it: the statement rows added below lie before it.
const TDate kToday = std::chrono::year_month_day{std::chrono::year{2030}, std::chrono::month{6},
                                                 std::chrono::day{15}};
// The number of days AddStatementDays fills, two rows each, so a full seeding holds 240 statement
// rows; the export test expects that many records.
constexpr int kStatementDays = 120;

// The plain text of a grid cell.
QString Cell(HtmlGrid* grid, int col, int row) {
  // Cell takes the column before the row, while QTableWidget::item takes the row first. A cell
  // that was never filled has no item and reads as an empty string, which the tests use to see
  // where the shown rows end.
  const QTableWidgetItem* item = grid->item(row, col);
  return item ? item->text() : QString();
}

// Rounds to the nearest fen instead of truncating, since yuan arrive as doubles: a product such as
// 136.9999... becomes 137, where a cast would give 136 and totals would drift from the service's
// integer sums.
long long FenOf(double yuan) {
  return std::llround(yuan * 100);
}

// Records which project window a window asked for, in place of the project windows.
class ProjectWindows {
 public:
  // Both lambdas capture this, so the destructor must replace the openers before the object goes
  // away. Each call appends the window name and its arguments in order and returns 1.
  ProjectWindows() {
    for (const char* name : {window::kJointDetail, window::kBehalfDetail})
      RegisterOpener(name, [this, name](QWidget*, const TOpenArgs& args) {
        opened.emplace_back(name, args);
        return 1;
      });
  }
  // Registers empty openers under both names so that later tests do not reach lambdas that point
  // at this destroyed object.
  ~ProjectWindows() {
    RegisterOpener(window::kJointDetail, {});
    RegisterOpener(window::kBehalfDetail, {});
  }
  // Copying is deleted because a copy would share openers that still capture the original's this.
  ProjectWindows(const ProjectWindows&) = delete;
  ProjectWindows& operator=(const ProjectWindows&) = delete;
  // One entry per opener call, in call order: the window name asked for and the arguments it got.
  std::vector<std::pair<std::string, TOpenArgs>> opened;
};

class RecordsSandboxTest : public test::SandboxWindowTest {
 protected:
  // The base class starts the sandbox. If it failed fatally, the today source and the login are
  // skipped, so TearDown restores a default-constructed previousToday_.
  void SetUp() override {
    SandboxWindowTest::SetUp();
    if (HasFatalFailure()) return;
    // Every window in these tests then sees kToday as today. The source that was in place is kept
    // for TearDown.
    previousToday_ = SetTodaySource([] { return kToday; });
    LogIn("demo");
  }
  // The today source is put back before the sandbox goes down, so no later test sees kToday.
  void TearDown() override {
    SetTodaySource(previousToday_);
    SandboxWindowTest::TearDown();
  }

  // The leading "0" lets an empty reply from Db, such as SUM over no rows, parse as 0. A reply of
  // "37" becomes "037", which is still 37.
  long long Number(const std::string& sql) const { return std::stoll("0" + Db(sql)); }
  // Returned as text because every caller splices the id straight into further SQL.
  std::string UserId(const std::string& name) const {
    return Db("SELECT id FROM users WHERE name = '" + name + "'");
  }
  // The service's day of the seeded records (the sandbox's own clock).
  std::string SeedDay() const { return Db("SELECT substr(MIN(time), 1, 10) FROM statements"); }

  // Two statement rows a day for the 120 days up to kToday, of kinds 38, 1
  // and 20 in turn, with a fee on every fifth day.
  void AddStatementDays(const std::string& user) {
    // Builds n = 0 to 119 crossed with two hours, so 240 rows. n = 0 gives two rows on kToday of
    // kind 38 with inout 0, amount 100 and fee 50. n = 4 gives kind 1 with inout 0, amount 248 and
    // no fee. Each row's time is kToday minus n days plus the hour.
    const std::string today = DateText(kToday);
    test::Execute(sandbox.DbPath(),
                  "WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < " +
                      std::to_string(kStatementDays - 1) +
                      "), t(hour) AS (VALUES ('09:15:00'), ('18:40:00')) "
                      "INSERT INTO statements(user_id, inout, tid, sn, pc, amount, fee, balance, "
                      "time, con) SELECT " +
                      UserId(user) +
                      ", n % 2, CASE n % 3 WHEN 0 THEN 38 WHEN 1 THEN 1 ELSE 20 END, "
                      "CASE n % 3 WHEN 0 THEN '冻结预付款' WHEN 1 THEN '购买彩票' ELSE "
                      "'添加预付款' END, 'T' || n || '-' || hour, 100 + n * 37, CASE WHEN n % 5 "
                      "= 0 THEN 50 ELSE 0 END, 500000 - n, date('" +
                      today +
                      "', '-' || n || ' days') || ' ' || hour, '第' || n || '天' FROM d, t");
  }

  // What the service holds for a user, a kind code and a range: rows and fen.
  std::pair<long long, long long> Held(const std::string& user, int code, TDate from,
                                       TDate to) const {
    // A code of 0 makes "(0 = 0 OR tid = 0)" true for every row, so it counts all kinds; code 38
    // becomes "(38 = 0 OR tid = 38)". BETWEEN on the date prefix includes both ends of the range.
    const std::string where = " FROM statements WHERE user_id = " + UserId(user) +
                              " AND substr(time, 1, 10) BETWEEN '" + DateText(from) + "' AND '" +
                              DateText(to) + "' AND (" + std::to_string(code) +
                              " = 0 OR tid = " + std::to_string(code) + ")";
    // Returns the row count and the amount sum in fen. Over no rows the sum comes back empty and
    // Number turns it into 0, which matches Shown of an empty list.
    return {Number("SELECT COUNT(*)" + where), Number("SELECT SUM(amount)" + where)};
  }

  // Gives the same (rows, fen) shape as Held, so a window's rows and the database can be compared
  // in one EXPECT_EQ.
  static std::pair<long long, long long> Shown(const TUserTradeInfos& rows) {
    long long fen = 0;
    for (const TUserTradeInfo& row : rows) fen += FenOf(row.pm);
    return {static_cast<long long>(rows.size()), fen};
  }

  // The kind and both dates are set before the click, so the query the button starts reads all
  // three.
  static void Ask(TFAccountDetail& w, int kindIndex, TDate from, TDate to) {
    Child<QComboBox>(w, "cb_Type")->setCurrentIndex(kindIndex);
    Child<QDateEdit>(w, "DateTimePicker1")->setDate(ToQDate(from));
    Child<QDateEdit>(w, "DateTimePicker2")->setDate(ToQDate(to));
    Child<QPushButton>(w, "RzButton1")->click();
  }

  // Available and frozen fen of a user.
  std::pair<long long, long long> Balances(const std::string& user) const {
    // um is available money and dm is frozen money, both in fen. They are read in two queries.
    return {Number("SELECT um FROM users WHERE name = '" + user + "'"),
            Number("SELECT dm FROM users WHERE name = '" + user + "'")};
  }

  // demo's newest running plan of a play: some periods bought, the rest pending.
  int DemoPlan(int play) const {
    // MAX(mid) over running plans picks the newest one. If there is none, the empty reply becomes
    // 0, which the tests reject with ASSERT_GT.
    return static_cast<int>(Number("SELECT MAX(mid) FROM chases WHERE state = 0 AND user_id = " +
                                   UserId("demo") + " AND playid = " + std::to_string(play)));
  }
  // The shared FROM and WHERE part; callers append further AND clauses to it.
  std::string PlanSql(int plan) const {
    return " FROM chase_periods WHERE mid = " + std::to_string(plan);
  }
  // cstate 0 marks a pending period. The sum is the frozen money that stopping those periods
  // should give back.
  long long PendingFen(int plan) const {
    return Number("SELECT SUM(amount)" + PlanSql(plan) + " AND cstate = 0");
  }
  long long PendingPeriods(int plan) const {
    return Number("SELECT COUNT(*)" + PlanSql(plan) + " AND cstate = 0");
  }
  // The state a period's row shows, by its issue.
  std::string PeriodState(int plan, const QString& exp) const {
    // Looks a row up by its issue text from column 0. The returned cstate is "0" for pending, "1"
    // for bought, and anything else is treated as cancelled.
    return Db("SELECT cstate" + PlanSql(plan) + " AND exp = '" + exp.toStdString() + "'");
  }

 private:
  // Restored in TearDown. It stays default-constructed if SetUp returned early.
  TTodaySource previousToday_;
};

// The start date defaults to kToday, and QueryToday must show exactly the two rows seeded on
// kToday before any range is asked.
TEST_F(RecordsSandboxTest, StatementRowsOfARangeAreWhatTheServiceHolds) {
  AddStatementDays("demo");
  TFAccountDetail w;
  EXPECT_EQ(Child<QDateEdit>(w, "DateTimePicker1")->date(), ToQDate(kToday));
  w.QueryToday();
  EXPECT_EQ(Shown(w.Rows()), Held("demo", 0, kToday, kToday));
  ASSERT_EQ(w.Rows().size(), 2U);

  // fromBack and toBack count days back from kToday. For example, {3, 89, 10} asks kind index 3
  // from kToday-89 to kToday-10. No range spans more than 90 days, so no warning is expected. {0,
  // 119, 119} is the oldest seeded day alone.
  const struct {
    int kindIndex;
    int fromBack, toBack;
  } cases[] = {{0, 30, 0}, {3, 89, 10}, {1, 60, 0}, {6, 90, 0}, {9, 30, 0}, {0, 119, 119}};
  for (const auto& c : cases) {
    // Labels each failure with its case, because the cases share one window.
    SCOPED_TRACE(std::to_string(c.kindIndex) + ": " + std::to_string(c.fromBack));
    const TDate from = kToday - days{c.fromBack}, to = kToday - days{c.toBack};
    Ask(w, c.kindIndex, from, to);
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Shown(w.Rows()), Held("demo", TradeKindCode(c.kindIndex), from, to));
    for (const TUserTradeInfo& row : w.Rows()) {
      EXPECT_EQ(row.un, "demo");
      if (c.kindIndex != 0) {
        EXPECT_EQ(row.tid, TradeKindCode(c.kindIndex));
      }
    }
    // The first page: up to 20 rows in the order of the reply, then nothing.
    auto* grid = Child<HtmlGrid>(w, "adv_acDetail");
    // Grid row 0 is the header, so reply row i sits in grid row i + 1. Only kStatementPageRows
    // rows fit on the first page.
    const size_t onPage = std::min<size_t>(w.Rows().size(), kStatementPageRows);
    for (size_t i = 0; i < onPage; ++i) {
      const TUserTradeInfo& row = w.Rows()[i];
      const int r = static_cast<int>(i) + 1;
      EXPECT_EQ(Cell(grid, 0, r).toStdString(), row.time);
      // An inout of 0 puts the amount in column 3 and leaves column 4 empty; otherwise the two
      // swap. The fee column 5 stays blank when hm is not positive, as on four of every five
      // seeded days.
      EXPECT_EQ(Cell(grid, row.inout == 0 ? 3 : 4, r).toStdString(), YuanText(row.pm));
      EXPECT_EQ(Cell(grid, row.inout == 0 ? 4 : 3, r), QString());
      EXPECT_EQ(Cell(grid, 5, r).toStdString(), row.hm > 0 ? YuanText(row.hm) : "");
    }
    // A short page must leave the next row blank. Earlier cases filled more rows, so this catches
    // text left over from them.
    if (onPage < kStatementPageRows) {
      EXPECT_EQ(Cell(grid, 0, static_cast<int>(onPage) + 1), QString());
    }
  }
}

// A 91-day range is one day beyond the largest range the previous test asked without a warning. It
// yields one Plain message built from the service phone in the settings, and the query still runs.
TEST_F(RecordsSandboxTest, LongRangesWarnAndImpossibleOnesAskNothing) {
  AddStatementDays("demo");
  TFAccountDetail w;
  w.QueryToday();
  Ask(w, 0, kToday - days{91}, kToday);
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_EQ(messages.shown()[0].kind, MessageKind::Plain);
  EXPECT_EQ(messages.texts()[0].toStdString(), LongRangeWarning(CurrentSettings()->servicePhone));
  EXPECT_EQ(Shown(w.Rows()), Held("demo", 0, kToday - days{91}, kToday)) << "and still asks";

  messages.clear();
  const auto before = Shown(w.Rows());
  // A day two days after kToday, and a range whose start lies after its end. Neither may show a
  // message or replace the rows already shown.
  for (const TDateRange range :
       {TDateRange{kToday + days{2}, kToday + days{2}}, TDateRange{kToday, kToday - days{1}}}) {
    Ask(w, 0, range.from, range.to);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(Shown(w.Rows()), before);
  }
}

// ShowRecentFrozen must set the kind box, set both dates, and query by itself. The rows must be
// exactly the kind-38 rows from kToday-61 to kToday.
TEST_F(RecordsSandboxTest, FrozenViewShowsTheFrozenRowsOfTheLast61Days) {
  AddStatementDays("demo");
  TFAccountDetail w;
  w.ShowRecentFrozen();
  EXPECT_EQ(Child<QComboBox>(w, "cb_Type")->currentIndex(), kFrozenKindIndex);
  EXPECT_EQ(Child<QComboBox>(w, "cb_Type")->currentText(), QStringLiteral("冻结预付款"));
  EXPECT_EQ(FromQDate(Child<QDateEdit>(w, "DateTimePicker1")->date()), kToday - days{61});
  EXPECT_EQ(FromQDate(Child<QDateEdit>(w, "DateTimePicker2")->date()), kToday);
  ASSERT_FALSE(w.Rows().empty());
  EXPECT_EQ(Shown(w.Rows()), Held("demo", 38, kToday - days{61}, kToday));
}

// The statement grid has eight columns; emptyGrid checks every cell of one page.
TEST_F(RecordsSandboxTest, AFailedQueryLeavesAnEmptyGrid) {
  AddStatementDays("demo");
  TFAccountDetail w;
  const auto emptyGrid = [&] {
    auto* grid = Child<HtmlGrid>(w, "adv_acDetail");
    for (int row = 1; row <= kStatementPageRows; ++row)
      for (int col = 0; col < 8; ++col)
        if (!Cell(grid, col, row).isEmpty()) return false;
    return true;
  };
  Ask(w, 0, kToday - days{40}, kToday);
  // Days 0 to 40 hold 82 rows, so a full page is shown before the failures.
  ASSERT_GT(w.Rows().size(), 20U);
  ASSERT_FALSE(emptyGrid());

  // The service refuses the session.
  const std::string digest = UserInfo.PassWordMd5;
  // A digest that differs from the logged-in one makes the service refuse the request. The real
  // digest is kept so the next query can succeed again.
  UserInfo.PassWordMd5 = std::string(32, '0');
  Ask(w, 0, kToday - days{40}, kToday);
  // A refusal shows one Info message and must also clear rows, grid and pager, so no old data
  // stays on screen.
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_EQ(messages.shown()[0].kind, MessageKind::Info);
  EXPECT_TRUE(w.Rows().empty());
  EXPECT_TRUE(emptyGrid());
  EXPECT_TRUE(Child<HtmlLabel>(w, "PageLabel")->text().endsWith(QStringLiteral("共 0 页")));

  UserInfo.PassWordMd5 = digest;
  messages.clear();
  Ask(w, 0, kToday - days{40}, kToday);
  ASSERT_FALSE(w.Rows().empty());
  // No service at all.
  ASSERT_TRUE(sandbox.Stop());
  Ask(w, 0, kToday - days{40}, kToday);
  EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(kNetworkErrorMessage)});
  EXPECT_TRUE(w.Rows().empty());
  EXPECT_TRUE(emptyGrid());
}

TEST_F(RecordsSandboxTest, ExportWritesEveryRowOfTheQuery) {
  AddStatementDays("demo");
  QTemporaryDir dir;
  QString asked;
  QString answer = dir.filePath(QStringLiteral("明细.csv"));
  // The lambda holds answer by reference, so each later change to answer changes what the next
  // export dialog returns. The name it was offered lands in asked.
  const TSaveFileChooser previous =
      SetSaveFileChooser([&](QWidget*, const QString&, const QString& name, const QString&) {
        asked = name;
        return answer;
      });
  TFAccountDetail w;
  // The range covers all 120 seeded days, so 240 rows, far more than a page. It also exceeds the
  // warning threshold, hence the clear below.
  Ask(w, 0, kToday - days{kStatementDays - 1}, kToday);
  ASSERT_EQ(w.Rows().size(), 2U * kStatementDays) << "every row, not only the page";
  messages.clear();  // the long range's warning
  Child<QPushButton>(w, "bt_Export")->click();
  // The suggested file name carries the first and last day of the asked range.
  EXPECT_EQ(asked, QStringLiteral("帐户明细_2030-02-16_2030-06-15.csv"));
  std::string written;
  ASSERT_TRUE(ReadFileBytes(answer.toStdString(), written));
  EXPECT_EQ(written, StatementCsv(w.Rows()));
  // Newline count is rows plus one, 2 * 120 + 1 = 241. It must match the byte-exact comparison
  // with StatementCsv above.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2 * kStatementDays + 1);
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("已导出 240 条记录到 %1").arg(answer)});

  // A file that cannot be written is said so; a cancelled dialog writes nothing.
  messages.clear();
  // The directory does not exist inside the temporary folder, so the write fails and the window
  // reports that path.
  answer = dir.filePath(QStringLiteral("无此目录/明细.csv"));
  Child<QPushButton>(w, "bt_Export")->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("无法写入文件 %1").arg(answer)});
  messages.clear();
  // An empty answer stands for a cancelled dialog: no file and no message.
  answer.clear();
  Child<QPushButton>(w, "bt_Export")->click();
  EXPECT_TRUE(messages.shown().empty());
  SetSaveFileChooser(previous);
}

// Stops the plan through the protocol first, so the statement holds a refund row pointing at the
// plan.
TEST_F(RecordsSandboxTest, StatementLinksOpenTheProjectOrThePlan) {
  const int plan = DemoPlan(1);
  ASSERT_GT(plan, 0);
  {
    // The stop request is sent only within this scope, before any window exists.
    AllowUiRequests setUp;
    TecProtocol client;
    std::string reply;
    ASSERT_TRUE(client.StopChase(28, 0, reply, 0, plan, 0)) << client.LastError;
  }
  // The day of the plan's refund, which also holds demo's newest projects.
  const TDate stopDay = FromQDate(QDate::fromString(
      QString::fromStdString(
          Db("SELECT substr(MAX(time), 1, 10) FROM statements WHERE user_id = " + UserId("demo") +
             " AND target_kind = 2 AND target_id = " + std::to_string(plan))),
      Qt::ISODate));
  TFAccountDetail w;
  Ask(w, 0, stopDay, stopDay);
  auto* grid = Child<HtmlGrid>(w, "adv_acDetail");
  // Returns the text between the first two double quotes of column 7's markup. For <A
  // href="a|b">x</A> it gives a|b. With no quote, indexOf gives -1 and open is 0, so the result is
  // empty.
  const auto anchorOf = [&](int row) {
    const QString markup = grid->cells(7, row);
    const qsizetype open = markup.indexOf(u'"') + 1;
    return open > 0 ? markup.mid(open, markup.indexOf(u'"', open) - open) : QString();
  };
  int projectRow = 0, planRow = 0;
  // Scanning from the bottom up leaves the topmost matching row in each variable.
  for (int row = kStatementPageRows; row >= 1; --row) {
    const auto link = ParseRecordLink(anchorOf(row).toStdString());
    if (link && link->sort == 1) projectRow = row;
    if (link && link->sort == kChasePlanTarget && link->record == plan) planRow = row;
  }
  ASSERT_GT(projectRow, 0) << "a row of a project on the first page";
  ASSERT_GT(planRow, 0) << "the row of the stopped plan on the first page";

  // Without project windows the link leads nowhere and asks nothing.
  emit grid->anchorClicked(7, projectRow, anchorOf(projectRow));
  EXPECT_TRUE(messages.shown().empty());

  ProjectWindows projects;
  const QString target = anchorOf(projectRow);
  emit grid->anchorClicked(7, projectRow, target);
  ASSERT_EQ(projects.opened.size(), 1U) << messages.texts().join(u'|').toStdString();
  // Of the five integers, field 0 is checked against the lottery, field 1 against the play and
  // field 3 against the project id.
  const std::vector<int> n = SplitToInts(target.toStdString(), "|");
  const TOpenArgs& args = projects.opened[0].second;
  EXPECT_EQ(args.lottery, n[0]);
  EXPECT_EQ(args.play, n[1]);
  EXPECT_EQ(args.id, n[3]);
  const std::string ishm = Db("SELECT ishm FROM projects WHERE id = " + std::to_string(n[3]));
  // The project's ishm of "1" selects the joint window; any other value selects the behalf window.
  EXPECT_EQ(projects.opened[0].first, ishm == "1" ? window::kJointDetail : window::kBehalfDetail);

  // Links that are not five integers do nothing.
  for (const char* hostile : {"28|1|x|5|0", "28|1|1|5", "javascript:alert(1)", ""})
    emit grid->anchorClicked(7, projectRow, QString::fromLatin1(hostile));
  EXPECT_EQ(projects.opened.size(), 1U);
  EXPECT_TRUE(messages.shown().empty());

  // A plan's link opens its periods under the lottery's own name.
  QString title;
  int shownPlan = 0;
  // The handler sees each modal dialog instead of a user and closes it as Rejected. Only the chase
  // detail window's title and plan are recorded.
  ScopedModalHandler modal([&](QDialog& d) {
    if (auto* detail = qobject_cast<TfSuperAddDetail*>(&d)) {
      title = d.windowTitle();
      shownPlan = detail->Plan().mpid;
    }
    return int(QDialog::Rejected);
  });
  emit grid->anchorClicked(7, planRow, anchorOf(planRow));
  EXPECT_EQ(shownPlan, plan);
  // The same title ShowPlan gives lottery 28 when passed an empty name in the next test.
  EXPECT_EQ(title, QStringLiteral("大乐透追号详情－澜星ZENLOT彩票代购客户端"));
}

// Stopping the plan must move exactly the fen of its pending periods from frozen to available.
// Bought periods keep their money.
TEST_F(RecordsSandboxTest, StoppingThePlanGivesBackExactlyItsPendingMoney) {
  const int plan = DemoPlan(1);
  const long long pending = PendingFen(plan);
  // At most one page of periods, checked below, so every period appears as a grid row.
  const size_t periods = static_cast<size_t>(Number("SELECT COUNT(*)" + PlanSql(plan)));
  ASSERT_GT(pending, 0);
  ASSERT_GT(Number("SELECT COUNT(*)" + PlanSql(plan) + " AND cstate = 1"), 0) << "some bought";
  ASSERT_LE(periods, static_cast<size_t>(kChasePeriodPageRows)) << "one page";
  const auto [available, frozen] = Balances("demo");

  TfSuperAddDetail w;
  // An empty lottery name; the title must still name lottery 28.
  w.ShowPlan(QString(), 28, plan);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("大乐透追号详情－澜星ZENLOT彩票代购客户端"));
  ASSERT_EQ(w.Periods().size(), periods);
  auto* grid = Child<HtmlGrid>(w, "adv_Detail");
  // Columns 3 and 6 are expected hidden.
  EXPECT_TRUE(grid->isColumnHidden(3));
  EXPECT_TRUE(grid->isColumnHidden(6));
  EXPECT_EQ(Cell(grid, 0, 1).toStdString(), w.Periods()[0].exp);
  // Each row shows its period's state; only pending rows offer the cancel link.
  std::vector<int> pendingRows;
  // Each grid row is matched to the database through the issue in column 0, so the check does not
  // depend on the order of the rows.
  for (int row = 1; row <= static_cast<int>(periods); ++row) {
    const std::string state = PeriodState(plan, Cell(grid, 0, row));
    SCOPED_TRACE(Cell(grid, 0, row).toStdString() + ": " + state);
    if (state == "0") pendingRows.push_back(row);
    const QString shown = state == "0"   ? QStringLiteral("未完成")
                          : state == "1" ? QStringLiteral("已完成")
                                         : QStringLiteral("已撤单");
    EXPECT_TRUE(Cell(grid, 4, row).contains(shown)) << Cell(grid, 4, row).toStdString();
    // Only a pending row's column 5 starts with a link whose target begins with 0|.
    EXPECT_EQ(grid->cells(5, row).startsWith(QStringLiteral("<A href=\"0|")), state == "0");
  }
  // Pending rows seen in the grid must equal pending periods in the database.
  EXPECT_EQ(static_cast<long long>(pendingRows.size()), PendingPeriods(plan));
  EXPECT_TRUE(Child<HtmlLabel>(w, "lb_Detail")
                  ->text()
                  .startsWith(QStringLiteral("追号用户:<FONT color=\"#FF0000\">demo</FONT><BR>"
                                             "追号编号:<FONT color=\"#FF0000\">%1</FONT>")
                                  .arg(plan)));
  // The text box shows a fixed first line, then the plan's code exactly as the chases table holds
  // it.
  EXPECT_EQ(Child<QPlainTextEdit>(w, "mm_touzhu")->toPlainText(),
            QString::fromStdString(
                "投注内容:\n" + Db("SELECT code FROM chases WHERE mid = " + std::to_string(plan))));

  // No: nothing is sent.
  const std::string untouched = test::Fingerprint(sandbox.DbPath());
  messages.queueAnswer(false);
  Child<QPushButton>(w, "bt_StopTask")->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("您确定要终止整个追号记录吗?")});
  EXPECT_EQ(test::Fingerprint(sandbox.DbPath()), untouched);

  messages.clear();
  messages.queueAnswer(true);
  Child<QPushButton>(w, "bt_StopTask")->click();
  EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("您确定要终止整个追号记录吗?"),
                                           QStringLiteral("终止追号记录成功.")}));
  // If available were 1000 and pending 300, available becomes 1300 and frozen drops by 300. The
  // money in UserInfo must follow the service's reply, not a local sum.
  EXPECT_EQ(Balances("demo"), std::make_pair(available + pending, frozen - pending));
  EXPECT_EQ(FenOf(UserInfo.Money), available + pending) << "the signed reply is taken";
  EXPECT_EQ(FenOf(UserInfo.DMoney), frozen - pending);
  EXPECT_EQ(PendingPeriods(plan), 0);
  // Loaded again: the plan is over and its pending periods cancelled.
  EXPECT_EQ(w.Plan().state, 2);
  for (int row : pendingRows) {
    EXPECT_EQ(grid->cells(4, row), QStringLiteral("<FONT color=\"#FF0000\">已撤单</font>"));
    EXPECT_EQ(grid->cells(5, row), QString());
  }
  EXPECT_TRUE(Child<HtmlLabel>(w, "lb_Detail2")
                  ->text()
                  .endsWith(QStringLiteral("进行状态:<FONT color=\"#FF0000\">已完成</FONT>")));

  // Stopping it again is refused and changes nothing.
  messages.clear();
  messages.queueAnswer(true);
  const std::string stopped = test::Fingerprint(sandbox.DbPath());
  Child<QPushButton>(w, "bt_StopTask")->click();
  // The second stop still asks, then shows a reply other than success. The database and the period
  // count stay as they were.
  ASSERT_EQ(messages.shown().size(), 2U);
  EXPECT_NE(messages.texts()[1], QStringLiteral("终止追号记录成功."));
  EXPECT_EQ(test::Fingerprint(sandbox.DbPath()), stopped);
  EXPECT_EQ(w.Periods().size(), periods);
}

// One period of the play-100 plan is stopped; that period's amount alone moves from frozen to
// available.
TEST_F(RecordsSandboxTest, StoppingOnePeriodGivesBackExactlyItsMoney) {
  const int plan = DemoPlan(100);
  const long long pendingBefore = PendingPeriods(plan);
  // At least two pending periods, so the plan is still running after one of them stops.
  ASSERT_GE(pendingBefore, 2) << "the plan runs on after one period stops";
  // The lowest-id pending period is the one stopped.
  const std::string period = Db("SELECT MIN(id)" + PlanSql(plan) + " AND cstate = 0");
  const long long amount = Number("SELECT amount FROM chase_periods WHERE id = " + period);
  ASSERT_GT(amount, 0);
  const auto [available, frozen] = Balances("demo");
  TfSuperAddDetail w;
  w.ShowPlan(QStringLiteral("大乐透"), 28, plan);

  // The period's row offers its cancel link.
  auto* grid = Child<HtmlGrid>(w, "adv_Detail");
  const QString exp =
      QString::fromStdString(Db("SELECT exp FROM chase_periods WHERE id = " + period));
  int row = 0;
  for (int r = 1; r <= kChasePeriodPageRows; ++r)
    if (Cell(grid, 0, r) == exp) row = r;
  ASSERT_GT(row, 0);
  // section between the first and second double quote gives the link target, which must read "0|"
  // and the period id.
  const QString target = grid->cells(5, row).section(u'"', 1, 1);
  EXPECT_EQ(target, QStringLiteral("0|%1").arg(QString::fromStdString(period)));

  // No: nothing is sent.
  const std::string untouched = test::Fingerprint(sandbox.DbPath());
  messages.queueAnswer(false);
  emit grid->anchorClicked(5, row, target);
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("您确定要终止该追号记录吗?")});
  EXPECT_EQ(test::Fingerprint(sandbox.DbPath()), untouched);

  messages.clear();
  messages.queueAnswer(true);
  emit grid->anchorClicked(5, row, target);
  EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("您确定要终止该追号记录吗?"),
                                           QStringLiteral("终止追号记录成功.")}));
  // Only this period's amount returns. The plan's other pending money stays frozen.
  EXPECT_EQ(Balances("demo"), std::make_pair(available + amount, frozen - amount));
  EXPECT_EQ(FenOf(UserInfo.Money), available + amount) << "the signed reply is taken";
  EXPECT_EQ(FenOf(UserInfo.DMoney), frozen - amount);
  EXPECT_EQ(Db("SELECT cstate FROM chase_periods WHERE id = " + period), "2");
  // The pending count falls by exactly one, so no other period was touched.
  EXPECT_EQ(PendingPeriods(plan), pendingBefore - 1) << "only that period";
  // Loaded again: the row is cancelled, the plan still runs.
  EXPECT_EQ(grid->cells(4, row), QStringLiteral("<FONT color=\"#FF0000\">已撤单</font>"));
  EXPECT_EQ(w.Plan().state, 0);

  // Stopping the same period again is refused and changes nothing.
  messages.clear();
  messages.queueAnswer(true);
  const std::string stopped = test::Fingerprint(sandbox.DbPath());
  emit grid->anchorClicked(5, row, target);
  ASSERT_EQ(messages.shown().size(), 2U);
  EXPECT_NE(messages.texts()[1], QStringLiteral("终止追号记录成功."));
  EXPECT_EQ(test::Fingerprint(sandbox.DbPath()), stopped);
}

// The subscription filter shared below: not cancelled, lottery 28, user demo.
TEST_F(RecordsSandboxTest, MyBetsListsAndTotalsWhatTheServiceHolds) {
  const std::string mine =
      " FROM subscriptions s JOIN projects p ON p.id = s.project_id WHERE "
      "s.cancelled = 0 AND p.lotid = 28 AND s.user_id = " +
      UserId("demo");
  // More subscriptions of demo in an open project, up to 30 unsettled: two pages.
  const long long seeded = Number("SELECT COUNT(*)" + mine + " AND p.ispj = 0");
  ASSERT_LT(seeded, 30);
  // The lowest-id open project of another user; demo's added subscriptions go there.
  const std::string open =
      Db("SELECT id FROM projects WHERE state = 0 AND lotid = 28 AND user_id <> " + UserId("demo") +
         " ORDER BY id LIMIT 1");
  ASSERT_FALSE(open.empty());
  // The recursion runs n from 0 up to 30 - seeded - 1 inclusive, so it adds 30 - seeded rows. For
  // 12 seeded, n runs 0 to 17: 18 rows, 30 in all. Amounts are 100 + n * 7 fen, each a minute
  // older than the one before.
  test::Execute(sandbox.DbPath(),
                "WITH RECURSIVE d(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM d WHERE n < " +
                    std::to_string(30 - seeded - 1) +
                    ") "
                    "INSERT INTO subscriptions(project_id, user_id, shares, amount, time) SELECT " +
                    open + ", " + UserId("demo") +
                    ", 1, 100 + n * 7, datetime('now', 'localtime', '-' || n || ' minutes') "
                    "FROM d");
  // These sums are read after the insert, so they include the added rows.
  const long long unsettled = Number("SELECT COUNT(*)" + mine + " AND p.ispj = 0");
  const long long unsettledFen = Number("SELECT SUM(s.amount)" + mine + " AND p.ispj = 0");
  // p.am is summed once per subscription, so a project bought twice counts twice, as the window's
  // rows do.
  const long long unsettledAmFen = Number("SELECT SUM(p.am)" + mine + " AND p.ispj = 0");
  ASSERT_EQ(unsettled, 30);

  ProjectWindows projects;
  {
    TWindowSettings settings;
    // Index 7 lies beyond the three lotteries given below, so the window must fall back to index
    // 0.
    settings.MyBuyIndex = 7;  // beyond the list: the first lottery
    WriteWindowSettings(settings);
  }
  const std::vector<LotteryEntry> lotteries = {
      {1, "胜负彩", 1}, {28, "超级大乐透", 2}, {9, "北京单场", 1}};
  TfTradeSearch w;
  EXPECT_EQ(Child<QTabWidget>(w, "pg_Search")->currentWidget()->objectName(),
            QStringLiteral("ts_yj"));
  // Loading the list queries lottery 1 at once. demo holds nothing there, and its chase button
  // stays hidden.
  w.SetLotteries(lotteries);
  auto* wjLott = Child<QComboBox>(w, "cb_wjLott");
  auto* yjLott = Child<QComboBox>(w, "cb_yjLott");
  EXPECT_EQ(wjLott->currentIndex(), 0);
  EXPECT_TRUE(w.Rows(false).empty()) << "demo bought nothing of lottery 1";
  EXPECT_TRUE(Child<QPushButton>(w, "bt_superAdd")->isHidden());

  // The boxes go in step and the chase buttons follow the lottery; nothing is asked.
  yjLott->setCurrentIndex(1);
  emit yjLott->activated(1);
  EXPECT_EQ(wjLott->currentIndex(), 1);
  EXPECT_TRUE(w.Rows(false).empty());
  for (const char* name : {"bt_superAdd", "bt_superAdd2", "lb_superadd", "lb_superadd2"})
    EXPECT_FALSE(Child<QWidget>(w, name)->isHidden()) << name;

  // View loads the unsettled purchases of lottery 28; count, paid fen and project fen must match
  // the database.
  Child<QPushButton>(w, "bt_wjView")->click();
  ASSERT_EQ(static_cast<long long>(w.Rows(false).size()), unsettled);
  long long fen = 0, amFen = 0;
  for (const TSearchBuyRecord& r : w.Rows(false)) {
    fen += FenOf(r.rgm);
    amFen += FenOf(r.am);
  }
  EXPECT_EQ(fen, unsettledFen);
  EXPECT_EQ(amFen, unsettledAmFen);

  auto* grid = Child<HtmlGrid>(w, "adv_WJ");
  const TSearchBuyRecord& first = w.Rows(false)[0];
  // The first row's number links to "28|pid|id" and shows proid.
  EXPECT_EQ(grid->cells(0, 1).toStdString(), "<A href=\"28|" + std::to_string(first.pid) + "|" +
                                                 std::to_string(first.id) + "\">" + first.proid +
                                                 "</A>");
  // 18 rows, then the page's totals and everything's totals in rows 19 and 20.
  const TTradeTotals page = SumTrades(std::span(w.Rows(false)).first(18));
  EXPECT_EQ(Cell(grid, 0, 19), QString::fromUtf8(kPageTotalText));
  EXPECT_EQ(Cell(grid, 5, 19).toStdString(), YuanText(page.am));
  EXPECT_EQ(Cell(grid, 6, 19).toStdString(), YuanText(page.rgm));
  EXPECT_EQ(Cell(grid, 0, 20), QString::fromUtf8(kOverallTotalText));
  EXPECT_EQ(Cell(grid, 5, 20).toStdString(), YuanText(unsettledAmFen / 100.0));
  EXPECT_EQ(Cell(grid, 6, 20).toStdString(), YuanText(unsettledFen / 100.0));
  // columnSpan takes the row first here: the page-total label spans five columns of row 19.
  EXPECT_EQ(grid->columnSpan(19, 0), 5);

  // The second page: the rest, its own totals, the same overall totals.
  auto* pager = Child<HtmlLabel>(*Child<QWidget>(w, "pan_wjbottom"), "PageLabel");
  // Page two holds 30 - 18 = 12 rows. Its totals sit right below them, then the unchanged overall
  // totals, then nothing.
  emit pager->anchorClicked(QStringLiteral("2"));
  const int rest = static_cast<int>(unsettled) - 18;
  EXPECT_EQ(Cell(grid, 0, rest + 1), QString::fromUtf8(kPageTotalText));
  EXPECT_EQ(Cell(grid, 6, rest + 2).toStdString(), YuanText(unsettledFen / 100.0));
  EXPECT_EQ(Cell(grid, 0, rest + 3), QString());
  // Row 19 now holds no totals, so the span set for page one must be reset to 1.
  EXPECT_EQ(grid->columnSpan(19, 0), 1) << "merges are undone";

  // A project number opens its window.
  emit grid->anchorClicked(0, 1, grid->cells(0, 1).section(u'"', 1, 1));
  ASSERT_EQ(projects.opened.size(), 1U) << messages.texts().join(u'|').toStdString();
  EXPECT_EQ(projects.opened[0].second.id, w.Rows(false)[18].id);

  // Settled purchases of the last three months.
  Child<QComboBox>(w, "cb_selectDay")->setCurrentIndex(3);
  Child<QPushButton>(w, "bt_yjView")->click();
  // The service's clock stands at its newest statement row.
  EXPECT_EQ(static_cast<long long>(w.Rows(true).size()),
            Number("SELECT COUNT(*)" + mine +
                   " AND p.ispj = 1 AND s.time >= datetime((SELECT MAX(time) FROM statements), '-" +
                   std::to_string(SettledDayCount(3)) + " days')"));
  ASSERT_FALSE(w.Rows(true).empty());
  auto* settled = Child<HtmlGrid>(w, "adv_YJ");
  const size_t n = w.Rows(true).size();
  // Column 9 shows each purchase's prize. The overall-total row, one below the page-total row,
  // holds the red sum of all prizes.
  EXPECT_EQ(settled->cells(9, 1).toStdString(), PrizeMarkup(w.Rows(true)[0].gm));
  const int onPage = static_cast<int>(std::min<size_t>(n, 18));
  EXPECT_EQ(settled->cells(9, onPage + 2).toStdString(),
            "<font color = \"clred\">" + YuanText(SumTrades(w.Rows(true)).gm) + "</font>");
  // The settled query keeps its own rows; the unsettled list is not replaced.
  EXPECT_EQ(w.Rows(false).size(), static_cast<size_t>(unsettled)) << "each page keeps its rows";

  // The lottery is remembered.
  w.reject();
  TWindowSettings settings;
  ReadWindowSettings(settings);
  EXPECT_EQ(settings.MyBuyIndex, 1);
  TfTradeSearch again;
  again.SetLotteries(lotteries);
  EXPECT_EQ(Child<QComboBox>(again, "cb_wjLott")->currentIndex(), 1);
  EXPECT_EQ(again.Rows(false).size(), static_cast<size_t>(unsettled));
}

TEST_F(RecordsSandboxTest, ChaseListFiltersByStateAndOpensAPlan) {
  {
    TWindowSettings settings;
    // Index 2 exists in the host's list but not in the box, which lists only lotteries with chase
    // plans. The window falls back to 0 and saves 0 on close.
    settings.SuperAddIndex = 2;  // within the host's list, beyond the box's
    WriteWindowSettings(settings);
  }
  TfSuperAddRec w;
  w.SetLotteries({{1, "胜负彩", 1}, {28, "超级大乐透", 2}, {9, "北京单场", 1}});
  auto* box = Child<QComboBox>(w, "cb_LottName");
  // The box holds one lottery, so the window must start on its index 0.
  ASSERT_EQ(box->count(), 1) << "only lotteries with chase plans";
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(FromQDate(Child<QDateEdit>(w, "dt_from")->date()), kToday);
  EXPECT_TRUE(w.ShownPlans().empty()) << "nothing is asked before a search";

  // The list shows the plans of one day: two running plans started that day.
  const int plan = DemoPlan(1);
  // The list shows plans started on the chosen day. Moving the play-100 plan onto the same day
  // gives at least two plans to filter.
  const std::string day =
      Db("SELECT substr(addtime, 1, 10) FROM chases WHERE mid = " + std::to_string(plan));
  test::Execute(sandbox.DbPath(), "UPDATE chases SET addtime = '" + day +
                                      " 08:00:00' WHERE mid = " + std::to_string(DemoPlan(100)));
  Child<QDateEdit>(w, "dt_from")
      ->setDate(QDate::fromString(QString::fromStdString(day), Qt::ISODate));
  Child<QPushButton>(w, "bt_search")->click();
  // Plan ids of that day taken from the database, narrowed by an extra clause.
  const auto plans = [&](const std::string& where) {
    std::set<int> ids;
    for (const std::string& id : test::QueryColumn(
             sandbox.DbPath(),
             "SELECT mid FROM chases WHERE lotid = 28 AND user_id = " + UserId("demo") +
                 " AND substr(addtime, 1, 10) = '" + day + "'" + where))
      ids.insert(std::stoi(id));
    return ids;
  };
  const std::set<int> all = plans("");
  ASSERT_GE(all.size(), 2U);
  ASSERT_EQ(w.ShownPlans().size(), all.size());
  auto* grid = Child<HtmlGrid>(w, "adv_Rec");
  // Columns 10 and 11 are expected hidden.
  EXPECT_TRUE(grid->isColumnHidden(10));
  EXPECT_TRUE(grid->isColumnHidden(11));

  // The plan's link opens its periods; the list is loaded again afterwards.
  int row = 0;
  // The row is found by the plan id in quotes within column 0's markup.
  for (int r = 1; r <= static_cast<int>(all.size()); ++r)
    if (grid->cells(0, r).contains(QStringLiteral("\"%1\"").arg(plan))) row = r;
  ASSERT_GT(row, 0);
  QString title;
  // Inside the detail dialog the plan is stopped, answering Yes. The list must reload after the
  // dialog closes so the new state shows.
  ScopedModalHandler modal([&](QDialog& d) {
    title = d.windowTitle();
    // Stop the plan inside the detail window.
    messages.queueAnswer(true);
    Child<QPushButton>(static_cast<QWidget&>(d), "bt_StopTask")->click();
    return int(QDialog::Rejected);
  });
  // The click on column 8 carries the plan id as its target.
  emit grid->anchorClicked(8, row, QString::number(plan));
  EXPECT_EQ(title, QStringLiteral("大乐透追号详情－澜星ZENLOT彩票代购客户端"));
  auto* status = Child<QComboBox>(w, "cb_Status");
  // setCurrentIndex alone does not emit activated, since Qt emits activated only for user choices.
  // So the signal is sent by hand to run the filter.
  const auto filter = [&](int index) {
    status->setCurrentIndex(index);
    emit status->activated(index);
    std::set<int> ids;
    for (const TSuperAddRec& p : w.ShownPlans()) ids.insert(p.mpid);
    return ids;
  };
  EXPECT_EQ(Db("SELECT state FROM chases WHERE mid = " + std::to_string(plan)), "2");
  // Index 2 shows plans that are not running, 1 shows running ones and 0 shows all; the stopped
  // plan must move into the index 2 list.
  EXPECT_EQ(filter(2), plans(" AND state <> 0")) << "the stopped one seen after the reload";
  EXPECT_TRUE(filter(2).contains(plan));
  EXPECT_EQ(filter(1), plans(" AND state = 0"));
  EXPECT_FALSE(filter(1).empty());
  EXPECT_EQ(filter(0), all);

  w.reject();
  TWindowSettings settings;
  ReadWindowSettings(settings);
  EXPECT_EQ(settings.SuperAddIndex, 0);
}

TEST_F(RecordsSandboxTest, AnotherUserSeesNoneOfTheFirstUsersRows) {
  // Here the windows use the default today source. The tests read it through Today(), so both
  // users' seeded rows fall on that day.
  SetTodaySource({});  // the seeded rows of both users lie on the service's today
  // InitPlug with lottery 28 prepares the plugin's window calls through its interface table.
  auto* plug = new Tfzer_avadidMain;
  IPlugBase_filter* iface = plug->Interface();
  iface->lpVtbl->InitPlug(iface, nullptr, 28);
  std::vector<std::string> windows;
  TUserTradeInfos shown;
  // Each modal dialog's name is recorded. For the statement window its rows are also copied before
  // it is closed.
  ScopedModalHandler modal([&](QDialog& d) {
    windows.push_back(d.objectName().toStdString());
    if (auto* statement = qobject_cast<TFAccountDetail*>(&d)) shown = statement->Rows();
    return int(QDialog::Rejected);
  });
  // The ids of a user's statement rows dated today, read directly from the database.
  const auto ids = [&](const std::string& user) {
    std::set<std::string> all;
    for (const std::string& id : test::QueryColumn(
             sandbox.DbPath(), "SELECT id FROM statements WHERE user_id = " + UserId(user) +
                                   " AND substr(time, 1, 10) = '" + DateText(Today()) + "'"))
      all.insert(id);
    return all;
  };
  const auto shownIds = [&] {
    std::set<std::string> all;
    for (const TUserTradeInfo& row : shown) all.insert(std::to_string(row.id));
    return all;
  };

  iface->lpVtbl->ShowAccountDetail(iface);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shownIds(), ids("demo"));

  messages.queueAnswer(true);
  // Logout asks first; the queued Yes lets it go ahead.
  iface->lpVtbl->Logout(iface);
  EXPECT_FALSE(UserInfo.IsLogin);
  windows.clear();
  shown.clear();
  iface->lpVtbl->ShowAccountDetail(iface);
  iface->lpVtbl->ShowMyTrade(iface);
  // Logged out, both calls must open only the login window, never the record windows behind it.
  EXPECT_EQ(windows, (std::vector<std::string>{"fecLogin", "fecLogin"}))
      << "the login gate, and nothing behind it";

  // Logged in as alice, the statement must hold exactly alice's ids for today and no row of demo.
  LogIn("alice");
  windows.clear();
  iface->lpVtbl->ShowAccountDetail(iface);
  EXPECT_EQ(windows, std::vector<std::string>{"FAccountDetail"});
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shownIds(), ids("alice"));
  for (const TUserTradeInfo& row : shown) EXPECT_EQ(row.un, "alice");

  // My bets of the same lottery: alice's purchases only.
  TfTradeSearch bets;
  // SetLotteries loads alice's unsettled purchases of lottery 28 right away; count and paid fen
  // must match hers alone.
  bets.SetLotteries({{28, "超级大乐透", 2}});
  const std::string mine =
      " FROM subscriptions s JOIN projects p ON p.id = s.project_id WHERE "
      "s.cancelled = 0 AND p.ispj = 0 AND p.lotid = 28 AND s.user_id = " +
      UserId("alice");
  EXPECT_EQ(static_cast<long long>(bets.Rows(false).size()), Number("SELECT COUNT(*)" + mine));
  long long fen = 0;
  for (const TSearchBuyRecord& r : bets.Rows(false)) fen += FenOf(r.rgm);
  EXPECT_EQ(fen, Number("SELECT SUM(s.amount)" + mine));
  iface->lpVtbl->FreePlug(iface);
}

TEST_F(RecordsSandboxTest, OpenersReachEveryRecordWindow) {
  // The real openers replace any registered by a test, and the host list gives the chase list two
  // lotteries.
  RegisterWindowOpeners();
  SetHostLotteryList({{28, "超级大乐透", 2}, {5, "排列三", 2}});
  std::vector<std::string> windows;
  QString title;
  // The statement window's name gets its kind index appended: the statement opener must land on 0
  // and the frozen-funds opener on 3.
  ScopedModalHandler modal([&](QDialog& d) {
    windows.push_back(d.objectName().toStdString());
    title = d.windowTitle();
    if (qobject_cast<TfSuperAddRec*>(&d)) {
      EXPECT_EQ(Child<QComboBox>(d, "cb_LottName")->count(), 2);
    }
    if (auto* statement = qobject_cast<TFAccountDetail*>(&d))
      windows.back() +=
          "/" + std::to_string(Child<QComboBox>(*statement, "cb_Type")->currentIndex());
    return int(QDialog::Rejected);
  });
  for (const char* name :
       {window::kStatement, window::kFrozenFunds, window::kMyBets, window::kChaseRecords})
    OpenWindow(name, nullptr);
  // The chase detail gets lottery 28, demo's plan and a lottery name. Its title, recorded last,
  // must use the name it was passed.
  OpenWindow(window::kChaseDetail, nullptr,
             TOpenArgs{28, 0, DemoPlan(1), std::string(), std::string("超级大乐透")});
  // The five openers must reach five windows in order, with no message shown along the way.
  EXPECT_EQ(windows, (std::vector<std::string>{"FAccountDetail/0", "FAccountDetail/3",
                                               "fTradeSearch", "fSuperAddRec", "fSuperAddDetail"}));
  EXPECT_EQ(title, QStringLiteral("超级大乐透追号详情－澜星ZENLOT彩票代购客户端"));
  EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'|').toStdString();
}

}  // namespace
}  // namespace zer
