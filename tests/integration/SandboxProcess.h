#pragma once
// Starts the built zer-sandbox on a free port with a fresh database and program
// folder, reads the port it prints, and stops it when the object goes away.
// The binary's path comes from ZER_SANDBOX_BINARY (set by the test's CMake file).

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace zer::test {

class SandboxProcess {
 public:
  // Arguments after --db, --port 0 and --app-dir; the demo data by default.
  explicit SandboxProcess(std::vector<std::string> extraArgs = {"--seed", "demo"}) {
    char pattern[] = "/tmp/zer-sandbox-test-XXXXXX";
    if (!mkdtemp(pattern)) {
      error_ = "cannot create a temporary folder";
      return;
    }
    dir_ = pattern;
    Start(extraArgs);
  }

  ~SandboxProcess() {
    Stop();
    if (!dir_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(dir_, ignored);
    }
  }

  SandboxProcess(const SandboxProcess&) = delete;
  SandboxProcess& operator=(const SandboxProcess&) = delete;

  bool Started() const { return port_ > 0; }
  const std::string& Error() const { return error_; }
  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string AppDir() const { return dir_ + "/app"; }
  std::string DbPath() const { return dir_ + "/sandbox.db"; }

  // Stops the process (SIGTERM, then SIGKILL if it lingers); true when it ended cleanly.
  bool Stop() {
    if (pid_ <= 0) return exitedCleanly_;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 500; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exitedCleanly_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        pid_ = -1;
        return exitedCleanly_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return false;
  }

 private:
  void Start(const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args = {ZER_SANDBOX_BINARY, "--db",  DbPath(), "--port", "0",
                                     "--app-dir",        AppDir()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    int out[2];
    if (pipe(out) != 0) {
      error_ = "cannot create a pipe";
      return;
    }
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      // A test that dies (a sanitizer's stop, a crash) takes its sandbox with it, so
      // no orphan keeps CTest's output pipe open.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(127);
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    std::string line = ReadFirstLine(out[0]);
    close(out[0]);
    const std::string prefix = "listening on http://127.0.0.1:";
    if (line.rfind(prefix, 0) != 0) {
      error_ = "zer-sandbox did not start: '" + line + "'";
      Stop();
      return;
    }
    port_ = std::atoi(line.c_str() + prefix.size());
  }

  // The first line the program prints; a bound on the wait keeps a broken build
  // from hanging the test run.
  static std::string ReadFirstLine(int fd) {
    std::string line;
    pollfd watch{fd, POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&watch, 1, 30000) > 0) {
      char buffer[256];
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      line.append(buffer, static_cast<size_t>(n));
    }
    return line.substr(0, line.find('\n'));
  }

  std::string dir_;
  std::string error_;
  pid_t pid_ = -1;
  int port_ = 0;
  bool exitedCleanly_ = false;
};

}  // namespace zer::test
