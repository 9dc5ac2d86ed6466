// zer-sandbox: a local purchase service for the client, on SQLite.

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <thread>

#include "CommandLine.h"
#include "Db.h"
#include "Faults.h"
#include "Schema.h"
#include "Seed.h"
#include "Server.h"
#include "Service.h"
#include "ServiceKeys.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "zer-sandbox: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zer::sandbox;
  Options options;
  std::string error;
  if (!ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "zer-sandbox: %s\n\n%s", error.c_str(), HelpText().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }

  // Termination signals are taken by one waiting thread, which stops the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the service

  Db db;
  if (!db.Open(options.db, error)) return Fail(error);
  ServiceKeys keys;
  try {
    CreateSchema(db);
    keys = LoadOrCreateKeys(db);
  } catch (const DbError& e) {
    return Fail(std::string("cannot prepare the database: ") + e.what());
  }

  HttpServer server;
  int port = server.Bind(options.port);
  if (port <= 0) return Fail("cannot listen on 127.0.0.1:" + std::to_string(options.port));
  std::string baseUrl = "http://127.0.0.1:" + std::to_string(port);
  Service service(db, keys, baseUrl);
  if (options.seed == "demo" && !SeedDemo(service, error)) return Fail(error);
  if (!WriteInstallation(options.appDir, baseUrl, keys, error)) return Fail(error);
  FaultPlan faults;
  for (const FaultRule& rule : options.faults) faults.Add(rule);

  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
  });
  std::printf("listening on %s\n", baseUrl.c_str());
  std::fflush(stdout);
  bool served = server.Serve(service, faults);
  pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  return served ? 0 : Fail("the server stopped unexpectedly");
}
