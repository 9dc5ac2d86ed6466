#include "gui/widgets/Requests.h"

#include "core/protocol/ecProtocol.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/MessageBoxes.h"

namespace zer {
namespace {

// What a window says when the reply could not be read and the client left no text.
constexpr const char* kUnreadableReply = "服务器返回的数据有误！";

}  // namespace

QString FailureText(const TecProtocol& client) {
  if (client.Canceled()) return {};
  if (client.LastError.empty()) return QString::fromUtf8(kUnreadableReply);
  return QString::fromStdString(client.LastError);
}

bool RequestQuiet(QWidget* window, TecProtocol& client, const TSend& send) {
  client.PinUser(UserInfo);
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
  client->PinUser(UserInfo);
  StartAside(
      window, [client, send = std::move(send)] { return send(*client); },
      [done = std::move(done)](bool ok) { done(ok); });
}

}  // namespace zer
