// Arbitrary bytes as a protected list file: the decipher and decompress steps must
// refuse or decode, never crash or over-allocate.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/common/velEncrypt.h"
#include "core/common/velZlib.h"

namespace {
constexpr std::string_view kKey = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string plain, text;
  if (zer::TDesEncrypt::DecryptStream(bytes, plain, kKey)) zer::TZip::DecompressStream(plain, text);
  // A wrong key almost always stops the cipher step, so reach the decompressor directly too.
  zer::TZip::DecompressStream(bytes, text);
  return 0;
}
