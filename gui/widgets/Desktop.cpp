#include "gui/widgets/Desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace zer {
namespace {

UrlOpener& Opener() {
  static UrlOpener opener;
  return opener;
}

}  // namespace

void CopyToClipboard(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

QString ClipboardText() {
  return QGuiApplication::clipboard()->text();
}

bool OpenUrl(const QString& address) {
  const QString trimmed = address.trimmed();
  if (trimmed.isEmpty()) return false;
  if (Opener()) return Opener()(trimmed);
  return QDesktopServices::openUrl(QUrl::fromUserInput(trimmed));
}

UrlOpener SetUrlOpener(UrlOpener opener) {
  UrlOpener previous = std::move(Opener());
  Opener() = std::move(opener);
  return previous;
}

}  // namespace zer
