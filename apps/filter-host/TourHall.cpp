#include "apps/filter-host/TourHall.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <cstdio>

#include "apps/filter-host/HostWindow.h"
#include "apps/filter-host/TourScript.h"

namespace host {
namespace {

constexpr qint64 kLoadTimeoutMs = 60000;
constexpr int kSettleTicks = 10;  // a nested window gets this many 100 ms ticks to load

// The plug-in's windows live in its own copy of the widget classes: the hall's
// links are raised through the meta-object system, and a load is under way
// while the window shows the busy cursor.
bool Busy(QWidget* w) {
  return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::BusyCursor;
}

bool WaitUntilIdle(QWidget* w) {
  QElapsedTimer waited;
  waited.start();
  while (Busy(w) && waited.elapsed() < kLoadTimeoutMs)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  if (Busy(w)) std::fprintf(stderr, "tour: the hall did not finish loading\n");
  return !Busy(w);
}

void GridLink(QWidget* hall, int col, int row, const QString& anchor) {
  if (auto* grid = Child<QTableWidget>(hall, "adv_List"))
    QMetaObject::invokeMethod(grid, "anchorClicked", Q_ARG(int, col), Q_ARG(int, row),
                              Q_ARG(QString, anchor));
  WaitUntilIdle(hall);
}

void LabelLink(QWidget* hall, const char* label, const QString& anchor) {
  if (QWidget* l = Child<QWidget>(hall, label))
    QMetaObject::invokeMethod(l, "anchorClicked", Q_ARG(QString, anchor));
  WaitUntilIdle(hall);
}

// The tab of a play page (0-4): each tab holds its page index.
void ChooseTab(QWidget* hall, int page) {
  if (auto* tabs = Child<QTabBar>(hall, "pg_Play"))
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabData(i).toInt() == page) tabs->setCurrentIndex(i);
  WaitUntilIdle(hall);
}

// The anchor of the first project of the grid ("1|id"), empty when none is listed.
QString FirstProjectLink(QWidget* hall) {
  auto* grid = Child<QTableWidget>(hall, "adv_List");
  if (!grid || grid->rowCount() < 2 || !grid->item(1, 9)) return {};
  // The grid keeps a cell's markup under the first role after Qt's own.
  const QString markup = grid->item(1, 9)->data(Qt::UserRole + 1).toString();
  return markup.section(u'"', 1, 1);
}

// Opens a project through its link; a window that comes up over the hall is
// pictured once it has loaded, then closed.
void OpenProject(ModalScript& script, QWidget* hall) {
  const QString link = FirstProjectLink(hall);
  if (link.isEmpty()) {
    std::fprintf(stderr, "tour: no project listed to open\n");
    return;
  }
  int ticks = 0;
  bool opened = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    if (!top || top == hall || top->inherits("QMessageBox") || Busy(top)) return;
    if (++ticks < kSettleTicks) return;
    opened = true;
    script.Save(top, QStringLiteral("35-project.png"));
    if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->reject();
  });
  watch.start(100);
  GridLink(hall, 9, 1, link);
  watch.stop();
  if (!opened) std::fprintf(stderr, "tour: the plug-in has no project window yet\n");
  script.Save(hall, QStringLiteral("36-hall-after-project.png"));
}

}  // namespace

int TourHall(ModalScript& script, HostWindow& window) {
  if (!window.Record().IsLogin) {
    LogIn(script, TourLogin{}, QStringLiteral("20-login.png"));
    if (!Expect(script, "login for the hall", window.CallSlot(7), QDialog::Accepted)) return 1;
  }
  script.Then(QStringLiteral("fDLT_HMApp"), [&script](QWidget* hall) {
    WaitUntilIdle(hall);
    script.Save(hall, QStringLiteral("21-hall.png"));
    // 总金额 ascending, descending, and back to the default order (进度 descending).
    GridLink(hall, 4, 0, QStringLiteral("0|4"));
    script.Save(hall, QStringLiteral("22-hall-amount-up.png"));
    GridLink(hall, 4, 0, QStringLiteral("0|4"));
    script.Save(hall, QStringLiteral("23-hall-amount-down.png"));
    GridLink(hall, 7, 0, QStringLiteral("0|7"));
    GridLink(hall, 7, 0, QStringLiteral("0|7"));
    script.Save(hall, QStringLiteral("24-hall-progress-down.png"));
    LabelLink(hall, "lb_Filter", QStringLiteral("4"));
    script.Save(hall, QStringLiteral("25-hall-mine.png"));
    LabelLink(hall, "lb_Filter", QStringLiteral("5"));
    script.Save(hall, QStringLiteral("26-hall-all.png"));
    Type(hall, "ed_Search", QStringLiteral("alice"));
    Click(hall, "bt_Search");
    script.Save(hall, QStringLiteral("27-hall-search.png"));
    LabelLink(hall, "lb_Filter", QStringLiteral("5"));
    LabelLink(hall, "PageLabel", QStringLiteral("2"));
    script.Save(hall, QStringLiteral("28-hall-page-2.png"));
    LabelLink(hall, "PageLabel", QStringLiteral("3"));
    script.Save(hall, QStringLiteral("29-hall-page-3.png"));
    ChooseTab(hall, 4);
    script.Save(hall, QStringLiteral("30-hall-banker-drag.png"));
    ChooseTab(hall, 0);
    OpenProject(script, hall);
    if (auto* dialog = qobject_cast<QDialog*>(hall)) dialog->reject();
  });
  if (!Expect(script, "joint-purchase hall", window.CallSlot(17), 1)) return 1;
  return script.Failed() ? 1 : 0;
}

}  // namespace host
