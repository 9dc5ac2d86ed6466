#include "core/common/ZlibInflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace zer {
namespace {

constexpr size_t kFirstChunk = 64 * 1024;
constexpr size_t kMaxZlibChunk = UINT_MAX;  // avail_in / avail_out are 32-bit

}  // namespace

InflateStatus InflateBounded(std::string_view input, int windowBits, size_t limit, bool exact,
                             std::string& out) {
  // One byte of room past the bound tells "exactly at the bound" from "beyond it".
  const size_t cap = exact ? limit : std::min(limit, SIZE_MAX - 1) + 1;
  z_stream zs{};
  if (inflateInit2(&zs, windowBits) != Z_OK) return InflateStatus::kDamaged;

  std::string buffer;
  size_t produced = 0;
  size_t fed = 0;
  bool ended = false;
  bool damaged = false;
  while (produced < cap) {
    if (zs.avail_in == 0 && fed < input.size()) {
      const size_t chunk = std::min(input.size() - fed, kMaxZlibChunk);
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data() + fed));
      zs.avail_in = static_cast<uInt>(chunk);
      fed += chunk;
    }
    if (produced == buffer.size())
      buffer.resize(std::min(cap, std::max(buffer.size() * 2, kFirstChunk)));
    const size_t room = std::min(buffer.size() - produced, kMaxZlibChunk);
    zs.next_out = reinterpret_cast<Bytef*>(buffer.data() + produced);
    zs.avail_out = static_cast<uInt>(room);
    const int rc = inflate(&zs, Z_NO_FLUSH);
    produced += room - zs.avail_out;
    if (rc == Z_STREAM_END) {
      ended = true;
      break;
    }
    // Z_BUF_ERROR here means the input ran out: a truncated stream.
    if (rc != Z_OK) {
      damaged = true;
      break;
    }
  }
  inflateEnd(&zs);

  if (damaged) return InflateStatus::kDamaged;
  if (exact) {
    if (produced != limit) return InflateStatus::kDamaged;
  } else if (!ended || produced > limit) {
    return InflateStatus::kTooLarge;
  }
  buffer.resize(produced);
  out.swap(buffer);
  return InflateStatus::kOk;
}

}  // namespace zer
