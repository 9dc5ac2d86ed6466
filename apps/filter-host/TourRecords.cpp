/*
 * Walks the statement window and the my-bets window, opened through the host's slots 13 and 14,
 * and from my bets the chase list and one chase plan's detail. Steps are queued with script.Then
 * before the click or slot call that opens each window, and the next window's step is nested
 * inside the current one. Grid links are found by reading the href in each cell's markup role.
 * They are clicked by invoking the grid's anchorClicked, as a user's click on the link would.
 */
#include "apps/filter-host/TourRecords.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <cstdio>

#include "apps/filter-host/HostWindow.h"
#include "apps/filter-host/TourScript.h"

namespace host {
namespace {

// Counting today, up to 61 days are tried.
constexpr int kChaseDaysBack = 60;

// The markup of a record grid's cell (the grids keep it beside the plain text).
constexpr int kMarkupRole = Qt::UserRole + 1;
// Item data looked up in the lottery combo boxes.
constexpr int kLotteryWithChases = 28;

void SetDates(QWidget* w, const QDate& from, const QDate& to) {
  if (auto* picker = Child<QDateEdit>(w, "DateTimePicker1")) picker->setDate(from);
  if (auto* picker = Child<QDateEdit>(w, "DateTimePicker2")) picker->setDate(to);
}

// Selects an item the way a user does, so the window hears of it.
void Choose(QWidget* w, const char* box, int index) {
  if (auto* b = Child<QComboBox>(w, box)) {
    // setCurrentIndex does not emit activated, so the signal is emitted here. An index of -1 from
    // IndexOfLottery clears the selection and is still sent.
    b->setCurrentIndex(index);
    emit b->activated(index);
  }
}

int IndexOfLottery(QWidget* w, const char* box, int lottery) {
  auto* b = Child<QComboBox>(w, box);
  return b ? b->findData(lottery) : -1;
}

// The first link of a grid column whose target matches, as row and target.
bool FindLink(QWidget* w, const char* grid, int col, const QRegularExpression& target, int& row,
              QString& anchor) {
  auto* table = Child<QTableWidget>(w, grid);
  if (!table) return false;
  // Only the first href in a cell's markup is read, and rows start at 1. For href="0|5" the
  // pattern ^0\| matches; ^[0-9]+$ needs a target made of digits only.
  static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
  for (int r = 1; r < table->rowCount(); ++r) {
    const QTableWidgetItem* item = table->item(r, col);
    if (!item) continue;
    const QRegularExpressionMatch m = link.match(item->data(kMarkupRole).toString());
    if (m.hasMatch() && target.match(m.captured(1)).hasMatch()) {
      row = r;
      anchor = m.captured(1);
      return true;
    }
  }
  return false;
}

// A click on a grid's link.
void ClickLink(QWidget* w, const char* grid, int col, int row, const QString& anchor) {
  // invokeMethod calls anchorClicked by name; if the table has no such invokable, nothing happens.
  if (auto* table = Child<QTableWidget>(w, grid))
    QMetaObject::invokeMethod(table, "anchorClicked", Q_ARG(int, col), Q_ARG(int, row),
                              Q_ARG(QString, anchor));
}

void Close(QWidget* w) {
  if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
}

// A question answered Yes, then the service's answer.
void ConfirmThenAnswer(ModalScript& script, const QString& questionPicture,
                       const QString& answerPicture) {
  script.Then(QStringLiteral("QMessageBox"), [&script, questionPicture](QWidget* box) {
    script.Save(box, questionPicture);
    if (auto* message = qobject_cast<QMessageBox*>(box))
      if (QAbstractButton* yes = message->button(QMessageBox::Yes)) yes->click();
  });
  script.Then(QStringLiteral("QMessageBox"),
              [&script, answerPicture](QWidget* box) { Answer(script, box, answerPicture); });
}

void TourPlan(ModalScript& script, QWidget* w) {
  script.Save(w, QStringLiteral("89-chase-detail.png"));
  int row = 0;
  QString anchor;
  // Column 5 of adv_Detail is searched for a link whose target begins with "0|". The two message
  // steps are queued before the click that raises them.
  if (FindLink(w, "adv_Detail", 5, QRegularExpression(QStringLiteral("^0\\|")), row, anchor)) {
    ConfirmThenAnswer(script, QStringLiteral("90-chase-stop-period-question.png"),
                      QStringLiteral("91-chase-stop-period-result.png"));
    ClickLink(w, "adv_Detail", 5, row, anchor);
    script.Save(w, QStringLiteral("92-chase-period-stopped.png"));
  } else {
    // Without such a link no period is stopped, and the tour goes on to stop the whole plan.
    std::fprintf(stderr, "tour: no period of the plan offers 取消; one period is not stopped\n");
  }
  // The plan's question and answer steps come after the period's, matching the order in which the
  // boxes appear.
  ConfirmThenAnswer(script, QStringLiteral("93-chase-stop-plan-question.png"),
                    QStringLiteral("94-chase-stop-plan-result.png"));
  Click(w, "bt_StopTask");
  script.Save(w, QStringLiteral("95-chase-plan-stopped.png"));
  Click(w, "bt_Close");
}

void TourChases(ModalScript& script, QWidget* w) {
  Choose(w, "cb_LottName", IndexOfLottery(w, "cb_LottName", kLotteryWithChases));
  // The list shows the plans started on one day: go back until a day has some.
  auto* day = Child<QDateEdit>(w, "dt_from");
  const QDate today = day ? day->date() : QDate();
  int row = 0;
  QString anchor;
  bool found = false;
  // Tries today and then each earlier day up to kChaseDaysBack, searching after each change. It
  // stops at the first day whose adv_Rec shows an all-digit link in column 0. Without dt_from
  // nothing is tried and the tour fails.
  for (int back = 0; back <= kChaseDaysBack && day && !found; ++back) {
    day->setDate(today.addDays(-back));
    Click(w, "bt_search");
    found = FindLink(w, "adv_Rec", 0, QRegularExpression(QStringLiteral("^[0-9]+$")), row, anchor);
  }
  script.Save(w, QStringLiteral("88-chase-list.png"));
  if (!found) {
    script.Fail(QStringLiteral("the chase list shows no plan"));
    return;
  }
  // The plan step is queued before the link that opens fSuperAddDetail is clicked.
  script.Then(QStringLiteral("fSuperAddDetail"), [&script](QWidget* d) { TourPlan(script, d); });
  ClickLink(w, "adv_Rec", 0, row, anchor);
  script.Save(w, QStringLiteral("96-chase-list-after.png"));
  Close(w);
}

}  // namespace

int TourRecords(ModalScript& script, HostWindow& window) {
  const QDate today = QDate::currentDate();
  script.Then(QStringLiteral("FAccountDetail"), [&script, today](QWidget* w) {
    script.Save(w, QStringLiteral("80-statement-today.png"));
    // A 90-day statement first; then cb_Type item 3 over 61 days.
    SetDates(w, today.addDays(-90), today);
    Click(w, "RzButton1");
    script.Save(w, QStringLiteral("81-statement-90-days.png"));
    // What the status bar's frozen-funds link shows.
    if (auto* kind = Child<QComboBox>(w, "cb_Type")) kind->setCurrentIndex(3);
    SetDates(w, today.addDays(-61), today);
    Click(w, "RzButton1");
    script.Save(w, QStringLiteral("82-statement-frozen.png"));
    Close(w);
  });
  if (!Expect(script, "statement", window.CallSlot(13), 1)) return 1;

  script.Then(QStringLiteral("fTradeSearch"), [&script](QWidget* w) {
    Choose(w, "cb_wjLott", IndexOfLottery(w, "cb_wjLott", kLotteryWithChases));
    ShowTab(w, "pg_Search", 0);
    Click(w, "bt_wjView");
    script.Save(w, QStringLiteral("84-mybets-unsettled.png"));
    ShowTab(w, "pg_Search", 1);
    if (auto* days = Child<QComboBox>(w, "cb_selectDay")) days->setCurrentIndex(3);
    Click(w, "bt_yjView");
    script.Save(w, QStringLiteral("85-mybets-settled.png"));
    // The chase steps are queued inside this step, before bt_superAdd2 opens fSuperAddRec.
    script.Then(QStringLiteral("fSuperAddRec"), [&script](QWidget* c) { TourChases(script, c); });
    Click(w, "bt_superAdd2");
    Close(w);
  });
  if (!Expect(script, "my bets and chase records", window.CallSlot(14), 1)) return 1;
  return script.Failed() ? 1 : 0;
}

}  // namespace host
