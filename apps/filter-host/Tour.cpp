/*
 * Runs the host window through scripts. Each handler registered with Then for a window name acts
 * on that window when it appears during the blocking CallSlot that follows. Expect checks each
 * answer, and the first unexpected one ends the run with 1. RunTour saves a picture of each state
 * into a folder and then hands over to further tours. MeasurePurchase times the loading of a large
 * file and a purchase.
 */
#include "apps/filter-host/Tour.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <functional>

#include "apps/filter-host/HostWindow.h"
#include "apps/filter-host/TourHall.h"
#include "apps/filter-host/TourInitiation.h"
#include "apps/filter-host/TourProject.h"
#include "apps/filter-host/TourRecords.h"
#include "apps/filter-host/TourScript.h"
#include "core/lotto/CodeFile.h"
#include "gui/lotto/CodeMemo.h"

namespace host {
namespace {

// Plays written into the window. Setting them before codes are loaded decides whether the count
// covers the bets codes expand to or one per code.
constexpr int kSingleBets = 3;
constexpr int kCompoundBets = 1;

// Sixty single bets, enough to travel packed.
QString WriteSingleBets(const QString& dir) {
  const QString path = QDir(dir).filePath(QStringLiteral("single-bets.txt"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  // Each line holds five consecutive front numbers from f and two back numbers from b. For
  // example, i=0 gives "01,02,03,04,05|01,02" and i=30 gives "31,32,33,34,35|09,10". Lines end in
  // CR LF, and a file that cannot be opened gives an empty path.
  for (int i = 0; i < 60; ++i) {
    const int f = 1 + i % 31, b = 1 + i % 11;
    file.write(QStringLiteral("%1,%2,%3,%4,%5|%6,%7\r\n")
                   .arg(f, 2, 10, QLatin1Char('0'))
                   .arg(f + 1, 2, 10, QLatin1Char('0'))
                   .arg(f + 2, 2, 10, QLatin1Char('0'))
                   .arg(f + 3, 2, 10, QLatin1Char('0'))
                   .arg(f + 4, 2, 10, QLatin1Char('0'))
                   .arg(b, 2, 10, QLatin1Char('0'))
                   .arg(b + 1, 2, 10, QLatin1Char('0'))
                   .toLatin1());
  }
  return path;
}

void WarnWithoutChineseFont(const QWidget& w) {
  // Tests one code point against the window's font; the run goes on either way, with only a
  // warning.
  if (!QFontMetrics(w.font()).inFont(QChar(0x5927)))
    std::fprintf(stderr, "warning: no font with Chinese characters; the pictures show boxes\n");
}

}  // namespace

int RunTour(HostWindow& window, const QString& dir, const TourLogin& login) {
  QDir().mkpath(dir);
  WarnWithoutChineseFont(window);
  ModalScript script(dir);
  // The play is set before the codes so the example is counted as compound bets.
  window.SetFilterResult(kCompoundBets, QString(), 0);
  window.SetCodes("01,02,03,04,05,06|01,02$03,07,12,18,25,31|04,09");
  window.show();
  QApplication::processEvents();
  script.Save(&window, QStringLiteral("00-filter-host.png"));

  LogIn(script, login, QStringLiteral("01-login.png"));
  // Login is expected to close its window as accepted rather than with a numeric 1.
  if (!Expect(script, "login", window.CallSlot(7), QDialog::Accepted)) return 1;

  // A compound result as a joint purchase with a guarantee.
  script.Then(QStringLiteral("fFQ_Filter"), [&script](QWidget* w) {
    script.Save(w, QStringLiteral("02-fq-compound.png"));
    Type(w, "Ed_Title", QStringLiteral("过滤结果合买"));
    if (auto* d = Child<QPlainTextEdit>(w, "mm_Describe"))
      d->setPlainText(QStringLiteral("两注复式，欢迎跟单。"));
    Type(w, "Ed_Set", QStringLiteral("12"));
    Type(w, "ed_Baodi", QStringLiteral("2"));
    Type(w, "Ed_SelfBuy", QStringLiteral("3"));
    script.Save(w, QStringLiteral("03-fq-compound-filled.png"));
    Click(w, "bt_FQ");
  });
  script.Then(QStringLiteral("QMessageBox"), [&script](QWidget* box) {
    Answer(script, box, QStringLiteral("04-fq-compound-result.png"));
  });
  if (!Expect(script, "joint purchase of a compound result", window.CallSlot(15), 1)) return 1;

  // A single-bet file bought for oneself.
  const QString file = WriteSingleBets(dir);
  QString error;
  // Switching to single bets before the load makes the count one per code, so 60 for this file.
  window.SetFilterResult(kSingleBets, QString(), 0);
  // When writing the file fails, error is still empty, so the message shows no detail.
  if (file.isEmpty() || !window.LoadCodesFile(file, error)) {
    std::fprintf(stderr, "tour: cannot write the bet file %s\n", qPrintable(error));
    return 1;
  }
  script.Save(&window, QStringLiteral("05-filter-host-single.png"));
  script.Then(QStringLiteral("fFQ_Filter"), [&script](QWidget* w) {
    script.Save(w, QStringLiteral("06-fq-single.png"));
    ShowTab(w, "pg_Search", 1);
    script.Save(w, QStringLiteral("07-fq-single-daigou.png"));
    Click(w, "bt_daigou");
  });
  script.Then(QStringLiteral("QMessageBox"), [&script](QWidget* box) {
    Answer(script, box, QStringLiteral("08-fq-single-result.png"));
  });
  if (!Expect(script, "purchase of a single-bet file", window.CallSlot(15), 1)) return 1;

  // The same file: first a project whose bets come later, then the upload.
  script.Then(QStringLiteral("fFQ_Filter"), [&script](QWidget* w) {
    Type(w, "Ed_Title", QStringLiteral("稍后上传的单式方案"));
    Type(w, "Ed_Set", QStringLiteral("10"));
    if (auto* baodi = Child<QAbstractButton>(w, "Ck_Baodi")) baodi->setChecked(false);
    Type(w, "Ed_SelfBuy", QStringLiteral("2"));
    ChooseItem(w, "rg_IsUp", 1);
    script.Save(w, QStringLiteral("09-fq-single-later.png"));
    Click(w, "bt_FQ");
  });
  script.Then(QStringLiteral("QMessageBox"), [&script](QWidget* box) {
    Answer(script, box, QStringLiteral("10-fq-single-later-result.png"));
  });
  if (!Expect(script, "project with the bets to come", window.CallSlot(15), 1)) return 1;

  script.Then(QStringLiteral("fUpFile_Filter"), [&script](QWidget* w) {
    script.Save(w, QStringLiteral("11-upfile.png"));
    Click(w, "bt_Upload");
  });
  script.Then(QStringLiteral("QMessageBox"), [&script](QWidget* box) {
    Answer(script, box, QStringLiteral("12-upfile-result.png"));
  });
  if (!Expect(script, "upload into the project", window.CallSlot(16), 1)) return 1;

  script.Then(QStringLiteral("fAddMoney"), [&script](QWidget* w) {
    Type(w, "ed_Money", QStringLiteral("1234.5"));
    script.Save(w, QStringLiteral("13-addmoney.png"));
    ShowTab(w, "pg_AddMoney", 1);
    script.Save(w, QStringLiteral("14-addmoney-bank.png"));
    Click(w, "bt_Close");
  });
  if (!Expect(script, "recharge window", window.CallSlot(11), 1)) return 1;

  script.Then(QStringLiteral("FChangeInfo"), [&script](QWidget* w) {
    script.Save(w, QStringLiteral("15-changeinfo-contact.png"));
    ShowTab(w, "RzPageControl1", 0);
    script.Save(w, QStringLiteral("16-changeinfo-password.png"));
    ShowTab(w, "RzPageControl1", 2);
    script.Save(w, QStringLiteral("17-changeinfo-card.png"));
    Click(w, "bt_Close3");
  });
  if (!Expect(script, "personal data window", window.CallSlot(10), 1)) return 1;
  script.Then(QStringLiteral("FRegisterFrm"), [&script](QWidget* w) {
    script.Save(w, QStringLiteral("18-register.png"));
    Click(w, "RzButton3");
  });
  // This window is expected to end as rejected.
  if (!Expect(script, "registration window", window.CallSlot(9), QDialog::Rejected)) return 1;
  script.Save(&window, QStringLiteral("19-filter-host-after.png"));
  // The further tours run in order, and the first one that fails ends the run.
  if (TourHall(script, window) != 0) return 1;
  if (TourInitiation(script, window) != 0) return 1;
  if (TourProject(script, window) != 0) return 1;
  if (TourRecords(script, window) != 0) return 1;
  // Even when every answer matched, any failure the script recorded makes the result 1.
  return script.Failed() ? 1 : 0;
}

namespace {

// The moment a window of a given name (or any message box) is first shown.
class ShowWatch : public QObject {
 public:
  // The filter is installed on the whole application, so it sees Show events from every object,
  // including the plug-in's windows, until the watcher is destroyed.
  explicit ShowWatch(QString name) : name_(std::move(name)) { qApp->installEventFilter(this); }
  ~ShowWatch() override { qApp->removeEventFilter(this); }
  qint64 shownAt = -1;  // ns on the clock below
  qint64 boxShownAt = -1;
  QElapsedTimer clock;

 protected:
  // Only the first Show of a widget with the watched name and the first Show of any message box
  // are stamped. Both stay -1 if never seen. Returning false lets every event pass on unchanged.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      if (shownAt < 0 && watched->objectName() == name_) shownAt = clock.nsecsElapsed();
      if (boxShownAt < 0 && watched->inherits("QMessageBox")) boxShownAt = clock.nsecsElapsed();
    }
    return false;
  }

 private:
  QString name_;
};

// Converts nanoseconds to milliseconds, so 2,500,000 becomes 2.5.
double Ms(qint64 ns) {
  return static_cast<double>(ns) / 1e6;
}

}  // namespace

int MeasurePurchase(HostWindow& window, const QString& codesFile, const TourLogin& login) {
  ModalScript script{QString()};
  window.show();
  LogIn(script, login, QString());
  if (!Expect(script, "login", window.CallSlot(7), QDialog::Accepted)) return 1;

  window.SetFilterResult(kSingleBets, QString(), 0);
  QString error;
  if (!window.LoadCodesFile(codesFile, error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  const int bets = window.ResultBetCount();

  // The memo the purchase window uses, on its own.
  std::string text;
  zer::ReadCodeFile(codesFile.toStdString(), text);
  zer::TCodeMemo memo;
  // The memo is sized and shown on its own so that repaint lays it out; the time measured covers
  // SetCodes plus that repaint.
  memo.resize(198, 444);
  memo.show();
  QElapsedTimer memoClock;
  memoClock.start();
  memo.SetCodes(text);
  memo.repaint();
  const qint64 memoNs = memoClock.nsecsElapsed();
  memo.hide();

  // The watcher exists before the call, and its clock starts just before CallSlot, so shownAt
  // measures from the call to the window appearing.
  ShowWatch watch(QStringLiteral("fFQ_Filter"));
  qint64 clickedAt = -1;
  QString result;
  script.Then(QStringLiteral("fFQ_Filter"), [&](QWidget* w) {
    ShowTab(w, "pg_Search", 1);
    // Stamped on the same clock just before the click, so the message box time minus this gives
    // the click-to-result span.
    clickedAt = watch.clock.nsecsElapsed();
    Click(w, "bt_daigou");
  });
  script.Then(QStringLiteral("QMessageBox"),
              [&](QWidget* box) { Answer(script, box, QString(), &result); });
  watch.clock.start();
  const int answer = window.CallSlot(15);
  const bool bought = Expect(script, "purchase", answer, 1);

  // When the window or the result box is never seen, the -1 stamps come out as negative or -0.0
  // values.
  std::printf("bets=%d memo_load_ms=%.1f open_window_ms=%.1f button_to_result_ms=%.1f ok=%d\n",
              bets, Ms(memoNs), Ms(watch.shownAt), Ms(watch.boxShownAt - clickedAt),
              bought ? 1 : 0);
  std::fflush(stdout);
  return bought ? 0 : 1;
}

}  // namespace host
