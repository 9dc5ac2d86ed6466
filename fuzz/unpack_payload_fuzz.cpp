// Arbitrary text as a packed row payload: never a crash, an error or a text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/common/velGzip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text, error;
  const std::string_view packed(reinterpret_cast<const char*>(data), size);
  if (!zer::TGZip::UnpackPayload(packed, text, error) && error.empty()) __builtin_trap();
  // The same bytes as a gzip member, past the Base64 layer.
  std::string bytes;
  zer::TGZip::GunzipBytes(packed, bytes, 1 << 20, error);
  return 0;
}
