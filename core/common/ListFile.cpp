/*
 * Keeps a list of text lines in a file. Saving joins the non-empty lines as GBK with CR LF,
 * compresses, enciphers with the key and writes the file atomically. Loading undoes these steps in
 * reverse order and splits the GBK text back into UTF-8 lines. ReadListBytes is the only reading
 * path, and each caller decides through ReadResult which outcomes count as failure.
 */
#include "core/common/ListFile.h"

#include <zlib.h>

#include "core/common/FileUtil.h"
#include "core/common/GbkCodec.h"
#include "core/common/velEncrypt.h"
#include "core/common/velZlib.h"

namespace zer {
namespace {

constexpr int kCompressed = 1;
constexpr int kEnciphered = 2;

// Lines end at CR, LF or CR LF; text after the last break is a line too.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Empty text gives no lines, and a break at the very end adds no empty line: "a\r\nb\n" yields
  // "a" and "b" as start goes 0, 3, 5.
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    // Only a CR directly followed by LF is one break, so "a\r\rb" yields "a", "" and "b".
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

enum class ReadResult { kMissing, kWrongKey, kUndecodable, kOk };

// kUndecodable is not counted, so both LoadListFile and LoadListText return true for it without
// touching their output.
bool Failed(ReadResult result) {
  return result == ReadResult::kMissing || result == ReadResult::kWrongKey;
}

// The file's text (GBK bytes); kUndecodable when it deciphers but does not decompress.
ReadResult ReadListBytes(const std::string& fileName, int flags, std::string_view key,
                         std::string& text) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return ReadResult::kMissing;
  // Deciphering comes before decompressing, the reverse of SaveListFile, which enciphers the
  // already compressed bytes.
  if (flags & kEnciphered) {
    std::string plain;
    if (!TDesEncrypt::DecryptStream(bytes, plain, key)) return ReadResult::kWrongKey;
    bytes.swap(plain);
  }
  if (flags & kCompressed) {
    std::string expanded;
    if (!TZip::DecompressStream(bytes, expanded)) return ReadResult::kUndecodable;
    bytes.swap(expanded);
  }
  text.swap(bytes);
  return ReadResult::kOk;
}

std::vector<std::string> GbkLinesToUtf8(std::string_view text) {
  std::vector<std::string> lines = SplitLines(text);
  for (std::string& line : lines) line = GbkToUtf8(line);
  return lines;
}

}  // namespace

bool SaveListFile(const std::string& fileName, const std::vector<std::string>& lines, int flags,
                  std::string_view key) {
  // Only an empty vector removes the file; lines that are all empty still write a file, with empty
  // text before compressing.
  if (lines.empty()) return RemoveFile(fileName);
  std::string content;
  for (const std::string& line : lines) {
    // Blank lines are dropped, so a text saved and loaded again loses them.
    if (line.empty()) continue;
    content += Utf8ToGbk(line);
    content += "\r\n";
  }
  // A failed compression or encipherment returns false before anything is written, and the old
  // file stays as it was.
  if ((flags & kCompressed) && !TZip::CompressStream(content, Z_BEST_COMPRESSION)) return false;
  if (flags & kEnciphered) {
    std::string enciphered;
    if (!TDesEncrypt::EncryptStream(content, enciphered, key)) return false;
    content.swap(enciphered);
  }
  return WriteFileAtomic(fileName, content);
}

bool LoadListFile(const std::string& fileName, std::vector<std::string>& lines, int flags,
                  std::string_view key) {
  std::string text;
  const ReadResult result = ReadListBytes(fileName, flags, key, text);
  if (result == ReadResult::kOk) lines = GbkLinesToUtf8(text);
  return !Failed(result);
}

bool ReadListFileChecked(const std::string& fileName, std::vector<std::string>& lines,
                         std::string_view key, std::string& error) {
  std::string text;
  switch (ReadListBytes(fileName, kListFileFlags, key, text)) {
    case ReadResult::kOk:
      lines = GbkLinesToUtf8(text);
      return true;
    case ReadResult::kMissing:
      error = "cannot read " + fileName;
      break;
    case ReadResult::kWrongKey:
      error = "wrong key for " + fileName + " (or not a protected file)";
      break;
    case ReadResult::kUndecodable:
      error = "damaged content in " + fileName;
      break;
  }
  return false;
}

bool SaveListText(const std::string& fileName, std::string_view text, std::string_view key) {
  return SaveListFile(fileName, SplitLines(text), kListFileFlags, key);
}

bool LoadListText(const std::string& fileName, std::string& text, std::string_view key) {
  std::string bytes;
  const ReadResult result = ReadListBytes(fileName, kListFileFlags, key, bytes);
  if (result == ReadResult::kOk) {
    std::string joined;
    // Every line gets CR LF, the last one included, so a loaded text ends with a break unless the
    // list is empty.
    for (const std::string& line : GbkLinesToUtf8(bytes)) {
      joined += line;
      joined += "\r\n";
    }
    text.swap(joined);
  }
  return !Failed(result);
}

}  // namespace zer
