#include "core/common/velGzip.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/common/GbkCodec.h"
#include "core/common/WholeDeflate.h"
#include "core/common/ZlibInflate.h"
#include "core/common/velFunctions.h"

namespace zer {
namespace {

constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr size_t kGzipTrailerSize = 8;  // CRC-32, then the size modulo 2^32
constexpr size_t kGzipMinSize = 10 + kGzipTrailerSize;
constexpr size_t kLineChars = 76;
constexpr size_t kLineBytes = kLineChars / 4 * 3;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeBase64Table() {
  std::array<int8_t, 256> table{};
  table.fill(-1);
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kBase64Values = MakeBase64Table();

// The two characters of every 12-bit value: half a group in one lookup.
constexpr std::array<std::array<char, 2>, 4096> MakePairTable() {
  std::array<std::array<char, 2>, 4096> table{};
  for (int i = 0; i < 4096; ++i) table[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
  return table;
}
constexpr std::array<std::array<char, 2>, 4096> kBase64Pairs = MakePairTable();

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
  return DeflateWhole(bytes, level, DeflateFormat::kGzip);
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
  std::string out(chars + 2 * breaks, '\0');
  char* o = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  // A line holds a whole number of groups; a break comes only before more text.
  const size_t lineBytes = lineBreaks ? kLineBytes : SIZE_MAX;
  size_t lineLeft = lineBytes;
  size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    if (lineLeft == 0) {
      *o++ = '\r';
      *o++ = '\n';
      lineLeft = lineBytes;
    }
    const uint32_t group = uint32_t{p[i]} << 16 | uint32_t{p[i + 1]} << 8 | p[i + 2];
    std::memcpy(o, kBase64Pairs[group >> 12].data(), 2);
    std::memcpy(o + 2, kBase64Pairs[group & 0xFFF].data(), 2);
    o += 4;
    lineLeft -= 3;
  }
  if (i < size) {
    if (lineLeft == 0) {
      *o++ = '\r';
      *o++ = '\n';
    }
    const uint32_t group = uint32_t{p[i]} << 16 | (i + 1 < size ? uint32_t{p[i + 1]} << 8 : 0);
    o[0] = kAlphabet[group >> 18];
    o[1] = kAlphabet[(group >> 12) & 63];
    o[2] = i + 1 < size ? kAlphabet[(group >> 6) & 63] : '=';
    o[3] = '=';
  }
  return out;
}

std::string TGZip::Base64Decode(std::string_view text) {
  std::string out(text.size() / 4 * 3 + 3, '\0');
  char* o = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  uint32_t group = 0;
  int count = 0;
  size_t i = 0;
  while (i < size) {
    // Whole groups of four alphabet characters, the bulk of every line, in one step.
    if (count == 0 && i + 4 <= size) {
      const int a = kBase64Values[p[i]], b = kBase64Values[p[i + 1]], c = kBase64Values[p[i + 2]],
                d = kBase64Values[p[i + 3]];
      if ((a | b | c | d) >= 0) {
        const uint32_t whole = static_cast<uint32_t>(a << 18 | b << 12 | c << 6 | d);
        o[0] = static_cast<char>(whole >> 16);
        o[1] = static_cast<char>((whole >> 8) & 0xFF);
        o[2] = static_cast<char>(whole & 0xFF);
        o += 3;
        i += 4;
        continue;
      }
    }
    // One character at a time around line breaks and anything outside the alphabet.
    const int value = kBase64Values[p[i++]];
    if (value < 0) continue;
    group = (group << 6) | static_cast<uint32_t>(value);
    if (++count == 4) {
      o[0] = static_cast<char>((group >> 16) & 0xFF);
      o[1] = static_cast<char>((group >> 8) & 0xFF);
      o[2] = static_cast<char>(group & 0xFF);
      o += 3;
      group = 0;
      count = 0;
    }
  }
  // A trailing group of 2 or 3 characters carries 1 or 2 bytes; a single one carries none.
  if (count == 2) {
    *o++ = static_cast<char>((group >> 4) & 0xFF);
  } else if (count == 3) {
    *o++ = static_cast<char>((group >> 10) & 0xFF);
    *o++ = static_cast<char>((group >> 2) & 0xFF);
  }
  out.resize(static_cast<size_t>(o - out.data()));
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
  text = GbkToUtf8(StreamToText(std::move(raw), true));
  return true;
}

}  // namespace zer
