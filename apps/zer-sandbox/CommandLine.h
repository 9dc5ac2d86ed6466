#pragma once
// zer-sandbox's command line.

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "Faults.h"

namespace zer::sandbox {

struct Options {
  std::string db;
  int port = -1;
  std::string appDir;
  std::string seed;                // "", "demo" or "hall10k"
  std::optional<std::time_t> now;  // where the service clock starts
  std::vector<FaultRule> faults;
  bool help = false;
};

bool ParseCommandLine(int argc, char** argv, Options& options, std::string& error);
std::string HelpText();

}  // namespace zer::sandbox
