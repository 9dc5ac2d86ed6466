#pragma once
// The compressed text of protected files: a 32-bit little-endian count of the
// uncompressed bytes followed by a zlib stream.

#include <cstddef>
#include <string>
#include <string_view>

namespace zer {

class TZip {
 public:
  // Never expands beyond this many bytes: a larger count is refused as damage.
  static constexpr size_t kMaxExpandedBytes = 256u * 1024 * 1024;

  static bool CompressStream(std::string& stream, int level);
  static bool CompressFile(const std::string& source, const std::string& target);
  static bool DecompressStream(std::string_view source, std::string& target);
};

}  // namespace zer
