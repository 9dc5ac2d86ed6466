#pragma once
// Packed texts: Base64 (CR LF after every 76 characters) of a gzip file with one member.

#include <cstddef>
#include <string>
#include <string_view>

namespace zer {

class TGZip {
 public:
  // A payload never expands beyond this; a larger one is refused with an error.
  static constexpr size_t kMaxExpandedBytes = 256u * 1024 * 1024;

  // Packs a UTF-8 text the way a saved text file is packed: the trimmed text's
  // lines, each ending with CR LF, as GBK bytes, gzipped, then Base64 with line breaks.
  static std::string PackText(std::string_view text);
  // Base64-decode (skipping characters outside the alphabet), gunzip, read as GBK
  // lines joined by CR LF, trimmed; the result is UTF-8. False with error set on
  // bad Base64, bad gzip or a payload past the bound.
  static bool UnpackPayload(std::string_view packed, std::string& text, std::string& error);

  static std::string GzipBytes(std::string_view bytes, int level = 6);
  static bool GunzipBytes(std::string_view gzip, std::string& bytes, size_t limit,
                          std::string& error);
  static std::string Base64Encode(std::string_view bytes, bool lineBreaks);
  static std::string Base64Decode(std::string_view text);
};

}  // namespace zer
