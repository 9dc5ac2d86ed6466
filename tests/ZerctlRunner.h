#pragma once
// Runs the built zerctl as a user runs it: arguments, standard input, exit code,
// both outputs, and what the run cost (its peak resident memory). Scratch files
// live in the caller's folder.

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestPaths.h"
#include "core/common/FileUtil.h"

namespace zer::test {

struct ZerctlRun {
  int rc = -1;
  std::string out, err;
  long maxRssKb = 0;    // the child's peak resident memory
  bool killed = false;  // still running at the time limit, and killed
};

// env: assignments placed before the command ("NAME=value ..."); the proxy and
// password variables of the calling environment never leak in. A run still going
// after timeLimit is killed (killed set, rc -1).
inline ZerctlRun RunZerctl(const std::string& scratchDir, const std::vector<std::string>& args,
                           const std::string& input = "", const std::string& env = "",
                           std::chrono::seconds timeLimit = std::chrono::seconds(120)) {
  const std::string in = scratchDir + "/stdin", out = scratchDir + "/stdout",
                    err = scratchDir + "/stderr";
  WriteFileAtomic(in, input);
  std::vector<std::string> argv = {"env",        "-u", "http_proxy",  "-u",
                                   "HTTP_PROXY", "-u", "ZER_PASSWORD"};
  std::istringstream assignments(env);
  for (std::string a; assignments >> a;) argv.push_back(a);
  argv.push_back(std::string(kBinaryDir) + "/apps/zerctl/zerctl");
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);

  ZerctlRun run;
  // The child starts as a copy of this process and its peak counts from there:
  // give freed memory back first, so the peak is zerctl's own.
  malloc_trim(0);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fds[] = {open(in.c_str(), O_RDONLY),
                       open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                       open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)};
    for (int i = 0; i < 3; ++i) dup2(fds[i], i);
    execvp("env", pointers.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      run.killed = true;
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  run.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.maxRssKb = usage.ru_maxrss;
  ReadFileBytes(out, run.out);
  ReadFileBytes(err, run.err);
  return run;
}

}  // namespace zer::test
