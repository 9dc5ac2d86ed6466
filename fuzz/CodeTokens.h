#pragma once
// Turns fuzzer bytes into code-like texts, so that the code checks' deeper paths
// are reached more often than by raw bytes.

#include <iterator>
#include <string>
#include <string_view>

namespace zer::fuzz {

// The bytes as a code-like text: most bytes write a two-digit number (kept apart
// by ","), the others a piece of punctuation.
inline std::string Tokens(std::string_view raw) {
  static constexpr std::string_view kPunctuation[] = {"|",   "|",    "$",   "\r\n",      "\n", "\r",
                                                      "[D:", "][T:", "]",   "]|[D:",     ",",  "",
                                                      "x",   " ",    "1.0", "0000000001"};
  std::string out;
  bool afterNumber = false;
  for (const char c : raw) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 176) {
      if (afterNumber) out += ',';
      const int n = b % 40;
      out += static_cast<char>('0' + n / 10);
      out += static_cast<char>('0' + n % 10);
      afterNumber = true;
    } else {
      out += kPunctuation[(b - 176) % std::size(kPunctuation)];
      afterNumber = false;
    }
  }
  return out;
}

}  // namespace zer::fuzz
