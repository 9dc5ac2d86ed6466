/*
 * Thin wrappers over the application clipboard and the desktop's URL handler. OpenUrl trims the
 * address and refuses a blank one before QUrl::fromUserInput turns it into a URL.
 */
#include "gui/widgets/Desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace zer {

void CopyToClipboard(const QString& text) {
  QGuiApplication::clipboard()->setText(text);
}

QString ClipboardText() {
  return QGuiApplication::clipboard()->text();
}

bool OpenUrl(const QString& address) {
  const QString trimmed = address.trimmed();
  if (trimmed.isEmpty()) return false;
  return QDesktopServices::openUrl(QUrl::fromUserInput(trimmed));
}

}  // namespace zer
