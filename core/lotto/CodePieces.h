#pragma once
// Several codes travel in one text, separated by "$", CR or LF; empty pieces
// between separators count for nothing.

#include <string>
#include <string_view>

namespace zer {

inline bool IsCodeSeparator(char c) {
  return c == '$' || c == '\r' || c == '\n';
}

// Calls piece(code) for each non-empty code of the text, in order.
template <typename Piece>
void ForEachCode(std::string_view text, Piece&& piece) {
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !IsCodeSeparator(text[i])) continue;
    if (i > start) piece(text.substr(start, i - start));
    start = i + 1;
  }
}

// The codes of the text joined by separator.
std::string JoinCodes(std::string_view text, std::string_view separator);

}  // namespace zer
