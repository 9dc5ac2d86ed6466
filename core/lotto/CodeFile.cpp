/*
 * Turns the raw bytes of a bet file into UTF-8 text and decides how a code text is sent. Plain
 * ASCII passes through untouched. Otherwise a UTF-8 or UTF-16 byte-order mark picks the decoding,
 * and any other bytes go to SystemBytesToUtf8. PackCodeText measures a text in GBK bytes and gzips
 * it past 1024.
 */
#include "core/lotto/CodeFile.h"

#include "core/common/FileUtil.h"
#include "core/common/GbkCodec.h"
#include "core/common/velGzip.h"

#include <cstdint>
#include <utility>

namespace zer {
namespace {

constexpr size_t kUnpackedLimit = 1024;

std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // The loop combines bytes in pairs, so an odd trailing byte is dropped; little-endian 0x41 0x00
  // gives unit 0x0041.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    units += static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  }
  return units;
}

}  // namespace

std::string CodeBytesToText(std::string_view bytes) {
  // Files of 4 bytes or fewer never have a mark stripped and always go through SystemBytesToUtf8.
  if (bytes.size() > 4) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(Utf16Units(bytes.substr(2), false));
    if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(Utf16Units(bytes.substr(2), true));
  }
  return SystemBytesToUtf8(bytes);
}

// The returned view points either into `bytes` or into `converted`, so the caller must keep both
// alive while it is used.
std::string_view CodeText(std::string_view bytes, std::string& converted) {
  // Bet files are nearly always plain ASCII (no byte-order mark either).
  if (IsAscii(bytes)) return bytes;
  converted = CodeBytesToText(bytes);
  return converted;
}

bool ReadCodeFile(const std::string& fileName, std::string& text) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return false;
  // Keep the bytes instead of copying a file of many megabytes.
  if (IsAscii(bytes))
    text = std::move(bytes);
  else
    text = CodeBytesToText(bytes);
  return true;
}

size_t CodeTextLength(std::string_view text) {
  return IsAscii(text) ? text.size() : Utf8ToGbk(text).size();
}

TPackedCode PackCodeText(std::string_view text) {
  // The raw size is tested first so short texts skip the GBK conversion. A 1500-byte UTF-8 text of
  // 500 Chinese characters is 1000 GBK bytes and still goes unchanged, with a compressed flag of
  // 0.
  if (text.size() <= kUnpackedLimit || CodeTextLength(text) <= kUnpackedLimit)
    return {std::string(text), 0};
  return {TGZip::PackText(text), 1};
}

}  // namespace zer
