#pragma once
// The desktop services the windows use: the clipboard and the default handler of
// an address or document.

#include <QString>
#include <functional>

namespace zer {

void CopyToClipboard(const QString& text);
QString ClipboardText();

// Nothing for an address that is blank; otherwise the desktop's default handler
// opens it. False when no handler took it.
bool OpenUrl(const QString& address);

// Installs what OpenUrl hands addresses to instead of the desktop (tests, tours);
// an empty one restores the desktop. Returns the previous one.
using UrlOpener = std::function<bool(const QString& address)>;
UrlOpener SetUrlOpener(UrlOpener opener);

}  // namespace zer
