// zerctl: the command-line client over the protocol core, plus offline tools.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/zerctl/Commands.h"
#include "core/common/velFunctions.h"

namespace {

// Prints the usage text with the offline and service command lists filled in. Callers pass stdout
// for --help, which exits 0, and stderr for errors, which exit 2.
void PrintUsage(FILE* to) {
  std::fprintf(to,
               "usage: zerctl [--app-dir DIR] [--user NAME [--password-stdin]] [--csv] COMMAND "
               "[ARGS]\n"
               "\n"
               "  --app-dir DIR      program folder (default: $ZER_APP_DIR, else zerctl's folder)\n"
               "  --user NAME        log in as NAME first; the password comes from $ZER_PASSWORD\n"
               "                     or, with --password-stdin, from the first line of stdin\n"
               "  --csv              get-account-detail and get-my-trades print the rows as the\n"
               "                     windows export them: CSV, UTF-8 with a byte-order mark\n"
               "\n"
               "Offline commands:\n%s\nService commands (arguments are name=value):\n%s",
               zer::cli::OfflineUsage().c_str(), zer::cli::OnlineUsage().c_str());
}

}  // namespace

// ZER_APP_DIR is read before the arguments, so an --app-dir given on the command line overrides
// it.
int main(int argc, char** argv) {
  zer::cli::Options options;
  // An empty variable counts as unset.
  if (const char* dir = std::getenv("ZER_APP_DIR"); dir != nullptr && *dir != '\0')
    options.appDir = dir;
  // i outlives the loop: it stops at the first argument that doesn't start with "--", which is the
  // command name.
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage(stdout);
      return 0;
    }
    // If --app-dir or --user is the last argument, it has no value, so it falls through to the
    // "--" branch and is reported as unknown.
    if (arg == "--app-dir" && i + 1 < argc) {
      options.appDir = argv[++i];
    } else if (arg == "--user" && i + 1 < argc) {
      options.user = argv[++i];
    } else if (arg == "--password-stdin") {
      options.passwordStdin = true;
    } else if (arg == "--csv") {
      options.csv = true;
    } else if (arg.starts_with("--")) {
      std::fprintf(stderr, "zerctl: unknown option %s\n", arg.c_str());
      PrintUsage(stderr);
      return 2;
    } else {
      // Options must come before the command, and everything after the command name is passed to
      // it as arguments.
      break;
    }
  }
  // No command name followed the options.
  if (i >= argc) {
    PrintUsage(stderr);
    return 2;
  }
  // Without a given folder, AppFolder() supplies its default. Either way, options.appDir ends up
  // holding the folder actually in use.
  if (!options.appDir.empty()) zer::SetAppFolder(options.appDir);
  options.appDir = zer::AppFolder();

  const std::string name = argv[i];
  const std::vector<std::string> args(argv + i + 1, argv + argc);
  // Offline commands get the name first. kNotMine passes it on to the service commands, so a name
  // both tables know runs offline.
  int rc = zer::cli::RunOfflineCommand(options, name, args);
  if (rc == zer::cli::kNotMine) rc = zer::cli::RunOnlineCommand(options, name, args);
  if (rc == zer::cli::kNotMine) {
    std::fprintf(stderr, "zerctl: unknown command %s\n", name.c_str());
    PrintUsage(stderr);
    return 2;
  }
  return rc;
}
