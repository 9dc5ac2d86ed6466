#pragma once
// The script of the unattended tour: it acts on the plug-in's modal windows as
// they come up and saves a picture (PNG) and a text snapshot (JSON) of each
// state. Every part of the tour (filter result, hall, projects, initiation,
// records) writes its steps with these helpers.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <deque>
#include <functional>

#include "apps/filter-host/Tour.h"

namespace host {

class HostWindow;

// Acts on the plug-in's modal windows as they come up, one step per window in
// the order given. A window nobody expected, or a wait past the time-out, fails
// the script; from then on every modal window is closed so the host gets back.
class ModalScript : public QObject {
 public:
  explicit ModalScript(QString dir) : dir_(std::move(dir)) {
    connect(&timer_, &QTimer::timeout, this, &ModalScript::Poll);
    timer_.start(25);
    sinceStep_.start();
  }

  // window: the object name of a window, or "QMessageBox" for any message box.
  void Then(const QString& window, std::function<void(QWidget*)> act) {
    steps_.push_back({window, std::move(act)});
    sinceStep_.restart();
  }
  bool Done() const { return steps_.empty() && !failed_; }
  bool Failed() const { return failed_; }
  void Fail(const QString& why) {
    std::fprintf(stderr, "tour: %s\n", qPrintable(why));
    failed_ = true;
    steps_.clear();
  }

  // The picture of w as dir/name and its text snapshot beside it (.json).
  bool Save(QWidget* w, const QString& name);

 private:
  struct Step {
    QString window;
    std::function<void(QWidget*)> act;
  };

  static bool Matches(QWidget* w, const QString& window);

  void Poll();

  QString dir_;
  QTimer timer_;
  QElapsedTimer sinceStep_;
  std::deque<Step> steps_;
  bool failed_ = false;
  bool acting_ = false;
};

template <typename W>
W* Child(QWidget* window, const char* name);

void Click(QWidget* window, const char* name);
void Type(QWidget* window, const char* name, const QString& text);
void ChooseItem(QWidget* window, const char* group, int index);
void ShowTab(QWidget* window, const char* pages, int index);
// Takes the picture of a message box, prints its text and closes it.
void Answer(ModalScript& script, QWidget* box, const QString& picture, QString* text = nullptr);
void LogIn(ModalScript& script, const TourLogin& login, const QString& picture);
// The answer of a slot, checked against what the step list expected.
bool Expect(ModalScript& script, const char* what, int answer, int expected);

template <typename W>
W* Child(QWidget* window, const char* name) {
  W* w = window->findChild<W*>(QLatin1String(name));
  if (!w) std::fprintf(stderr, "tour: %s has no %s\n", qPrintable(window->objectName()), name);
  return w;
}

}  // namespace host
