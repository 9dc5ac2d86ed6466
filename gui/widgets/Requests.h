#pragma once
// A window's request to the service: the client gets a copy of the user record
// taken on the user-interface thread, the request runs aside (AsideCall.h)
// while the window is locked, and a failure shows the client's LastError.
// Readers that update UserInfo run afterwards, on the user-interface thread.

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace zer {

class TecProtocol;

using TSend = std::function<bool(TecProtocol& client)>;

// The text shown for a failed request: LastError (its first 2000 characters and
// "…" when longer), or a plain word when the service's reply said nothing usable.
// Empty when the user stopped it.
QString FailureText(const TecProtocol& client);

// Waits for send; on failure shows FailureText with ShowInfo (unless quiet).
bool Request(QWidget* window, TecProtocol& client, const TSend& send);
bool RequestQuiet(QWidget* window, TecProtocol& client, const TSend& send);

// Starts send and returns; done(ok) runs on the user-interface thread while
// window exists. The client is shared with the worker until it ends.
void StartRequest(QWidget* window, std::shared_ptr<TecProtocol> client, TSend send,
                  std::function<void(bool ok)> done);

}  // namespace zer
