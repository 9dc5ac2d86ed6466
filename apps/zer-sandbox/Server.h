#pragma once
// The HTTP side: cpp-httplib on 127.0.0.1, the posted requests, static pages,
// web pages and injected faults.

#include <memory>

namespace httplib {
class Server;
}

namespace zer::sandbox {

class FaultPlan;
class Service;

class HttpServer {
 public:
  HttpServer();
  ~HttpServer();
  // Binds 127.0.0.1:port (0 picks a free port); the bound port, or -1.
  int Bind(int port);
  // Serves until Stop(); false when serving failed.
  bool Serve(Service& service, FaultPlan& faults);
  // True once Serve accepts connections (a Stop before that would be lost).
  bool Running() const;
  void Stop();

 private:
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace zer::sandbox
