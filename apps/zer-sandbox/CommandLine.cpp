#include "CommandLine.h"

#include <string_view>

#include "core/common/velFunctions.h"

namespace zer::sandbox {

bool ParseCommandLine(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return true;
    }
    if (i + 1 >= argc) {
      error = "missing value after " + std::string(arg);
      return false;
    }
    std::string value = argv[++i];
    if (arg == "--db") {
      options.db = value;
    } else if (arg == "--port") {
      if (!TryStrToInt(value, options.port) || options.port < 0 || options.port > 65535) {
        error = "bad port '" + value + "'";
        return false;
      }
    } else if (arg == "--app-dir") {
      options.appDir = value;
    } else if (arg == "--seed") {
      if (value != "demo") {
        error = "unknown seed '" + value + "' (only demo)";
        return false;
      }
      options.seed = value;
    } else if (arg == "--fault") {
      FaultRule rule;
      if (!ParseFaultRule(value, rule, error)) return false;
      options.faults.push_back(rule);
    } else {
      error = "unknown option " + std::string(arg);
      return false;
    }
  }
  if (options.db.empty() || options.port < 0 || options.appDir.empty()) {
    error = "--db, --port and --app-dir are required";
    return false;
  }
  return true;
}

std::string HelpText() {
  return R"(Usage: zer-sandbox --db FILE --port N --app-dir DIR [--seed demo] [--fault RULE]...

A local purchase service speaking the client's wire protocol, kept in SQLite.
It listens on 127.0.0.1 only and writes System/Data/LottClient/Service.ini,
Agent.dat and Version.dat into DIR for the address it serves.

  --db FILE      the database (created when missing; its salts and keys are
                 generated once and kept in it)
  --port N       the port; 0 picks a free one. The program prints
                 "listening on http://127.0.0.1:PORT" once it accepts requests
  --app-dir DIR  the program folder whose settings files are written
  --seed demo    fill an empty database with demo data: users demo, alice and
                 bob (password demo123; 1000, 5000 and 5000 yuan available),
                 Super Lotto issues, some forty projects, chase plans
  --fault RULE   misbehave on purpose for transport tests; rules apply to the
                 posted requests one after another, in the order given:
                   empty:N      the next N posts are carried out, reply body empty
                   close:N      the next N posts are carried out, then the
                                connection drops before the reply body
                   status500:N  the next N posts are refused with HTTP 500
                   html:N       the next N posts get an HTML error page (HTTP 200)
                   slow:MS      every post waits MS milliseconds first
  --help         this text

GET /sandbox/stats shows the number of posts and the money totals.
)";
}

}  // namespace zer::sandbox
