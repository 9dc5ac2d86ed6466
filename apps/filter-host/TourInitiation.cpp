/*
 * Drives the initiation windows through the host the way a user would. Each part queues its steps
 * with script.Then before the OpenHallWindow call that shows the window, so the form step, the
 * confirmation and the result box are ready when the window comes up. The form steps pick balls
 * with synthetic mouse events, fill fields by object name and save a picture before and after.
 * ConfirmAndAnswer pictures the question, answers Yes and pictures the result. Made checks the id
 * returned for each new project, and the first failed check ends the tour with 1.
 */
#include "apps/filter-host/TourInitiation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "apps/filter-host/HostWindow.h"
#include "apps/filter-host/TourScript.h"
#include "gui/lotto/FrmdltNumInput.h"
#include "gui/widgets/FileChooser.h"

namespace host {
namespace {

// A press and release on a ball, as a user's click.
void ClickBall(QWidget* window, int group, int number, Qt::MouseButton button) {
  // Does nothing when the window has no FFrmNumInput frame.
  auto* balls = Child<zer::TFramedltNumInput>(window, "FFrmNumInput");
  if (!balls) return;
  QWidget* picture = balls->Image();
  const QPoint at = balls->CellCentre(group, number);
  // The press carries the button in its button state and the release carries none, as a real click
  // does. The point is the cell centre in the picture's own coordinates, mapped to global for the
  // event's screen position.
  QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), button, button,
                    Qt::NoModifier);
  QApplication::sendEvent(picture, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, picture->mapToGlobal(at), button,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(picture, &release);
}

// Front numbers sit in rows of ten (groups 0-3), back numbers in 1-6 and 7-12
// (groups 4 and 5); the extra play's 1-6 and 7-12 are groups 0 and 1.
void Front(QWidget* w, std::initializer_list<int> numbers,
           Qt::MouseButton button = Qt::LeftButton) {
  // Rows of ten: 3 gives group (3-1)/10 = 0, 25 gives group 2, and 31 gives group 3.
  for (int n : numbers) ClickBall(w, (n - 1) / 10, n, button);
}
void Back(QWidget* w, std::initializer_list<int> numbers, Qt::MouseButton button = Qt::LeftButton,
          int firstGroup = 4) {
  // Numbers up to 6 go to firstGroup and the rest to the next group. With the default 4, back
  // number 4 lands in group 4, while 9 and 11 land in group 5. With firstGroup 0, 2 goes to group
  // 0, while 7 and 11 go to group 1.
  for (int n : numbers) ClickBall(w, firstGroup + (n <= 6 ? 0 : 1), n, button);
}

void Tick(QWidget* w, const char* name) {
  // click() toggles a checkable box, so calling this twice on the same box leaves it as it was; a
  // missing box is skipped.
  if (auto* box = Child<QAbstractButton>(w, name)) box->click();
}

void Describe(QWidget* w, const QString& text) {
  if (auto* memo = Child<QPlainTextEdit>(w, "Memo_Describe")) memo->setPlainText(text);
}

// Saves the question's picture and answers Yes.
void Confirm(ModalScript& script, QWidget* box, const QString& picture) {
  script.Save(box, picture);
  auto* question = qobject_cast<QMessageBox*>(box);
  // Newlines in the question become spaces, so the log keeps one line per question.
  std::fprintf(stderr, "question: %s\n",
               question ? qPrintable(question->text().replace(u'\n', u' ')) : "");
  // Only a QMessageBox with a Yes button is answered; any other box is pictured but left open.
  if (QAbstractButton* yes = question ? question->button(QMessageBox::Yes) : nullptr) yes->click();
}

// The confirmation, then the result, each with its picture.
void ConfirmAndAnswer(ModalScript& script, const QString& question, const QString& result) {
  // Two steps for the next two message boxes: the confirmation first, then the result.
  script.Then(QStringLiteral("QMessageBox"),
              [&script, question](QWidget* box) { Confirm(script, box, question); });
  script.Then(QStringLiteral("QMessageBox"),
              [&script, result](QWidget* box) { Answer(script, box, result); });
}

bool Made(ModalScript& script, const char* what, int projectId) {
  std::fprintf(stderr, "tour: %s gave project %d\n", what, projectId);
  // Any positive id counts as 1, so Expect compares against 1. Zero or a negative code is passed
  // unchanged, so it differs from 1 and the check fails.
  return Expect(script, what, projectId > 0 ? 1 : projectId, 1);
}

QString WriteBets(const QTemporaryDir& dir, const QString& name, const QByteArray& bets) {
  const QString path = dir.filePath(name);
  QFile file(path);
  // An empty path means the file could not be opened or was written short; TourInitiation treats
  // it as a failure.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bets) != bets.size())
    return {};
  return path;
}

void ChooseFile(const QString& path) {
  // Installs a chooser that answers every request with this path, whatever its arguments.
  zer::SetFileChooser([path](QWidget*, const QString&) { return path; });
}

}  // namespace

