#pragma once
// Runs the built zerctl as a user runs it: arguments, standard input, exit code
// and both outputs. Scratch files live in the caller's folder.

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/common/FileUtil.h"

namespace zer::test {

struct ZerctlRun {
  int rc = -1;
  std::string out, err;
};

inline std::string ShellQuote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// env: assignments placed before the command ("NAME=value ..."); the proxy and
// password variables of the calling environment never leak in.
inline ZerctlRun RunZerctl(const std::string& scratchDir, const std::vector<std::string>& args,
                           const std::string& input = "", const std::string& env = "") {
  const std::string in = scratchDir + "/stdin", out = scratchDir + "/stdout",
                    err = scratchDir + "/stderr";
  WriteFileAtomic(in, input);
  std::string command = "env -u http_proxy -u HTTP_PROXY -u ZER_PASSWORD " + env + " " +
                        ShellQuote(std::string(kBinaryDir) + "/apps/zerctl/zerctl");
  for (const auto& a : args) command += " " + ShellQuote(a);
  command += " <" + in + " >" + out + " 2>" + err;
  ZerctlRun run;
  const int status = std::system(command.c_str());
  run.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ReadFileBytes(out, run.out);
  ReadFileBytes(err, run.err);
  return run;
}

}  // namespace zer::test
