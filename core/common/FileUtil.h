#pragma once
// Whole-file reads and writes. A write goes to a temporary file beside the
// target and is renamed over it only when complete, so the old file survives
// every failure.

#include <string>
#include <string_view>

namespace zer {

bool FileExists(const std::string& path);
bool ReadFileBytes(const std::string& path, std::string& bytes);
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
bool RemoveFile(const std::string& path);  // true when the file is gone afterwards
bool MakeDirs(const std::string& path);

}  // namespace zer
