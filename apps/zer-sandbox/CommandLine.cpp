/*
 * Reads zer-sandbox's options into Options and holds the usage text. Every option but --help takes
 * the next argument as its value. A value is checked as it is read, and the first bad one stops
 * parsing with a message in error. --help returns at once, while the other options must leave
 * --db, --port and --app-dir set.
 */
#include "CommandLine.h"

#include <string_view>

#include "Clock.h"
#include "core/common/velFunctions.h"

namespace zer::sandbox {

// False with error set on the first problem. Later options overwrite earlier ones, except --fault,
// which adds a rule each time.
bool ParseCommandLine(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Returns before the required-option check, so "--help" alone succeeds.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return true;
    }
    // Every other option takes a value, even an unknown one, so "--bogus" as the last argument
    // reports the missing value, not the unknown option.
    if (i + 1 >= argc) {
      error = "missing value after " + std::string(arg);
      return false;
    }
    std::string value = argv[++i];
    if (arg == "--db") {
      options.db = value;
    } else if (arg == "--port") {
      // Port 0 is accepted; the help text says it picks a free port.
      if (!TryStrToInt(value, options.port) || options.port < 0 || options.port > 65535) {
        error = "bad port '" + value + "'";
        return false;
      }
    } else if (arg == "--app-dir") {
      options.appDir = value;
    } else if (arg == "--seed") {
      if (value != "demo" && value != "hall10k") {
        error = "unknown seed '" + value + "' (demo or hall10k)";
        return false;
      }
      options.seed = value;
    } else if (arg == "--now") {
      // Strict parse, so "2025-02-30 10:00:00" is refused here.
      options.now = ParseTimeText(value);
      if (!options.now) {
        error = "bad time '" + value + "' (yyyy-mm-dd hh:mm:ss)";
        return false;
      }
    } else if (arg == "--fault") {
      FaultRule rule;
      // Rules are kept in the order given, which is the order the help text says they apply.
      if (!ParseFaultRule(value, rule, error)) return false;
      options.faults.push_back(rule);
    } else {
      error = "unknown option " + std::string(arg);
      return false;
    }
  }
  // port starts at -1, so a negative port here means --port never came.
  if (options.db.empty() || options.port < 0 || options.appDir.empty()) {
    error = "--db, --port and --app-dir are required";
    return false;
  }
  return true;
}

// The usage text printed for --help; it states the option rules and the sandbox endpoints, so
// changes to either belong here too.
std::string HelpText() {
  return R"(Usage: zer-sandbox --db FILE --port N --app-dir DIR [--now TIME] [--seed demo|hall10k]
                   [--fault RULE]...

A local purchase service speaking the client's wire protocol, kept in SQLite.
It listens on 127.0.0.1 only and writes System/Data/LottClient/Service.ini,
Agent.dat and Version.dat into DIR for the address it serves.

  --db FILE      the database (created when missing; its salts, keys, clock and
                 limits are kept in it: the settings table's max_code_bytes
                 bounds a project's codes once unpacked, 16 MiB by default)
  --port N       the port; 0 picks a free one. The program prints
                 "listening on http://127.0.0.1:PORT" once it accepts requests
  --app-dir DIR  the program folder whose settings files are written
  --now TIME     start the service clock at "yyyy-mm-dd hh:mm:ss" (it runs on
                 from there; a database remembers where its clock stood, and
                 the clock never goes back)
  --seed demo    fill an empty database with demo data made through the
                 service's own operations, clock and draws: users demo, alice
                 and bob (password demo123; 1000, 5000 and 5000 yuan available),
                 120 days of issues, draws, prizes, chase plans and statements,
                 and a current issue with projects in every state of the hall
  --seed hall10k fill an empty database with 10,000 projects in one issue, for
                 timing the hall
  --fault RULE   misbehave on purpose for transport tests; rules apply to the
                 posted requests one after another, in the order given:
                   empty:N      the next N posts are carried out, reply body empty
                   close:N      the next N posts are carried out, then the
                                connection drops before the reply body
                   status500:N  the next N posts are refused with HTTP 500
                   html:N       the next N posts get an HTML error page (HTTP 200)
                   slow:MS      every post waits MS milliseconds first
                   every:N      after those, every Nth post misbehaves: empty,
                                close, status500 and html in turn (for soaks)
                   state3:TP    every request of type TP is answered with
                                state 3 and not carried out (160: a new project)
  --help         this text

The service's own endpoints (form posts, JSON answers; refusals are HTTP 400):
  POST /sandbox/clock  now=yyyy-mm-dd hh:mm:ss | advance=SECONDS
                       moves the clock forward (a year at most) and carries
                       out what falls due on the way:
                       subscription and upload deadlines, issue closes (tickets),
                       issue openings and chase purchases
  POST /sandbox/draw   lotid=28&exp=ISSUE&numbers=01,02,03,04,05|06,07
                       (lotid=9&exp=PERIOD for football results) draws a closed
                       issue and pays its prizes
  POST /sandbox/chase  user=&pid=&code=&periods=[&multiple=&isstop=&exp=&title=]
                       starts a chase plan
  POST /sandbox/match  user=&pid=34|40|41|42|51&code=1:[胜,平]/3:[负][&gname=3串1&dm=
                       &multiple=&shares=&self=&exp=&title=] starts a football
                       single-match project
  POST /sandbox/money  user=&kind=20|136|281&amount=YUAN[&note=]
                       books a deposit, a software purchase or a fee
  GET  /sandbox/stats  posts, faults served by kind and money totals:
                       available + frozen + paidout always equals paidin + prizes

Example:
  curl -d advance=86400 http://127.0.0.1:PORT/sandbox/clock
  curl --data-urlencode "numbers=01,02,03,04,05|06,07" -d lotid=28 -d exp=2025045 \
       http://127.0.0.1:PORT/sandbox/draw
)";
}

}  // namespace zer::sandbox
