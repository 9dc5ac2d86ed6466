#include "core/common/FileUtil.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace zer {

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

// read() that carries on after a signal; -1 on error.
ssize_t ReadSome(int fd, char* buffer, size_t size) {
  for (;;) {
    const ssize_t n = read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// The whole file from its current position; the size hint is what fstat said.
bool ReadAllFrom(int fd, size_t sizeHint, std::string& bytes) {
  std::string data(sizeHint, '\0');
  size_t used = 0;
  for (;;) {
    if (used == data.size()) {
      // Most files hold exactly what fstat said: look for more before growing the
      // buffer, which would copy the whole file.
      char more[65536];
      const ssize_t n = ReadSome(fd, more, sizeof more);
      if (n < 0) return false;
      if (n == 0) break;
      data.append(more, static_cast<size_t>(n));
      used = data.size();
      continue;
    }
    const ssize_t n = ReadSome(fd, data.data() + used, data.size() - used);
    if (n < 0) return false;
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  data.resize(used);
  bytes.swap(data);
  return true;
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // Read straight into the string; a file that grows meanwhile is read to its end.
  const size_t size = fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  const bool ok = ReadAllFrom(fd, size, bytes);
  close(fd);
  return ok;
}

TMappedFile::~TMappedFile() {
  if (mapped_ != nullptr) munmap(mapped_, size_);
}

bool TMappedFile::Open(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  if (ok && S_ISREG(st.st_mode) && st.st_size > 0) {
    size_ = static_cast<size_t>(st.st_size);
    // Populated at once: the whole file is about to be read.
    void* mapped = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapped != MAP_FAILED) {
      mapped_ = mapped;
      bytes_ = std::string_view(static_cast<const char*>(mapped), size_);
    } else {
      ok = ReadAllFrom(fd, size_, copy_);
    }
  } else if (ok) {
    // Pipes and the like cannot be mapped, and an empty file needs no mapping.
    ok = ReadAllFrom(fd, 0, copy_);
  }
  close(fd);
  if (mapped_ == nullptr) bytes_ = copy_;
  return ok;
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  std::random_device rd;
  const std::string temp = path + ".tmp" + std::to_string(rd() % 1000000);
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

bool RemoveFile(const std::string& path) {
  if (unlink(path.c_str()) == 0) return true;
  return errno == ENOENT;
}

bool MakeDirs(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

}  // namespace zer
