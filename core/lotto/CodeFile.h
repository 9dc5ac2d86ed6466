#pragma once
// Bet files chosen by the user, and the code text sent for them.

#include <cstddef>
#include <string>
#include <string_view>

namespace zer {

// The file's text as UTF-8, honouring UTF-8 and UTF-16 byte-order marks (only in
// files longer than 4 bytes). False when the file cannot be read.
bool ReadCodeFile(const std::string& fileName, std::string& text);
// The same rules on bytes already read (standard input, for example).
std::string CodeBytesToText(std::string_view bytes);
// The text of a bet file's bytes without copying the usual plain ASCII ones: the
// bytes themselves, or `converted` filled with CodeBytesToText(bytes).
std::string_view CodeText(std::string_view bytes, std::string& converted);

// Length of a code text as the service counts it: its GBK bytes.
size_t CodeTextLength(std::string_view text);

struct TPackedCode {
  std::string code;
  int compressed = 0;  // sent as isys
};

// Texts of at most 1024 characters go unchanged; longer ones are packed.
TPackedCode PackCodeText(std::string_view text);

}  // namespace zer
