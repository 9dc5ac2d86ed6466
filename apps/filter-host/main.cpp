// filter-host: loads zer_avadid.so and plays the filter program for it.
//   filter-host [--plugin PATH] [--app-dir DIR] [--screenshot DIR]
//               [--open SLOT --play P --issue I --codes-file F --bets N --project ID]
//               [--tour DIR | --measure FILE] [--user NAME --password WORD]

#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFontMetrics>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "apps/filter-host/HostWindow.h"
#include "apps/filter-host/Tour.h"

namespace {

// Saves only the picture, with no JSON snapshot. A null widget counts as a failed save.
bool Save(QWidget* w, const QString& dir, const QString& name) {
  const QString path = QDir(dir).filePath(name);
  const bool ok = w && w->grab().save(path);
  std::fprintf(stderr, "%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
  return ok;
}

// Returns the first visible top-level widget whose object name starts with the prefix, in the
// order topLevelWidgets lists them, or null if there is none.
QWidget* FindTopLevel(const QString& namePrefix) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName().startsWith(namePrefix)) return w;
  return nullptr;
}

// Pictures of the host, the plug-in's login window and its keyboard, taken
// while the login window runs its modal loop.
int TakeScreenshots(host::HostWindow& window, const QString& dir) {
  QDir().mkpath(dir);
  // Tests one sample character against the window's font. A missing Chinese font is only reported
  // as a warning, and the pictures are still taken.
  if (!QFontMetrics(window.font()).inFont(QChar(0x5927)))
    std::fprintf(stderr, "warning: no font with Chinese characters; the pictures show boxes\n");
  window.show();
  QApplication::processEvents();
  bool ok = Save(&window, dir, QStringLiteral("filter-host.png"));
  // Without a loaded plug-in, only the host picture is taken and the exit status is 1.
  if (!window.Plug()) return 1;
  // Queued before ShowLogin, so it runs inside the login window's modal loop. It pictures the
  // login window, clicks the keyboard button, pictures the keyboard window, then closes the login
  // so ShowLogin returns. ok is captured by reference and read after that return.
  QTimer::singleShot(0, [&] {
    QWidget* login = QApplication::activeModalWidget();
    QApplication::processEvents();
    ok = Save(login, dir, QStringLiteral("login.png")) && ok;
    if (auto* button =
            login ? login->findChild<QPushButton*>(QStringLiteral("btKeyBoard")) : nullptr)
      button->click();
    QApplication::processEvents();
    ok =
        Save(FindTopLevel(QStringLiteral("TfKeyBoard")), dir, QStringLiteral("keyboard.png")) && ok;
    if (login) login->close();
  });
  // Blocks in the login window's modal loop until the queued lambda closes it.
  window.Plug()->lpVtbl->ShowLogin(window.Plug());
  return ok ? 0 : 1;
}

// Holds references to option objects owned by main. It is valid only while those objects live,
// which covers the OpenSlot call.
struct OpenOptions {
  const QCommandLineOption& slot;
  const QCommandLineOption& play;
  const QCommandLineOption& issue;
  const QCommandLineOption& codes;
  const QCommandLineOption& bets;
  const QCommandLineOption& project;
};

// --open with the name of a window the hall opens; the exit status is 0 when
// it made (or uploaded) a project.
int OpenHallWindow(host::HostWindow& window, const QCommandLineParser& parser,
                   const OpenOptions& o) {
  const QString name = parser.value(o.slot);
  // Example: --open TfDSFQ without --play gives play 3. Any other hall window without --play gives
  // play 1.
  const int play = parser.isSet(o.play)              ? parser.value(o.play).toInt()
                   : name == QLatin1String("TfDSFQ") ? 3
                                                     : 1;
  window.show();
  const int answer = window.OpenHallWindow(name.toStdString(), play, parser.value(o.issue),
                                           parser.value(o.project).toInt());
  std::printf("%s answered %d\n", qPrintable(name), answer);
  // Only a positive answer gives exit status 0.
  return answer > 0 ? 0 : 1;
}

