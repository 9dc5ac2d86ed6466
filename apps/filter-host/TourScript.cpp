/*
 * Runs a queue of scripted steps against the plug-in's modal windows. A timer calls Poll, which
 * compares the active modal widget with the step at the front of the queue, matching by object
 * name or by any QMessageBox. When they match, Poll runs that step's action from a zero-delay
 * single shot, so the action is free to open its own modal loop. Once the script has failed, Poll
 * rejects each modal dialog it sees, so the host's exec calls return. The free helpers find named
 * children and act on them. Expect is called after a slot returns, to check that the queue emptied
 * and the answer matched.
 */
#include "apps/filter-host/TourScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <cstdio>

#include "gui/widgets/WindowSnapshot.h"

namespace host {
namespace {

// Two minutes. This is how long Poll waits for the front step's window to appear, and how long an
// unmatched window that is not a message box may stay open.
constexpr qint64 kStepTimeoutMs = 120000;

}  // namespace

bool ModalScript::Matches(QWidget* w, const QString& window) {
  return window == QLatin1String("QMessageBox") ? w->inherits("QMessageBox")
                                                : w->objectName() == window;
}

bool ModalScript::Save(QWidget* w, const QString& name) {
  // With no directory, nothing is written and the save still counts as a success, so a run without
  // pictures does not fail.
  if (dir_.isEmpty()) return true;
  const QString path = QDir(dir_).filePath(name);
  QString json = path;
  // The snapshot sits beside the picture; for example, dir/login.png gets dir/login.json.
  json.replace(QRegularExpression(QStringLiteral("\\.png$")), QStringLiteral(".json"));
  const bool ok = w && w->grab().save(path) && zer::SaveSnapshot(w, json);
  std::fprintf(stderr, "%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
  // A failed save marks the script failed but leaves the queued steps in place, so Done reports
  // false from then on.
  if (!ok) failed_ = true;
  return ok;
}

void ModalScript::Poll() {
  QWidget* top = QApplication::activeModalWidget();
  // While an action is still pending, or no modal window is showing, the only check is the front
  // step's time-out.
  if (acting_ || !top || !top->isVisible()) {
    if (!steps_.empty() && sinceStep_.elapsed() > kStepTimeoutMs)
      Fail(QStringLiteral("no window %1 came up").arg(steps_.front().window));
    return;
  }
  if (failed_) {
    // Rejecting ends the dialog's modal loop, so the code that opened it can run on to its end.
    if (auto* dialog = qobject_cast<QDialog*>(top)) dialog->reject();
    return;
  }
  // A message box outside the script fails at once, after its picture is saved. Any other
  // unmatched window gets the step time-out to close by itself.
  if (steps_.empty() || !Matches(top, steps_.front().window)) {
    if (auto* box = qobject_cast<QMessageBox*>(top)) {
      Save(box, QStringLiteral("unexpected-message.png"));
      Fail(QStringLiteral("unexpected message: %1").arg(box->text()));
    } else if (sinceStep_.elapsed() > kStepTimeoutMs) {
      Fail(QStringLiteral("window %1 stayed open").arg(top->objectName()));
    }
    return;
  }
  Step step = std::move(steps_.front());
  steps_.pop_front();
  sinceStep_.restart();
  // Out of this timer's own event: the step may open nested modal loops, and
  // a timer is not delivered again while its handler runs.
  acting_ = true;
  // The guarded pointer turns null if the window is destroyed before the single shot runs; in that
  // case the action is skipped.
  QPointer<QWidget> target(top);
  QTimer::singleShot(0, this, [this, target, act = std::move(step.act)] {
    acting_ = false;
    if (target) act(target);
  });
}

void Click(QWidget* window, const char* name) {
  if (auto* b = Child<QPushButton>(window, name)) b->click();
}

void Type(QWidget* window, const char* name, const QString& text) {
  if (auto* e = Child<QLineEdit>(window, name)) e->setText(text);
}

void ChooseItem(QWidget* window, const char* group, int index) {
  if (QWidget* g = Child<QWidget>(window, group)) {
    const QList<QRadioButton*> items = g->findChildren<QRadioButton*>();
    // Radio buttons are indexed in findChildren order. An index past the last button does nothing.
    if (index < items.size()) items[index]->setChecked(true);
  }
}

void ShowTab(QWidget* window, const char* pages, int index) {
  if (auto* p = Child<QTabWidget>(window, pages)) p->setCurrentIndex(index);
}

void Answer(ModalScript& script, QWidget* box, const QString& picture, QString* text) {
  auto* message = qobject_cast<QMessageBox*>(box);
  const QString shown = message ? message->text() : QString();
  std::fprintf(stderr, "message: %s\n", qPrintable(QString(shown).replace(u'\n', u' ')));
  if (text) *text = shown;
  script.Save(box, picture);
  if (message) message->accept();
}

void LogIn(ModalScript& script, const TourLogin& login, const QString& picture) {
  script.Then(QStringLiteral("fecLogin"), [&script, login, picture](QWidget* w) {
    if (auto* name = Child<QComboBox>(w, "Comb_UserName")) name->setEditText(login.user);
    Type(w, "ed_Pwd", login.password);
    script.Save(w, picture);
    Click(w, "bt_Login");
  });
}

bool Expect(ModalScript& script, const char* what, int answer, int expected) {
  // Lets queued events, including pending timer work, run once more before the script's state is
  // judged.
  QApplication::processEvents();
  if (script.Failed()) return false;
  if (!script.Done()) {
    script.Fail(QStringLiteral("%1: a window did not come up").arg(QLatin1String(what)));
    return false;
  }
  if (answer != expected) {
    script.Fail(QStringLiteral("%1 answered %2").arg(QLatin1String(what)).arg(answer));
    return false;
  }
  std::fprintf(stderr, "tour: %s done\n", what);
  return true;
}

}  // namespace host
