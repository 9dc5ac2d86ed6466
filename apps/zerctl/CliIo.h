#pragma once
// Small input/output helpers shared by zerctl's command groups.

#include <string>
#include <string_view>

namespace zer::cli {

std::string ReadAllStdin();
// Writes and flushes; AppendStdout leaves the bytes in stdout's buffer.
void WriteStdout(std::string_view bytes);
void AppendStdout(std::string_view bytes);
// Prints "zerctl: MESSAGE" on stderr and returns 1.
int Fail(std::string_view message);
// Prints the usage line on stderr and returns 2.
int UsageError(std::string_view usage);

}  // namespace zer::cli
