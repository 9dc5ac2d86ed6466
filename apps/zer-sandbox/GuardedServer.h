#pragma once
// cpp-httplib's server with a bound on how long a client may take to send a
// request. The library waits up to its read time-out for each piece of a
// request, so a client that sends one byte every two seconds would hold a
// worker thread for ever; here every request must arrive within a grace period
// plus the time its size needs at a modest rate, or the connection is closed.

#include <httplib.h>

#include <chrono>

namespace zer::sandbox {

struct RequestPace {
  std::chrono::milliseconds grace{10000};  // for the request line, headers and a small body
  size_t bytesPerSecond = 64 * 1024;       // for larger bodies
};

class GuardedServer : public httplib::Server {
 public:
  explicit GuardedServer(RequestPace pace = {}) : pace_(pace) {}

 private:
  bool process_and_close_socket(socket_t sock) override;
  bool WaitForRequest(socket_t sock) const;

  RequestPace pace_;
};

}  // namespace zer::sandbox
