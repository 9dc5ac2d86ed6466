#pragma once
// Protected list files: the lines of a text, compressed (velZlib) and enciphered
// (velEncrypt) with a per-file key. Flags: 1 compressed, 2 enciphered; the program
// always uses 3.

#include <string>
#include <string_view>
#include <vector>

namespace zer {

constexpr int kListFileFlags = 3;

// Writes the non-empty lines (UTF-8, stored as GBK); no lines deletes the file.
// The file is replaced only once the new content is complete.
bool SaveListFile(const std::string& fileName, const std::vector<std::string>& lines, int flags,
                  std::string_view key);
// False for a missing file or a wrong key (lines untouched). When the file
// deciphers but does not decompress, lines stay as they were and the result is true.
bool LoadListFile(const std::string& fileName, std::vector<std::string>& lines, int flags,
                  std::string_view key);

// LoadListFile with flags 3 for tools: a missing file, a wrong key and content
// that does not decompress are all errors, each with a short text naming the file.
bool ReadListFileChecked(const std::string& fileName, std::vector<std::string>& lines,
                         std::string_view key, std::string& error);

// The same on whole texts (lines joined by CR LF): the form TSimpleXml reads.
bool SaveListText(const std::string& fileName, std::string_view text, std::string_view key);
bool LoadListText(const std::string& fileName, std::string& text, std::string_view key);

}  // namespace zer
