#pragma once
// zerctl's command groups. Each returns the process exit code: 0 done, 1 the
// operation failed (message on stderr), 2 wrong usage; kNotMine when the name
// belongs to another group.

#include <string>
#include <vector>

namespace zer::cli {

constexpr int kNotMine = -1;

struct Options {
  std::string appDir;          // --app-dir, $ZER_APP_DIR, or the executable's folder
  std::string user;            // --user NAME: log in first
  bool passwordStdin = false;  // --password-stdin
  bool csv = false;            // --csv: records as the windows export them
};

int RunOfflineCommand(const Options& options, const std::string& name,
                      const std::vector<std::string>& args);
int RunOnlineCommand(const Options& options, const std::string& name,
                     const std::vector<std::string>& args);

// Usage lines of each group, for --help.
std::string OfflineUsage();
std::string OnlineUsage();

}  // namespace zer::cli
