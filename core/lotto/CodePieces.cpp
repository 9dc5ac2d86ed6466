/*
 * Joins a text's non-empty codes with a chosen separator; empty pieces vanish.
 */
#include "core/lotto/CodePieces.h"

namespace zer {

std::string JoinCodes(std::string_view text, std::string_view separator) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  ForEachCode(text, [&](std::string_view code) {
    if (!out.empty()) out += separator;
    out += code;
  });
  return out;
}

}  // namespace zer
