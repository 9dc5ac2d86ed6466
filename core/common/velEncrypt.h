#pragma once
// MD5 digests and the DES cipher-feedback encipherment of protected files.
// Byte buffers are std::string.

#include <string>
#include <string_view>

namespace zer {

class TMd5Encrypt {
 public:
  // Replaces a non-empty UTF-8 text by the MD5 of its GBK bytes, as 32 upper-case
  // hex digits. An empty text stays empty. True when the result is empty or 32 long.
  static bool Md5Str(std::string& text);
  // MD5 of raw bytes as 32 upper-case hex digits.
  static std::string Md5OfBytes(std::string_view bytes);
};

class TDesEncrypt {
 public:
  // Key: a text (UTF-8; GUID-form keys are ASCII) whose GBK bytes are hashed with SHA-1.
  static bool EncryptStream(std::string_view source, std::string& target, std::string_view key);
  // False, with target untouched, when the check block does not match the key.
  static bool DecryptStream(std::string_view source, std::string& target, std::string_view key);
  static bool EncryptFile(const std::string& source, const std::string& target,
                          std::string_view key);
  static bool DecryptFile(const std::string& source, const std::string& target,
                          std::string_view key);
};

}  // namespace zer
