/*
 * Serves HTTP on a system-chosen loopback port: the constructor binds and starts an accept thread,
 * and each accepted connection gets its own worker thread. A worker reads requests one after
 * another, records each under the mutex, asks the handler for an answer, and then sends it, drops
 * the connection, or reads on until the peer closes. Tests read the recorded requests back with
 * Requests and Count. The destructor stops the acceptor, shuts down open connections so blocked
 * workers return, and joins them.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the protocol tests: it records every
// request and answers each with what the test's handler decides, including
// answers no sane server gives (nothing at all, a closed connection).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zer::test {

struct TRequest {
  std::string method;
  std::string target;
  std::string headers;  // the raw header lines
  std::string body;
  // The fallback client sends its form line once encoded with a trailing CR LF.
  bool Fallback() const { return body.ends_with("\r\n"); }
};

struct TAnswer {
  // Reply sends status and body; CloseWithoutReply closes right after reading; Stall keeps reading
  // without answering until the peer closes.
  enum Kind { Reply, CloseWithoutReply, Stall } kind = Reply;
  int status = 200;
  std::string body;
  std::string contentType = "text/xml; charset=utf-8";
};

inline TAnswer Ok(std::string body, std::string type = "text/xml; charset=utf-8") {
  return {TAnswer::Reply, 200, std::move(body), std::move(type)};
}
inline TAnswer Status(int status, std::string body, std::string type = "text/html") {
  return {TAnswer::Reply, status, std::move(body), std::move(type)};
}
// Reads on and never answers, until the client gives up.
inline TAnswer Stall() {
  TAnswer answer;
  answer.kind = TAnswer::Stall;
  return answer;
}
inline TAnswer Drop() {
  TAnswer answer;
  answer.kind = TAnswer::CloseWithoutReply;
  return answer;
}

class TTestServer {
 public:
  using Handler = std::function<TAnswer(const TRequest&)>;

  explicit TTestServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads which one it gave.
    addr.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 16);
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // The acceptor starts last because it reads listener_ and accepting_ set above.
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  ~TTestServer() {
    // AcceptLoop sees stop_ within one 20 ms poll or sleep; the listener is closed only after the
    // acceptor has joined.
    stop_ = true;
    acceptor_.join();
    close(listener_);
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(mutex_);
      // Shutting the sockets down wakes workers blocked in recv. The workers are swapped out under
      // the lock and joined outside it, since each worker takes the same mutex before it ends.
      for (int fd : open_) shutdown(fd, SHUT_RDWR);
      workers.swap(workers_);
    }
    for (std::thread& t : workers) t.join();
  }

  int Port() const { return port_; }
  std::string Url(const std::string& path = "/buyserver/RequestCenter.aspx") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }

  std::vector<TRequest> Requests() const {
    std::lock_guard lock(mutex_);
    // A copy, so callers can read while workers keep appending.
    return requests_;
  }
  // Accepts nothing until Resume(), with room for one waiting connection: once a
  // client fills it, the next one cannot connect, as against an overloaded service.
  void HoldConnections() {
    accepting_ = false;
    listen(listener_, 0);
  }
  void Resume() {
    listen(listener_, 16);
    accepting_ = true;
  }
  int Count(bool fallback) const {
    int n = 0;
    // Two fallback requests and three others give Count(true) == 2 and Count(false) == 3.
    for (const TRequest& r : Requests()) n += r.Fallback() == fallback ? 1 : 0;
    return n;
  }

 private:
  void AcceptLoop() {
    while (!stop_) {
      // While held the loop only sleeps, so connecting clients wait in the listen backlog.
      if (!accepting_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      pollfd p{listener_, POLLIN, 0};
      // The 20 ms timeout keeps the loop checking stop_ while no client connects.
      if (poll(&p, 1, 20) <= 0) continue;
      int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      open_.push_back(fd);
      // The descriptor enters open_ under the lock before its worker exists, so the destructor can
      // always shut it down.
      workers_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  // Reads one request; false when the peer closed first.
  static bool ReadRequest(int fd, std::string& pending, TRequest& request) {
    char buf[65536];
    size_t end;
    // Reads until the blank line ending the head; bytes past it stay in pending for the body or
    // the next request on the same connection.
    while ((end = pending.find("\r\n\r\n")) == std::string::npos) {
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return false;
      pending.append(buf, static_cast<size_t>(n));
    }
    const std::string head = pending.substr(0, end);
    pending.erase(0, end + 4);
    // The target lies between the first two spaces: "POST /buyserver/RequestCenter.aspx HTTP/1.1"
    // gives method "POST" and that path.
    const size_t sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
    request.method = head.substr(0, sp1);
    request.target = head.substr(sp1 + 1, sp2 - sp1 - 1);
    // The header lines follow the request line.
    request.headers = head.substr(head.find("\r\n") + 2);
    size_t length = 0;
    std::string lower = head;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Header names are matched in lower case; "Content-Length: 12" gives 12 because stoul skips
    // the leading space. Without the header the body is empty.
    if (size_t at = lower.find("content-length:"); at != std::string::npos)
      length = std::stoul(lower.substr(at + 15));
    while (pending.size() < length) {
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return false;
      pending.append(buf, static_cast<size_t>(n));
    }
    request.body = pending.substr(0, length);
    pending.erase(0, length);
    return true;
  }

  static void SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of SIGPIPE; short
      // writes are continued from sent.
      ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  void Serve(int fd) {
    std::string pending;
    TRequest request;
    // One connection may carry several requests, each answered in turn.
    while (ReadRequest(fd, pending, request)) {
      {
        std::lock_guard lock(mutex_);
        // Recorded before the handler runs, so dropped and stalled requests are counted too.
        requests_.push_back(request);
      }
      const TAnswer answer = handler_(request);
      if (answer.kind == TAnswer::CloseWithoutReply) break;
      if (answer.kind == TAnswer::Stall) {
        char buf[4096];
        // Discards whatever arrives until the client closes or the destructor shuts the socket
        // down.
        while (recv(fd, buf, sizeof buf, 0) > 0) {
        }
        break;
      }
      // The reason phrase is a fixed "X"; Content-Length is the body's byte count.
      SendAll(fd, "HTTP/1.1 " + std::to_string(answer.status) +
                      " X\r\nContent-Type: " + answer.contentType + "\r\nContent-Length: " +
                      std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body);
    }
    // The descriptor leaves open_ under the lock before close, so the destructor never shuts down
    // a number already closed and reused.
    shutdown(fd, SHUT_RDWR);
    std::lock_guard lock(mutex_);
    std::erase(open_, fd);
    close(fd);
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> accepting_{true};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<TRequest> requests_;
  std::vector<int> open_;
  std::vector<std::thread> workers_;
};

// A plain connection to the port that sends nothing; the caller closes it.
inline int ConnectTo(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is given in host order and converted here.
  addr.sin_port = htons(static_cast<uint16_t>(port));
  connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  return fd;
}

// A port on which nothing listens.
inline int ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Binding to port 0 makes the system choose a free port; once the socket is closed, nothing
  // listens on it.
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace zer::test