// --open: one slot with the filter result of the command line; the exit status
// is 0 when the slot answered yes (or has no answer).
int OpenSlot(host::HostWindow& window, const QCommandLineParser& parser, const OpenOptions& o) {
  // These names take the hall path. Every other value must be a slot number that
  // HostWindow::SlotOffered accepts.
  static const QStringList kHallWindows = {QStringLiteral("TfDLTFSFQ"), QStringLiteral("TfDSFQ"),
                                           QStringLiteral("TfUpFile")};
  if (kHallWindows.contains(parser.value(o.slot))) return OpenHallWindow(window, parser, o);
  bool number = false;
  const int slot = parser.value(o.slot).toInt(&number);
  if (!number || !host::HostWindow::SlotOffered(slot)) {
    std::fprintf(stderr,
                 "--open takes 7, 9, 10, 11, 13, 14, 15, 16, 17, TfDLTFSFQ, TfDSFQ or TfUpFile\n");
    // Exit status 2 marks a usage or input error, apart from 1, which means the slot refused.
    return 2;
  }
  const int play = parser.isSet(o.play) ? parser.value(o.play).toInt() : 1;
  // The filter result is set first with zero bets, before the codes file is read. If --bets is
  // given, it is set again below with the same play and issue and that count.
  window.SetFilterResult(play, parser.value(o.issue), 0);
  if (parser.isSet(o.codes)) {
    QString error;
    if (!window.LoadCodesFile(parser.value(o.codes), error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 2;
    }
  }
  if (parser.isSet(o.bets))
    window.SetFilterResult(play, parser.value(o.issue), parser.value(o.bets).toInt());
  window.show();
  const int answer = window.CallSlot(slot);
  std::printf("slot %d answered %d\n", slot, answer);
  // Slot 7 succeeds only when it answers 1; every other slot succeeds on any non-zero answer. For
  // example, slot 13 answering 2 exits 0, while slot 7 answering 2 exits 1.
  const bool yes = slot == 7 ? answer == 1 : answer != 0;
  return yes ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Chromium refuses to start its sandbox as root.
  if (geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX"))
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  // Qt requires this attribute to be set before the QApplication object is built.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("filter-host"));
  QApplication::setApplicationDisplayName(QStringLiteral("过滤软件"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Stands in for the filter program and loads the plug-in."));
  parser.addHelpOption();
  const QCommandLineOption pluginOption(
      QStringLiteral("plugin"), QStringLiteral("The plug-in module (default: beside the program)."),
      QStringLiteral("PATH"));
  const QCommandLineOption appDirOption(
      QStringLiteral("app-dir"),
      QStringLiteral("The program folder the plug-in uses (settings, lists)."),
      QStringLiteral("DIR"));
  const QCommandLineOption shotOption(
      QStringLiteral("screenshot"),
      QStringLiteral("Save pictures of the windows into DIR and quit."), QStringLiteral("DIR"));
  const QCommandLineOption openOption(
      QStringLiteral("open"),
      QStringLiteral("Call one slot of the plug-in at once and quit with its answer: 7 login, "
                     "9 registration, 10 personal data, 11 recharge, 13 statement, 14 my bets, "
                     "15 purchase or joint purchase "
                     "of the filter result, 16 upload "
                     "of the filter result into an own project, 17 the joint-purchase hall; or a "
                     "window of the hall: "
                     "TfDLTFSFQ compound initiation (--play 1, 100 or 135), TfDSFQ single bets "
                     "by file (--play 3 or 101), TfUpFile upload of --project."),
      QStringLiteral("SLOT"));
  const QCommandLineOption playOption(QStringLiteral("play"),
                                      QStringLiteral("Play of the filter result (default 1)."),
                                      QStringLiteral("P"));
  const QCommandLineOption issueOption(
      QStringLiteral("issue"), QStringLiteral("Issue of the filter result (default: the current)."),
      QStringLiteral("I"));
  const QCommandLineOption codesOption(
      QStringLiteral("codes-file"),
      QStringLiteral("Bets of the filter result, one code a line or joined by \"$\"."),
      QStringLiteral("F"));
  const QCommandLineOption betsOption(
      QStringLiteral("bets"), QStringLiteral("Number of bets (default: counted from the file)."),
      QStringLiteral("N"));
  const QCommandLineOption projectOption(QStringLiteral("project"),
                                         QStringLiteral("Own project whose bets TfUpFile uploads."),
                                         QStringLiteral("ID"));
  const QCommandLineOption tourOption(
      QStringLiteral("tour"),
      QStringLiteral("Walk through the purchase, upload and recharge windows against the service "
                     "of --app-dir, saving a picture of each state into DIR, and quit."),
      QStringLiteral("DIR"));
  const QCommandLineOption measureOption(
      QStringLiteral("measure"),
      QStringLiteral("Buy the single bets of FILE for oneself and print how long the memo and "
                     "the purchase take, then quit."),
      QStringLiteral("FILE"));
  const QCommandLineOption userOption(QStringLiteral("user"),
                                      QStringLiteral("Login of --tour and --measure (demo)."),
                                      QStringLiteral("NAME"));
  const QCommandLineOption passwordOption(
      QStringLiteral("password"), QStringLiteral("Password of --tour and --measure (demo123)."),
      QStringLiteral("WORD"));
  parser.addOptions({pluginOption, appDirOption, shotOption, openOption, playOption, issueOption,
                     codesOption, betsOption, projectOption, tourOption, measureOption, userOption,
                     passwordOption});
  // Handles --help and unknown options itself and exits before any plug-in is loaded.
  parser.process(app);

  // Set in the environment as an absolute path before LoadPlugin runs below. For example,
  // --app-dir data becomes the current directory joined with data.
  if (parser.isSet(appDirOption))
    setenv("ZER_APP_DIR", QDir(parser.value(appDirOption)).absolutePath().toLocal8Bit().constData(),
           1);
  const QString plugin =
      parser.isSet(pluginOption)
          ? parser.value(pluginOption)
          : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zer_avadid.so"));

  host::HostWindow window;
  const bool loaded = window.LoadPlugin(plugin);
  // Screenshots run even when loading failed; TakeScreenshots then returns 1 after saving the host
  // picture.
  if (parser.isSet(shotOption)) return TakeScreenshots(window, parser.value(shotOption));
  // A load failure is only reported here. Tour, measure and open return 1 below, while the plain
  // mode still shows the window.
  if (!loaded) std::fprintf(stderr, "cannot load %s\n", qPrintable(plugin));
  host::TourLogin login;
  if (parser.isSet(userOption)) login.user = parser.value(userOption);
  if (parser.isSet(passwordOption)) login.password = parser.value(passwordOption);
  // Modes are checked in this order: screenshot, tour, measure, open, plain window. If several
  // options are given, only the first of these runs.
  if (parser.isSet(tourOption)) {
    // The tour fails loudly if a window waits for the service on its own thread.
    qputenv("ZER_STRICT_UI_THREAD", "1");
    return loaded ? host::RunTour(window, parser.value(tourOption), login) : 1;
  }
  if (parser.isSet(measureOption))
    return loaded ? host::MeasurePurchase(window, parser.value(measureOption), login) : 1;
  if (parser.isSet(openOption)) {
    if (!loaded) return 1;
    return OpenSlot(window, parser,
                    {openOption, playOption, issueOption, codesOption, betsOption, projectOption});
  }
  // With no mode given, the host window runs the application's event loop until it is closed.
  window.show();
  return app.exec();
}
