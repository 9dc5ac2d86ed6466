#include "core/common/ZlibInflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/common/WholeDeflate.h"

namespace zer {
namespace {

constexpr size_t kFirstChunk = 64 * 1024;
constexpr size_t kMaxZlibChunk = UINT_MAX;  // avail_in / avail_out are 32-bit
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr size_t kGzipMinSize = 18;
// No deflate stream expands more than this: a size beyond it is a lie not worth a buffer.
constexpr size_t kMaxDeflateRatio = 1032;

// The size a stream claims: the count the caller was given, or a gzip member's
// trailer. False when it claims none or one it cannot hold.
bool ClaimedSize(std::string_view input, int windowBits, size_t limit, bool exact, size_t& size) {
  if (exact) {
    size = limit;
  } else if (windowBits == kGzipWindowBits && input.size() >= kGzipMinSize) {
    uint32_t trailer = 0;
    for (size_t i = input.size(); i > input.size() - 4; --i)
      trailer = (trailer << 8) | static_cast<unsigned char>(input[i - 1]);
    size = trailer;
  } else {
    return false;
  }
  return size <= limit && size / kMaxDeflateRatio <= input.size();
}

}  // namespace

InflateStatus InflateBounded(std::string_view input, int windowBits, size_t limit, bool exact,
                             std::string& out) {
  // Nearly every stream is whole and states its size: libdeflate reads it in one go.
  // Whatever it does not accept is read below by zlib, whose answer stands.
  size_t size = 0;
  if ((windowBits == MAX_WBITS || windowBits == kGzipWindowBits) &&
      ClaimedSize(input, windowBits, limit, exact, size) &&
      InflateWhole(input, windowBits == MAX_WBITS ? DeflateFormat::kZlib : DeflateFormat::kGzip,
                   size, out))
    return InflateStatus::kOk;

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
