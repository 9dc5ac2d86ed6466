#include "core/common/GbkCodec.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

namespace zer {
namespace {

// Length of the UTF-8 sequence that starts with lead byte c, 0 when c cannot start one.
int Utf8SequenceLength(unsigned char c) {
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

// Decodes one code point; returns its byte length, 0 when the bytes are not valid UTF-8.
int DecodeUtf8(std::string_view s, size_t pos, char32_t& cp) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + pos;
  const size_t left = s.size() - pos;
  const int n = Utf8SequenceLength(p[0]);
  if (n == 0 || static_cast<size_t>(n) > left) return 0;
  if (n == 1) {
    cp = p[0];
    return 1;
  }
  char32_t v = p[0] & (0x7F >> n);
  for (int i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    v = (v << 6) | (p[i] & 0x3F);
  }
  // Reject overlong forms, surrogates and values past U+10FFFF.
  if ((n == 3 && v < 0x800) || (n == 4 && (v < 0x10000 || v > 0x10FFFF)) ||
      (v >= 0xD800 && v <= 0xDFFF))
    return 0;
  cp = v;
  return n;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsGbkLead(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x81 && b <= 0xFE;
}

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

// One descriptor per thread and direction: iconv state is not shareable.
iconv_t Descriptor(bool toGbk) {
  thread_local IconvHandle toGbkCd(iconv_open("GBK", "UTF-8"));
  thread_local IconvHandle fromGbkCd(iconv_open("UTF-8", "GBK"));
  iconv_t cd = static_cast<iconv_t>(toGbk ? toGbkCd.get() : fromGbkCd.get());
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return cd;
}

// Copies the ASCII run that starts at pos (the same in both encodings); returns its end.
size_t CopyAscii(std::string_view in, size_t pos, std::string& out) {
  size_t end = pos;
  for (uint64_t word; end + 8 <= in.size(); end += 8) {
    std::memcpy(&word, in.data() + end, sizeof word);
    if (word & 0x8080808080808080) break;
  }
  while (end < in.size() && static_cast<unsigned char>(in[end]) < 0x80) ++end;
  out.append(in.data() + pos, end - pos);
  return end;
}

// What iconv makes of each GBK character, asked once per thread and character:
// payloads repeat a few hundred characters, and a call into iconv for every run
// of them costs more than the rest of the text.
class TGbkCharacters {
 public:
  // Every single byte and every pair after a lead byte, asked once: the table is
  // then read by every thread without a lock.
  TGbkCharacters() {
    for (unsigned first = 0; first < 256; ++first) {
      const char single = static_cast<char>(first);
      Ask(std::string_view(&single, 1), entries_[first]);
      if (!IsGbkLead(single)) continue;
      for (unsigned second = 0; second < 256; ++second) {
        const char pair[2] = {single, static_cast<char>(second)};
        Ask(std::string_view(pair, 2), entries_[first << 8 | second]);
      }
    }
  }

  // The UTF-8 of one character (a pair, or a byte that stands alone); empty when
  // GBK leaves it unassigned.
  std::string_view Utf8Of(std::string_view gbk) const {
    const auto first = static_cast<unsigned char>(gbk[0]);
    const Entry& entry =
        entries_[gbk.size() == 1 ? first : first << 8 | static_cast<unsigned char>(gbk[1])];
    return std::string_view(entry.utf8, entry.length);
  }

 private:
  struct Entry {
    char utf8[3];
    uint8_t length;  // 0: unassigned
  };

  static void Ask(std::string_view gbk, Entry& entry) {
    iconv_t cd = Descriptor(false);
    char* src = const_cast<char*>(gbk.data());
    size_t srcLeft = gbk.size();
    char buffer[8];
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const bool ok =
        iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && srcLeft == 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const size_t length = static_cast<size_t>(dst - buffer);
    entry.length = 0;
    if (ok && length >= 1 && length <= sizeof entry.utf8) {
      std::memcpy(entry.utf8, buffer, length);
      entry.length = static_cast<uint8_t>(length);
    }
  }

  std::array<Entry, 65536> entries_{};  // pairs at lead * 256 + trail, single bytes below
};

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  iconv_t cd = Descriptor(true);
  size_t pos = 0;
  char buffer[16384];
  while (pos < utf8.size()) {
    pos = CopyAscii(utf8, pos, out);
    if (pos >= utf8.size()) break;
    size_t runEnd = pos;
    while (runEnd < utf8.size() && static_cast<unsigned char>(utf8[runEnd]) >= 0x80) ++runEnd;
    char* src = const_cast<char*>(utf8.data() + pos);
    size_t srcLeft = runEnd - pos;
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, dst - buffer);
      if (r == static_cast<size_t>(-1) && errno != E2BIG) {
        // A character GBK lacks, or a broken sequence: its lead byte and the
        // continuation bytes that follow, as one "?".
        const size_t at = src - utf8.data();
        char32_t cp;
        size_t n = DecodeUtf8(utf8, at, cp);
        if (n == 0) {
          const int expected = Utf8SequenceLength(static_cast<unsigned char>(utf8[at]));
          n = 1;
          while (n < static_cast<size_t>(expected) && at + n < runEnd &&
                 (static_cast<unsigned char>(utf8[at + n]) & 0xC0) == 0x80)
            ++n;
        }
        n = std::min(n, runEnd - at);
        out += '?';
        src += n;
        srcLeft -= n;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
      }
    }
    pos = runEnd;
  }
  return out;
}

std::string GbkToUtf8(std::string_view gbk) {
  static const TGbkCharacters characters;
  std::string out;
  out.reserve(gbk.size() + gbk.size() / 2 + 8);
  size_t pos = 0;
  while (pos < gbk.size()) {
    pos = CopyAscii(gbk, pos, out);
    if (pos >= gbk.size()) break;
    // A lead byte takes the next byte along, even one in the ASCII range; 0x80 (the
    // euro sign) and 0xFF stand alone.
    const bool lead = IsGbkLead(gbk[pos]);
    const bool pair = lead && pos + 1 < gbk.size();
    const std::string_view utf8 =
        lead && !pair ? std::string_view() : characters.Utf8Of(gbk.substr(pos, pair ? 2 : 1));
    if (!utf8.empty()) {
      out.append(utf8);
      pos += pair ? 2 : 1;
      continue;
    }
    out += '?';
    // A lead byte with a valid trail byte that GBK leaves unassigned: skip both.
    const auto trail = pair ? static_cast<unsigned char>(gbk[pos + 1]) : 0;
    pos += trail >= 0x40 && trail != 0x7F && trail != 0xFF ? 2 : 1;
  }
  return out;
}

bool IsAscii(std::string_view text) {
  // Eight bytes per step: whole bet files pass through here.
  uint64_t bits = 0;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    bits |= word;
  }
  for (; i < text.size(); ++i) bits |= static_cast<unsigned char>(text[i]);
  return (bits & 0x8080808080808080) == 0;
}

bool IsValidUtf8(std::string_view bytes) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    char32_t cp;
    const int n = DecodeUtf8(bytes, pos, cp);
    if (n == 0) return false;
    pos += n;
  }
  return true;
}

std::string SystemBytesToUtf8(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : GbkToUtf8(bytes);
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp;
    const int n = DecodeUtf8(utf8, pos, cp);
    if (n == 0) {
      out += u'\uFFFD';
      ++pos;
      continue;
    }
    pos += n;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

}  // namespace zer
