/*
 * Serves each accepted connection through PacedStream, which buffers reads and refuses to wait
 * past a per-request deadline, so a client that trickles bytes loses its connection instead of
 * holding a worker. process_and_close_socket loops over keep-alive requests, waiting in
 * WaitForRequest between them and calling StartRequest before each, so every request gets its own
 * deadline. Bytes already buffered from a pipelined request are served without an idle wait.
 */
#include "GuardedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace zer::sandbox {

namespace {

using Clock = std::chrono::steady_clock;

int Millis(time_t sec, time_t usec) {
  // Joins the library's split time-outs into milliseconds for poll: 5 s and 500000 µs give 5500.
  return static_cast<int>(sec * 1000 + usec / 1000);
}

bool WaitFor(socket_t sock, short events, int millis) {
  pollfd fd{sock, events, 0};
  int rc;
  do {
    // A negative time becomes 0, a check without waiting. After a signal the wait starts again,
    // and time-outs and errors both give false.
    rc = poll(&fd, 1, std::max(millis, 0));
  } while (rc < 0 && errno == EINTR);
  return rc > 0;
}

void Address(socket_t sock, bool remote, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  auto* raw = reinterpret_cast<sockaddr*>(&address);
  // On failure ip and port keep the values they had before the call.
  if ((remote ? getpeername(sock, raw, &length) : getsockname(sock, raw, &length)) != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
    inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

// One connection's stream: reads are buffered and bounded by the request's
// deadline, which grows with the bytes that arrive.
class PacedStream : public httplib::Stream {
 public:
  PacedStream(socket_t sock, const RequestPace& pace, int readMillis, int writeMillis)
      : sock_(sock), pace_(pace), readMillis_(readMillis), writeMillis_(writeMillis) {}

  bool Buffered() const { return offset_ < filled_; }

  void StartRequest() {
    start_ = Clock::now();
    received_ = 0;
  }

  bool is_readable() const override {
    return offset_ < filled_ || WaitFor(sock_, POLLIN, readMillis_);
  }
  bool is_writable() const override { return WaitFor(sock_, POLLOUT, writeMillis_); }

  ssize_t read(char* ptr, size_t size) override {
    // Refills only a drained buffer; 0 (peer closed) and -1 from Receive go straight back to the
    // library.
    if (offset_ == filled_) {
      offset_ = filled_ = 0;
      ssize_t n = Receive();
      if (n <= 0) return n;
      filled_ = static_cast<size_t>(n);
    }
    size_t take = std::min(size, filled_ - offset_);
    std::copy_n(buffer_.data() + offset_, take, ptr);
    offset_ += take;
    return static_cast<ssize_t>(take);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!WaitFor(sock_, POLLOUT, writeMillis_)) return -1;
    ssize_t n;
    do {
      // MSG_NOSIGNAL turns a closed peer into an error rather than a SIGPIPE; the count sent may
      // be less than size.
      n = send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(sock_, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(sock_, false, ip, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  // -1 when the request is overdue or nothing comes within the read time-out.
  ssize_t Receive() {
    // The deadline is grace plus the time the bytes received so far need at bytesPerSecond. With
    // 10 s, 64 KiB/s and 128 KiB received, it lies 12 s after StartRequest. Each wait is also
    // capped by the read time-out.
    auto allowed = pace_.grace + std::chrono::milliseconds(
                                     received_ * 1000 / std::max<size_t>(pace_.bytesPerSecond, 1));
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(start_ + allowed - Clock::now());
    int wait = static_cast<int>(std::min<long long>(left.count(), readMillis_));
    if (wait <= 0 || !WaitFor(sock_, POLLIN, wait)) return -1;
    ssize_t n;
    do {
      n = recv(sock_, buffer_.data(), buffer_.size(), 0);
    } while (n < 0 && errno == EINTR);
    if (n > 0) received_ += static_cast<size_t>(n);
    return n;
  }

  socket_t sock_;
  // Refers to the server's pace_, which must outlive the stream.
  const RequestPace& pace_;
  int readMillis_, writeMillis_;
  Clock::time_point start_ = Clock::now();
  size_t received_ = 0;
  std::array<char, 16 * 1024> buffer_{};
  size_t offset_ = 0, filled_ = 0;
};

}  // namespace

bool GuardedServer::WaitForRequest(socket_t sock) const {
  // In short steps, so a stopping server does not wait for idle clients.
  auto until = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
  // Gives false after keep_alive_timeout_sec_ without data, or once svr_sock_ becomes
  // INVALID_SOCKET.
  while (svr_sock_ != INVALID_SOCKET) {
    if (WaitFor(sock, POLLIN, 100)) return true;
    if (Clock::now() >= until) return false;
  }
  return false;
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  PacedStream stream(sock, pace_, Millis(read_timeout_sec_, read_timeout_usec_),
                     Millis(write_timeout_sec_, write_timeout_usec_));
  bool ok = false;
  // At most keep_alive_max_count_ requests; with 0, none is served and the result is false.
  for (size_t left = keep_alive_max_count_; left > 0 && (stream.Buffered() || WaitForRequest(sock));
       --left) {
    stream.StartRequest();
    bool closed = false;
    // left == 1 asks the library to close the connection after the last allowed request.
    ok = process_request(stream, left == 1, closed, nullptr);
    if (!ok || closed) break;
  }
  shutdown(sock, SHUT_RDWR);
  close(sock);
  return ok;
}

}  // namespace zer::sandbox
