// The GBK codec both ways on arbitrary bytes: the result is always valid UTF-8 or
// GBK, a character GBK lacks becomes exactly one "?", and texts that GBK can hold
// come back unchanged.
#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/common/GbkCodec.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

void FromUtf8(std::string_view bytes) {
  const std::string gbk = zer::Utf8ToGbk(bytes);
  const std::string back = zer::GbkToUtf8(gbk);
  Check(zer::IsValidUtf8(back));
  // What GBK produced it reads again the same way.
  Check(zer::Utf8ToGbk(back) == gbk);
  if (!zer::IsValidUtf8(bytes)) return;
  // One character in, one character out: itself, or "?" where GBK lacks it.
  const std::u16string in = zer::Utf8ToUtf16(bytes), out = zer::Utf8ToUtf16(back);
  Check(in.size() >= out.size());  // a character past the BMP is two units in, one "?" out
  size_t j = 0;
  for (size_t i = 0; i < in.size(); ++i, ++j) {
    Check(j < out.size());
    if (in[i] >= 0xD800 && in[i] <= 0xDBFF) {
      Check(out[j] == u'?');
      ++i;
      continue;
    }
    Check(out[j] == in[i] || out[j] == u'?');
  }
  Check(j == out.size());
}

// The decoding rules by plain iconv over the whole input: "?" where it stops, past a
// pair whose trail byte is one GBK could have, else past one byte.
std::string ReferenceGbkToUtf8(std::string_view gbk) {
  static iconv_t cd = iconv_open("UTF-8", "GBK");
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  char* src = const_cast<char*>(gbk.data());
  size_t left = gbk.size();
  while (left > 0) {
    char buffer[4096];
    char* dst = buffer;
    size_t room = sizeof buffer;
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    const auto lead = static_cast<unsigned char>(src[0]);
    const auto trail = left > 1 ? static_cast<unsigned char>(src[1]) : 0;
    const bool pair =
        lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail != 0x7F && trail != 0xFF;
    out += '?';
    src += pair ? 2 : 1;
    left -= pair ? 2 : 1;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

void FromGbk(std::string_view bytes) {
  const std::string utf8 = zer::GbkToUtf8(bytes);
  Check(utf8 == ReferenceGbkToUtf8(bytes));
  Check(zer::IsValidUtf8(utf8));
  // Never more characters than bytes: a pair is one character or one "?".
  Check(zer::Utf8ToUtf16(utf8).size() <= bytes.size());
  // Decoding what it encodes is stable.
  Check(zer::GbkToUtf8(zer::Utf8ToGbk(utf8)) == utf8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FromUtf8(bytes);
  FromGbk(bytes);
  return 0;
}
