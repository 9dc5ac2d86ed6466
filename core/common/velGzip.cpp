#include "core/common/velGzip.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "core/common/GbkCodec.h"
#include "core/common/ZlibInflate.h"
#include "core/common/velFunctions.h"

namespace zer {
namespace {

constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr size_t kGzipTrailerSize = 8;  // CRC-32, then the size modulo 2^32
constexpr size_t kGzipMinSize = 10 + kGzipTrailerSize;
constexpr size_t kLineChars = 76;
constexpr size_t kLineBytes = kLineChars / 4 * 3;
constexpr size_t kMaxZlibChunk = UINT_MAX;

constexpr std::array<int8_t, 256> MakeBase64Table() {
  std::array<int8_t, 256> table{};
  table.fill(-1);
  constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kBase64Values = MakeBase64Table();

uint32_t TrailerSize(std::string_view gzip) {
  uint32_t value = 0;
  for (size_t i = gzip.size(); i > gzip.size() - 4; --i)
    value = (value << 8) | static_cast<unsigned char>(gzip[i - 1]);
  return value;
}

std::string TooLargeText(size_t limit) {
  return "解压后的数据超过 " + std::to_string(limit) + " 字节的上限";
}

}  // namespace

std::string TGZip::GzipBytes(std::string_view bytes, int level) {
  z_stream zs{};
  if (deflateInit2(&zs, level, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  std::string out;
  size_t fed = 0;
  size_t produced = 0;
  int rc = Z_OK;
  while (rc == Z_OK) {
    if (zs.avail_in == 0 && fed < bytes.size()) {
      const size_t chunk = std::min(bytes.size() - fed, kMaxZlibChunk);
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + fed));
      zs.avail_in = static_cast<uInt>(chunk);
      fed += chunk;
    }
    if (produced == out.size())
      out.resize(std::max<size_t>(out.size() * 2, deflateBound(&zs, zs.avail_in) + 64));
    const size_t room = std::min(out.size() - produced, kMaxZlibChunk);
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    zs.avail_out = static_cast<uInt>(room);
    rc = deflate(&zs, fed == bytes.size() ? Z_FINISH : Z_NO_FLUSH);
    produced += room - zs.avail_out;
  }
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) return {};
  out.resize(produced);
  return out;
}

bool TGZip::GunzipBytes(std::string_view gzip, std::string& bytes, size_t limit,
                        std::string& error) {
  // The trailer states the size of a single member: refuse a bomb before inflating it.
  if (gzip.size() >= kGzipMinSize && TrailerSize(gzip) > limit) {
    error = TooLargeText(limit);
    return false;
  }
  switch (InflateBounded(gzip, kGzipWindowBits, limit, false, bytes)) {
    case InflateStatus::kOk:
      return true;
    case InflateStatus::kTooLarge:
      error = TooLargeText(limit);
      return false;
    case InflateStatus::kDamaged:
      break;
  }
  error = "gzip 数据已损坏或不完整";
  return false;
}

std::string TGZip::Base64Encode(std::string_view bytes, bool lineBreaks) {
  const size_t chars = (bytes.size() + 2) / 3 * 4;
  const size_t breaks = lineBreaks && chars > 0 ? (chars - 1) / kLineChars : 0;
  std::string out;
  out.reserve(chars + 2 * breaks);
  unsigned char line[kLineChars + 1];
  for (size_t pos = 0; pos < bytes.size(); pos += kLineBytes) {
    const size_t take = std::min(kLineBytes, bytes.size() - pos);
    const int n = EVP_EncodeBlock(line, reinterpret_cast<const unsigned char*>(bytes.data() + pos),
                                  static_cast<int>(take));
    if (lineBreaks && pos > 0) out += "\r\n";
    out.append(reinterpret_cast<const char*>(line), static_cast<size_t>(n));
  }
  return out;
}

std::string TGZip::Base64Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 2);
  uint32_t group = 0;
  int count = 0;
  for (const char c : text) {
    const int value = kBase64Values[static_cast<unsigned char>(c)];
    if (value < 0) continue;
    group = (group << 6) | static_cast<uint32_t>(value);
    if (++count == 4) {
      out += static_cast<char>((group >> 16) & 0xFF);
      out += static_cast<char>((group >> 8) & 0xFF);
      out += static_cast<char>(group & 0xFF);
      group = 0;
      count = 0;
    }
  }
  // A trailing group of 2 or 3 characters carries 1 or 2 bytes; a single one carries none.
  if (count == 2) {
    out += static_cast<char>((group >> 4) & 0xFF);
  } else if (count == 3) {
    out += static_cast<char>((group >> 10) & 0xFF);
    out += static_cast<char>((group >> 2) & 0xFF);
  }
  return out;
}

std::string TGZip::PackText(std::string_view text) {
  return Base64Encode(GzipBytes(Utf8ToGbk(TextToCrLfLines(text))), true);
}

bool TGZip::UnpackPayload(std::string_view packed, std::string& text, std::string& error) {
  const std::string gzip = Base64Decode(packed);
  if (gzip.empty()) {
    error = "数据包不是有效的 Base64 文本";
    return false;
  }
  std::string raw;
  if (!GunzipBytes(gzip, raw, kMaxExpandedBytes, error)) return false;
  // CR and LF never occur inside a GBK character, so lines can be cut on the raw bytes.
  text = GbkToUtf8(StreamToText(raw, true));
  return true;
}

}  // namespace zer
