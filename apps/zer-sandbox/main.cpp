// zer-sandbox: a local purchase service for the client, on SQLite.

#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "Clock.h"
#include "CommandLine.h"
#include "Db.h"
#include "Faults.h"
#include "Schema.h"
#include "Seed.h"
#include "Server.h"
#include "Service.h"
#include "ServiceKeys.h"
#include "StoredSettings.h"

namespace {

// Every startup failure after the command line is accepted leaves through here with exit status 1.
// A bad command line exits with 2 instead, and --help exits with 0.
int Fail(const std::string& message) {
  std::fprintf(stderr, "zer-sandbox: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zer::sandbox;
  Options options;
  std::string error;
  // A rejected command line prints the reason, then the full help text, and exits with 2, before
  // the database is touched.
  if (!ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "zer-sandbox: %s\n\n%s", error.c_str(), HelpText().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }

  // Termination signals are blocked everywhere and taken by the main thread,
  // which stops the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // The mask is set before any thread starts, so the serving thread inherits it. SIGINT and
  // SIGTERM then stay pending until the main thread's sigtimedwait collects them.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the service

  Db db;
  if (!db.Open(options.db, error)) return Fail(error);
  ServiceKeys keys;
  ServiceLimits limits;
  std::optional<int64_t> storedOffset;
  bool hasData = false;
  try {
    CreateSchema(db);
    keys = LoadOrCreateKeys(db);
    limits = LoadOrCreateLimits(db);
    storedOffset = StoredClockOffset(db);
    hasData = db.ScalarInt("SELECT COUNT(*) FROM users") > 0;
  } catch (const DbError& e) {
    return Fail(std::string("cannot prepare the database ") + options.db + ": " + e.what());
  }
  // The offset is added to the real time to give the service's clock. A database with no stored
  // offset runs at real time.
  int64_t offset = storedOffset.value_or(0);
  if (options.now) {
    // The data already made lives at the time the clock reached.
    std::time_t reached = std::time(nullptr) + offset;
    // With offset 3600 the clock reads one hour ahead of the real time. If users already exist, a
    // --now earlier than that reading is refused. An empty database accepts any --now.
    if (hasData && *options.now < reached)
      return Fail("the database's clock already reads " + TimeText(reached) +
                  "; --now cannot set it back");
    // For example, a --now one day after the real time gives an offset of 86400.
    offset = static_cast<int64_t>(*options.now - std::time(nullptr));
  }

  HttpServer server;
  // A result of zero or less counts as failure. The base URL uses the returned port, not
  // options.port.
  int port = server.Bind(options.port);
  if (port <= 0) return Fail("cannot listen on 127.0.0.1:" + std::to_string(options.port));
  std::string baseUrl = "http://127.0.0.1:" + std::to_string(port);
  Service service(db, keys, limits, baseUrl, offset);
  try {
    if (options.now) service.StartClockAt(*options.now);
    if (options.seed == "demo" && !SeedDemo(service, error)) return Fail(error);
    if (options.seed == "hall10k" && !SeedHall(service, error)) return Fail(error);
  } catch (const DbError& e) {
    return Fail(std::string("cannot seed the database: ") + e.what());
  }
  // The installation is written after seeding, with the final base URL and keys.
  if (!WriteInstallation(options.appDir, baseUrl, keys, error)) return Fail(error);
  FaultPlan faults;
  for (const FaultRule& rule : options.faults) faults.Add(rule);

  std::atomic<bool> finished{false};
  bool served = false;
  // served is read only after join, which orders this thread's write before the read. finished is
  // atomic because the main thread polls it while this thread runs.
  std::thread serving([&] {
    served = server.Serve(service, faults);
    finished = true;
  });
  while (!server.Running() && !finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!finished) {
    std::printf("listening on %s\n", baseUrl.c_str());
    std::fflush(stdout);
  }
  // Wait for a termination signal, or for the server to end by itself.
  while (!finished) {
    timespec tick{0, 100'000'000};
    // The 100 ms timeout lets the loop recheck finished. A positive result is the number of a
    // pending stop signal.
    if (sigtimedwait(&stopSignals, nullptr, &tick) > 0) break;
  }
  // Stop is called whether a signal arrived or Serve already returned. A false result from Serve
  // gives exit status 1.
  server.Stop();
  serving.join();
  return served ? 0 : Fail("the server stopped unexpectedly");
}
