// Arbitrary bytes as a user's bet file: ReadCodeFile gives the same text as the
// general rules on the same bytes (its plain-ASCII shortcut included), and the
// encoding guess always ends in valid UTF-8 where it decodes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/common/GbkCodec.h"
#include "core/lotto/CodeFile.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

// A file in memory, reached by path like any other.
class MemoryFile {
 public:
  MemoryFile() : fd_(memfd_create("codes", 0)) { Check(fd_ >= 0); }
  ~MemoryFile() { close(fd_); }
  std::string Write(std::string_view bytes) {
    Check(ftruncate(fd_, 0) == 0);
    Check(pwrite(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    return "/proc/self/fd/" + std::to_string(fd_);
  }

 private:
  int fd_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryFile file;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string text;
  Check(zer::ReadCodeFile(file.Write(bytes), text));
  const std::string general = zer::CodeBytesToText(bytes);
  Check(text == general);
  // A UTF-8 byte-order mark promises UTF-8 and the bytes after it are kept as they are;
  // every other guess decodes.
  if (!(size > 4 && bytes.starts_with("\xEF\xBB\xBF"))) Check(zer::IsValidUtf8(text));
  zer::CodeTextLength(text);
  return 0;
}
