#include "gui/widgets/Requests.h"

#include "core/protocol/ecProtocol.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/WaitNotice.h"

#include <QPointer>
#include <QWidget>
#include <atomic>

namespace zer {
namespace {

// What a window says when the reply could not be read and the client left no text.
constexpr const char* kUnreadableReply = "服务器返回的数据有误！";
// A service page can be megabytes long; a message box shows its beginning.
constexpr qsizetype kMaxShownChars = 2000;

}  // namespace

QString FailureText(const TecProtocol& client) {
  if (client.Canceled()) return {};
  if (client.LastError.empty()) return QString::fromUtf8(kUnreadableReply);
  QString text = QString::fromStdString(client.LastError);
  if (text.size() <= kMaxShownChars) return text;
  const qsizetype cut =
      text[kMaxShownChars - 1].isHighSurrogate() ? kMaxShownChars - 1 : kMaxShownChars;
  text.truncate(cut);
  return text + QChar(0x2026);
}

namespace {

// The copy of the user record the request reads, and a flag the wait notice may set.
void Prepare(TecProtocol& client) {
  client.PinUser(UserInfo);
  if (!client.CancelFlag()) client.SetCancelFlag(std::make_shared<std::atomic<bool>>(false));
}

}  // namespace

bool RequestQuiet(QWidget* window, TecProtocol& client, const TSend& send) {
  Prepare(client);
  std::unique_ptr<TWaitNotice> notice;
  if (window && window->isVisible()) notice = std::make_unique<TWaitNotice>(window, client);
  return RunAside(window, [&] { return send(client); });
}

bool Request(QWidget* window, TecProtocol& client, const TSend& send) {
  if (RequestQuiet(window, client, send)) return true;
  const QString text = FailureText(client);
  if (!text.isEmpty()) ShowInfo(window, text);
  return false;
}

void StartRequest(QWidget* window, std::shared_ptr<TecProtocol> client, TSend send,
                  std::function<void(bool ok)> done) {
  Prepare(*client);
  QPointer<TWaitNotice> notice;
  if (window && window->isVisible()) notice = new TWaitNotice(window, *client);
  StartAside(
      window, [client, send = std::move(send)] { return send(*client); },
      [client, notice, done = std::move(done)](bool ok) {
        delete notice.data();
        done(ok);
      });
}

}  // namespace zer
