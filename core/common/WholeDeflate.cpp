#include "core/common/WholeDeflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <array>
#include <memory>

namespace zer {
namespace {

struct CompressorFree {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

constexpr int kZlibDefaultLevel = 6;
constexpr int kMaxZlibLevel = 9;
// Below this, libdeflate's stream can come out a few bytes longer than zlib's, and
// speed does not matter.
constexpr size_t kSmallInput = 16 * 1024;

// libdeflate's level 6 packs bet files about 2% larger than zlib's 6; one level up
// packs them smaller and is still about three times as fast.
int LibdeflateLevel(int zlibLevel) {
  if (zlibLevel < 0) zlibLevel = kZlibDefaultLevel;
  return zlibLevel == 0 ? 0 : zlibLevel + 1;
}

// Compressors are costly to set up and not shareable between threads: one per
// thread and level, made on first use.
libdeflate_compressor* Compressor(int zlibLevel) {
  thread_local std::array<std::unique_ptr<libdeflate_compressor, CompressorFree>, kMaxZlibLevel + 1>
      compressors;
  auto& slot = compressors[static_cast<size_t>(zlibLevel)];
  if (!slot) slot.reset(libdeflate_alloc_compressor(LibdeflateLevel(zlibLevel)));
  return slot.get();
}

libdeflate_decompressor* Decompressor() {
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
      libdeflate_alloc_decompressor());
  return decompressor.get();
}

std::string ZlibDeflate(std::string_view bytes, int level, DeflateFormat format) {
  z_stream zs{};
  const int windowBits = format == DeflateFormat::kGzip ? MAX_WBITS + 16 : MAX_WBITS;
  if (deflateInit2(&zs, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out(deflateBound(&zs, static_cast<uLong>(bytes.size())), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const bool done = deflate(&zs, Z_FINISH) == Z_STREAM_END;
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return done ? out : std::string();
}

}  // namespace

std::string DeflateWhole(std::string_view bytes, int level, DeflateFormat format) {
  if (level < 0) level = kZlibDefaultLevel;
  if (level > kMaxZlibLevel) return {};
  if (bytes.size() < kSmallInput) return ZlibDeflate(bytes, level, format);
  libdeflate_compressor* compressor = Compressor(level);
  if (compressor == nullptr) return {};
  const bool gzip = format == DeflateFormat::kGzip;
  std::string out(gzip ? libdeflate_gzip_compress_bound(compressor, bytes.size())
                       : libdeflate_zlib_compress_bound(compressor, bytes.size()),
                  '\0');
  const size_t size = gzip ? libdeflate_gzip_compress(compressor, bytes.data(), bytes.size(),
                                                      out.data(), out.size())
                           : libdeflate_zlib_compress(compressor, bytes.data(), bytes.size(),
                                                      out.data(), out.size());
  if (size == 0) return {};
  out.resize(size);
  return out;
}

bool InflateWhole(std::string_view input, DeflateFormat format, size_t size, std::string& out) {
  libdeflate_decompressor* decompressor = Decompressor();
  if (decompressor == nullptr) return false;
  std::string buffer(size, '\0');
  // Without a place for the actual size, anything but exactly `size` bytes is an error.
  const libdeflate_result result =
      format == DeflateFormat::kGzip
          ? libdeflate_gzip_decompress(decompressor, input.data(), input.size(), buffer.data(),
                                       size, nullptr)
          : libdeflate_zlib_decompress(decompressor, input.data(), input.size(), buffer.data(),
                                       size, nullptr);
  if (result != LIBDEFLATE_SUCCESS) return false;
  out.swap(buffer);
  return true;
}

}  // namespace zer
