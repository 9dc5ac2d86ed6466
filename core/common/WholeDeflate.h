#pragma once
// gzip members and zlib streams of whole buffers through libdeflate, several times
// faster than zlib's streaming interface; the output is an ordinary stream that
// zlib and `gzip -d` read.

#include <cstddef>
#include <string>
#include <string_view>

namespace zer {

enum class DeflateFormat { kZlib, kGzip };

// level on zlib's scale (0..9, -1 for the default); empty on failure.
std::string DeflateWhole(std::string_view bytes, int level, DeflateFormat format);

// True when the input starts with one stream that holds exactly `size` bytes and
// checks out; `out` is replaced only then. Anything else (a larger or smaller
// stream, damage) is false, for the streaming reader to judge.
bool InflateWhole(std::string_view input, DeflateFormat format, size_t size, std::string& out);

}  // namespace zer
