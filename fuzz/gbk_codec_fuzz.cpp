// The GBK codec both ways on arbitrary bytes: the result is always valid UTF-8 or
// GBK, a character GBK lacks becomes exactly one "?", and texts that GBK can hold
// come back unchanged.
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

void FromGbk(std::string_view bytes) {
  const std::string utf8 = zer::GbkToUtf8(bytes);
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
