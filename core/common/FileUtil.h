#pragma once
// Whole-file reads and writes. A write goes to a temporary file beside the
// target and is renamed over it only when complete, so the old file survives
// every failure.

#include <cstddef>
#include <string>
#include <string_view>

namespace zer {

bool FileExists(const std::string& path);
bool ReadFileBytes(const std::string& path, std::string& bytes);
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
bool RemoveFile(const std::string& path);  // true when the file is gone afterwards
bool MakeDirs(const std::string& path);

// A file's bytes mapped read-only (read into memory where it cannot be mapped):
// large files are read in place, without a copy.
class TMappedFile {
 public:
  TMappedFile() = default;
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;
  ~TMappedFile();

  // False when the file cannot be opened or read.
  bool Open(const std::string& path);
  std::string_view Bytes() const { return bytes_; }

 private:
  void* mapped_ = nullptr;
  size_t size_ = 0;
  std::string copy_;
  std::string_view bytes_;
};

}  // namespace zer
