#pragma once
// Bounded inflation shared by the zlib and gzip helpers: output grows only as the
// stream produces it, never past the caller's bound.

#include <cstddef>
#include <string>
#include <string_view>

namespace zer {

enum class InflateStatus { kOk, kDamaged, kTooLarge };

// windowBits 15 reads a zlib stream, 31 a gzip member.
// exact: succeed once `limit` bytes are produced (the stream may go on), fail when it
// ends sooner. Otherwise: run to the stream's end, kTooLarge when it holds more than
// `limit` bytes. `out` is replaced only on kOk.
InflateStatus InflateBounded(std::string_view input, int windowBits, size_t limit, bool exact,
                             std::string& out);

}  // namespace zer
