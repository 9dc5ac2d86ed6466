/*
 * Packs bytes as a 4-byte little-endian length followed by one zlib stream, and unpacks them with
 * that stored length as the bound on inflation.
 */
#include "core/common/velZlib.h"

#include <zlib.h>

#include <cstdint>

#include "core/common/FileUtil.h"
#include "core/common/WholeDeflate.h"
#include "core/common/ZlibInflate.h"

namespace zer {
namespace {

constexpr size_t kCountSize = 4;

void AppendLe32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Byte 0 is the lowest: the bytes 0x10, 0, 0, 0 read as 16.
uint32_t ReadLe32(std::string_view bytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

}  // namespace

// Replaces stream with the packed form only on success. An input that is too large, or an empty
// deflate result, leaves stream unchanged and returns false.
bool TZip::CompressStream(std::string& stream, int level) {
  if (stream.size() > UINT32_MAX || stream.size() > kMaxExpandedBytes) return false;
  const std::string zlib = DeflateWhole(stream, level, DeflateFormat::kZlib);
  if (zlib.empty()) return false;
  std::string out;
  out.reserve(kCountSize + zlib.size());
  AppendLe32(out, static_cast<uint32_t>(stream.size()));
  out += zlib;
  stream.swap(out);
  return true;
}

// Reads the file, packs it at the best zlib level and writes the target; the first failing step
// stops the chain.
bool TZip::CompressFile(const std::string& source, const std::string& target) {
  std::string bytes;
  return ReadFileBytes(source, bytes) && CompressStream(bytes, Z_BEST_COMPRESSION) &&
         WriteFileAtomic(target, bytes);
}

bool TZip::DecompressStream(std::string_view source, std::string& target) {
  if (source.size() < kCountSize) return false;
  const uint32_t count = ReadLe32(source);
  if (count > kMaxExpandedBytes) return false;
  return InflateBounded(source.substr(kCountSize), MAX_WBITS, count, true, target) ==
         InflateStatus::kOk;
}

}  // namespace zer
