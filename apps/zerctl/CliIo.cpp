/*
 * Wraps the process's standard streams for zerctl's command groups. Standard input is read whole,
 * standard output is written raw with or without a flush, and stderr messages are paired with exit
 * codes 1 and 2.
 */
#include "apps/zerctl/CliIo.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/common/velFunctions.h"

namespace zer::cli {
namespace {

// The byte limit for messages that Fail passes through TerminalText.
constexpr size_t kMaxMessageBytes = 2000;

}  // namespace

std::string ReadAllStdin() {
  std::string data;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    // A read interrupted by a signal is retried.
    if (n < 0 && errno == EINTR) continue;
    // End of input or any other read error ends the loop and returns whatever was read so far.
    if (n <= 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  return data;
}

void WriteStdout(std::string_view bytes) {
  AppendStdout(bytes);
  std::fflush(stdout);
}

void AppendStdout(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

int Fail(std::string_view message) {
  // Messages may carry the service's text: keep the terminal safe and the output short.
  const std::string shown = TerminalText(message, kMaxMessageBytes);
  std::fprintf(stderr, "zerctl: %s\n", shown.c_str());
  return 1;
}

int UsageError(std::string_view usage) {
  // usage is a string_view that need not end in a NUL, so its length is passed to %.*s.
  std::fprintf(stderr, "usage: zerctl %.*s\n", static_cast<int>(usage.size()), usage.data());
  return 2;
}

}  // namespace zer::cli
