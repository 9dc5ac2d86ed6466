#pragma once
// The one place where text crosses between UTF-8 (inside the program) and the
// GBK code page (the wire, signatures, protected files, users' bet files).

#include <string>
#include <string_view>

namespace zer {

// UTF-8 to GBK; a character GBK lacks (or a broken UTF-8 sequence) becomes "?".
std::string Utf8ToGbk(std::string_view utf8);

// GBK to UTF-8; a byte sequence that is not GBK becomes "?".
std::string GbkToUtf8(std::string_view gbk);

bool IsAscii(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

// Bytes of a user's file without a byte-order mark: UTF-8 when they are valid
// UTF-8, GBK otherwise (files from Windows filters are GBK).
std::string SystemBytesToUtf8(std::string_view bytes);

// UTF-16 code units to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
std::u16string Utf8ToUtf16(std::string_view utf8);

}  // namespace zer
