#include "core/common/GbkCodec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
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

// Runs iconv over the whole input; at every position it cannot convert, emits "?"
// and skips what skip() says.
template <typename Skip>
std::string Convert(bool toGbk, std::string_view in, Skip skip) {
  std::string out;
  out.reserve(in.size() + in.size() / 2 + 8);
  iconv_t cd = Descriptor(toGbk);
  size_t pos = 0;
  char buffer[16384];
  while (pos < in.size()) {
    // ASCII is the same in both encodings: copy runs of it directly.
    size_t ascii = pos;
    while (ascii < in.size() && static_cast<unsigned char>(in[ascii]) < 0x80) ++ascii;
    out.append(in.data() + pos, ascii - pos);
    pos = ascii;
    if (pos >= in.size()) break;
    // A GBK trail byte may lie in the ASCII range: a lead byte takes the next byte along.
    // 0x80 (the euro sign) and 0xFF stand alone.
    size_t runEnd = pos;
    while (runEnd < in.size() && static_cast<unsigned char>(in[runEnd]) >= 0x80)
      runEnd += (!toGbk && IsGbkLead(in[runEnd]) && runEnd + 1 < in.size()) ? 2 : 1;
    runEnd = std::min(runEnd, in.size());
    char* src = const_cast<char*>(in.data() + pos);
    size_t srcLeft = runEnd - pos;
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, dst - buffer);
      if (r == static_cast<size_t>(-1) && errno != E2BIG) {
        const size_t at = src - in.data();
        const size_t n = std::min(skip(in, at), runEnd - at);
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

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
  return Convert(true, utf8, [](std::string_view s, size_t at) -> size_t {
    char32_t cp;
    if (const int n = DecodeUtf8(s, at, cp); n > 0) return n;
    // A broken sequence: its lead byte and the continuation bytes that follow.
    const int expected = Utf8SequenceLength(static_cast<unsigned char>(s[at]));
    size_t n = 1;
    while (n < static_cast<size_t>(expected) && at + n < s.size() &&
           (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80)
      ++n;
    return n;
  });
}

std::string GbkToUtf8(std::string_view gbk) {
  return Convert(false, gbk, [](std::string_view s, size_t at) -> size_t {
    // A lead byte with a valid trail byte that GBK leaves unassigned: skip both.
    if (IsGbkLead(s[at]) && at + 1 < s.size()) {
      const auto trail = static_cast<unsigned char>(s[at + 1]);
      if (trail >= 0x40 && trail != 0x7F && trail != 0xFF) return 2;
    }
    return 1;
  });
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
