// filter-host: loads zer_avadid.so and plays the filter program for it.
//   filter-host [--plugin PATH] [--app-dir DIR] [--screenshot DIR]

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

namespace {

bool Save(QWidget* w, const QString& dir, const QString& name) {
  const QString path = QDir(dir).filePath(name);
  const bool ok = w && w->grab().save(path);
  std::fprintf(stderr, "%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
  return ok;
}

QWidget* FindTopLevel(const QString& namePrefix) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName().startsWith(namePrefix)) return w;
  return nullptr;
}

// Pictures of the host, the plug-in's login window and its keyboard, taken
// while the login window runs its modal loop.
int TakeScreenshots(host::HostWindow& window, const QString& dir) {
  QDir().mkpath(dir);
  if (!QFontMetrics(window.font()).inFont(QChar(0x5927)))
    std::fprintf(stderr, "warning: no font with Chinese characters; the pictures show boxes\n");
  window.show();
  QApplication::processEvents();
  bool ok = Save(&window, dir, QStringLiteral("filter-host.png"));
  if (!window.Plug()) return 1;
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
  window.Plug()->lpVtbl->ShowLogin(window.Plug());
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Chromium refuses to start its sandbox as root.
  if (geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX"))
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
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
  parser.addOptions({pluginOption, appDirOption, shotOption});
  parser.process(app);

  if (parser.isSet(appDirOption))
    setenv("ZER_APP_DIR", QDir(parser.value(appDirOption)).absolutePath().toLocal8Bit().constData(),
           1);
  const QString plugin =
      parser.isSet(pluginOption)
          ? parser.value(pluginOption)
          : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zer_avadid.so"));

  host::HostWindow window;
  const bool loaded = window.LoadPlugin(plugin);
  if (parser.isSet(shotOption)) return TakeScreenshots(window, parser.value(shotOption));
  if (!loaded) std::fprintf(stderr, "cannot load %s\n", qPrintable(plugin));
  window.show();
  return app.exec();
}
