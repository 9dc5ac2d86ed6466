#pragma once
// The desktop services the windows use: the clipboard and the default handler of
// an address or document.

#include <QString>

namespace zer {

void CopyToClipboard(const QString& text);
QString ClipboardText();

// Nothing for an address that is blank; otherwise the desktop's default handler
// opens it. False when no handler took it.
bool OpenUrl(const QString& address);

}  // namespace zer