int TourInitiation(ModalScript& script, HostWindow& window) {
  // A basic compound with the additional bet, picked on the balls.
  script.Then(QStringLiteral("fDLTFSFQ"), [&script](QWidget* w) {
    script.Save(w, QStringLiteral("60-dltfsfq-basic.png"));
    Front(w, {3, 7, 12, 18, 25, 31});
    Back(w, {4, 9, 11});
    Tick(w, "Box_Add");
    Type(w, "Edit_BeiShu", QStringLiteral("2"));
    Type(w, "Edit_Title", QStringLiteral("复式追加合买"));
    Describe(w, QStringLiteral("六红三蓝，追加投注，两倍。"));
    Type(w, "Edit_Set", QStringLiteral("12"));
    Tick(w, "Check_Baodi");
    Type(w, "Edit_Baodi", QStringLiteral("2"));
    Type(w, "Edit_SelfBuy", QStringLiteral("3"));
    script.Save(w, QStringLiteral("61-dltfsfq-basic-picked.png"));
    Click(w, "But_OK");
  });
  ConfirmAndAnswer(script, QStringLiteral("62-dltfsfq-basic-confirm.png"),
                   QStringLiteral("63-dltfsfq-basic-result.png"));
  if (!Made(script, "compound joint purchase", window.OpenHallWindow("TfDLTFSFQ", 1, QString(), 0)))
    return 1;

  // The extra play.
  script.Then(QStringLiteral("fDLTFSFQ"), [&script](QWidget* w) {
    // Extra-play numbers 1-6 and 7-12 sit in groups 0 and 1, hence firstGroup 0; no front numbers
    // are picked for this play.
    Back(w, {2, 7, 11}, Qt::LeftButton, 0);
    Type(w, "Edit_Title", QStringLiteral("附加玩法"));
    Type(w, "Edit_Set", QStringLiteral("3"));
    Type(w, "Edit_SelfBuy", QStringLiteral("1"));
    script.Save(w, QStringLiteral("64-dltfsfq-extra-picked.png"));
    Click(w, "But_OK");
  });
  ConfirmAndAnswer(script, QStringLiteral("65-dltfsfq-extra-confirm.png"),
                   QStringLiteral("66-dltfsfq-extra-result.png"));
  if (!Made(script, "extra-play project", window.OpenHallWindow("TfDLTFSFQ", 100, QString(), 0)))
    return 1;

  // Banker/drag: bankers with the right button, drags with the left.
  script.Then(QStringLiteral("fDLTFSFQ"), [&script](QWidget* w) {
    // Right-button clicks mark 3 and 17 as bankers before the left-button drags are picked.
    Front(w, {3, 17}, Qt::RightButton);
    Front(w, {1, 8, 22, 30, 34});
    Back(w, {2, 5, 11});
    Type(w, "Edit_Title", QStringLiteral("胆拖合买"));
    Type(w, "Edit_Set", QStringLiteral("10"));
    Type(w, "Edit_SelfBuy", QStringLiteral("2"));
    script.Save(w, QStringLiteral("67-dltfsfq-banker-picked.png"));
    // The ball frame's own picture is saved as well, apart from the whole window.
    if (auto* balls = Child<zer::TFramedltNumInput>(w, "FFrmNumInput"))
      script.Save(balls->Image(), QStringLiteral("68-ball-picture.png"));
    Click(w, "But_OK");
  });
  ConfirmAndAnswer(script, QStringLiteral("69-dltfsfq-banker-confirm.png"),
                   QStringLiteral("70-dltfsfq-banker-result.png"));
  if (!Made(script, "banker/drag project", window.OpenHallWindow("TfDLTFSFQ", 135, QString(), 0)))
    return 1;

  // Single bets by file: sent with the project, then a project whose file comes later.
  QTemporaryDir files;
  // Five bets, one per CRLF-ended line, each with five front numbers and two back numbers.
  const QString bets = WriteBets(files, QStringLiteral("dsfq-bets.txt"),
                                 "01,02,03,04,05|01,02\r\n06,07,08,09,10|03,04\r\n"
                                 "11,12,13,14,15|05,06\r\n16,17,18,19,20|07,08\r\n"
                                 "21,22,23,24,25|09,10\r\n");
  if (bets.isEmpty()) {
    script.Fail(QStringLiteral("cannot write the bet file"));
    return 1;
  }
  ChooseFile(bets);
  // The guard removes the chooser on every return from here on, including the early failure
  // returns. The temporary directory and its file are removed when files goes out of scope.
  const auto forgetFile = qScopeGuard([] { zer::SetFileChooser({}); });
  script.Then(QStringLiteral("fDSFQ"), [&script](QWidget* w) {
    Type(w, "Edit_Money", QStringLiteral("10"));
    Type(w, "Edit_Title", QStringLiteral("单式文件合买"));
    Type(w, "Edit_Set", QStringLiteral("5"));
    Type(w, "Edit_SelfBuy", QStringLiteral("1"));
    // The browse button receives the chooser's path, which is the bet file written above.
    Click(w, "But_Brower");
    script.Save(w, QStringLiteral("71-dsfq-now.png"));
    Click(w, "But_OK");
  });
  ConfirmAndAnswer(script, QStringLiteral("72-dsfq-now-confirm.png"),
                   QStringLiteral("73-dsfq-now-result.png"));
  if (!Made(script, "single-bet file project", window.OpenHallWindow("TfDSFQ", 3, QString(), 0)))
    return 1;

  script.Then(QStringLiteral("fDSFQ"), [&script](QWidget* w) {
    Type(w, "Edit_Money", QStringLiteral("10"));
    Type(w, "Edit_Title", QStringLiteral("稍后上传的单式合买"));
    Type(w, "Edit_Set", QStringLiteral("5"));
    Type(w, "Edit_SelfBuy", QStringLiteral("1"));
    // Item 1 of RadioGroup_IsUp is chosen and no file is browsed; the upload follows in the
    // TfUpFile step.
    ChooseItem(w, "RadioGroup_IsUp", 1);
    script.Save(w, QStringLiteral("74-dsfq-later.png"));
    Click(w, "But_OK");
  });
  ConfirmAndAnswer(script, QStringLiteral("75-dsfq-later-confirm.png"),
                   QStringLiteral("76-dsfq-later-result.png"));
  // The id is kept because the upload window below is opened for this project.
  const int laterId = window.OpenHallWindow("TfDSFQ", 3, QString(), 0);
  if (!Made(script, "project with the file to come", laterId)) return 1;

  script.Then(QStringLiteral("fUpFile"), [&script](QWidget* w) {
    Click(w, "But_BaoDi");
    ChooseItem(w, "RadioGroup_IsAvoW", 1);
    script.Save(w, QStringLiteral("77-upfile.png"));
    Click(w, "RzButton1");
  });
  script.Then(QStringLiteral("QMessageBox"), [&script](QWidget* box) {
    Answer(script, box, QStringLiteral("78-upfile-result.png"));
  });
  // laterId goes as the last argument so the upload targets the project just made. The return
  // value is compared with 1 directly here, not through Made.
  if (!Expect(script, "later upload", window.OpenHallWindow("TfUpFile", 3, QString(), laterId), 1))
    return 1;
  script.Save(&window, QStringLiteral("79-filter-host-after-initiation.png"));
  // Failures recorded by the script's own checks also make the result 1, not only the early
  // returns.
  return script.Failed() ? 1 : 0;
}

}  // namespace host
