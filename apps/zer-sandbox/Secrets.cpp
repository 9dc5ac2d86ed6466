/*
 * Produces random hex, random text from an alphabet and GUID-shaped strings from OpenSSL's
 * RAND_bytes. It also turns a client's password digest into a salted PBKDF2-SHA256 hex hash.
 * NewDigestHash makes a new salt and hash, HashDigest recomputes a hash from a stored salt, and
 * SameHash compares the two texts.
 */
#include "Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>

#include <vector>

#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"

namespace zer::sandbox {

namespace {

constexpr int kHashIterations = 4096;

std::string Hex(const unsigned char* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    // The high nibble comes first, so byte 0xA5 becomes "A5" and count bytes give 2 × count
    // characters.
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

std::vector<unsigned char> RandomBytes(size_t count) {
  std::vector<unsigned char> bytes(count);
  // There is no fallback: the process ends rather than return bytes that RAND_bytes could not
  // fill.
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) std::abort();
  return bytes;
}

// Splits UTF-8 text into its characters.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> chars;
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte alone sets the width; for example, 0xE4, which begins a Chinese character,
    // gives 3 bytes.
    size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    chars.push_back(text.substr(i, length));
    i += length;
  }
  return chars;
}

}  // namespace

std::string RandomHex(int count) {
  auto bytes = RandomBytes(static_cast<size_t>(count));
  return Hex(bytes.data(), bytes.size());
}

std::string RandomFrom(std::string_view alphabet, int count) {
  auto chars = Characters(alphabet);
  auto bytes = RandomBytes(static_cast<size_t>(count) * 2);
  std::string text;
  for (int i = 0; i < count; ++i) {
    // Each character takes two bytes, giving a value from 0 to 65535. With ten characters, bytes
    // 0x01 0x2C give 300 % 10 = 0, which selects the first character.
    unsigned value = bytes[2 * i] * 256u + bytes[2 * i + 1];
    text += chars[value % chars.size()];
  }
  return text;
}

std::string RandomGuidText() {
  std::string hex = RandomHex(16);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
         hex.substr(16, 4) + "-" + hex.substr(20, 12);
}

std::string HashDigest(std::string_view digest, std::string_view salt) {
  // Upper-casing first makes a lower-case and an upper-case hex digest of the same password hash
  // alike.
  std::string upper = UpperCase(digest);
  unsigned char out[32];
  if (PKCS5_PBKDF2_HMAC(upper.data(), static_cast<int>(upper.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()),
                        static_cast<int>(salt.size()), kHashIterations, EVP_sha256(), sizeof out,
                        out) != 1)
    std::abort();
  return Hex(out, sizeof out);
}

void NewDigestHash(std::string_view digest, std::string& salt, std::string& hash) {
  salt = RandomHex(16);
  hash = HashDigest(digest, salt);
}

bool SameHash(std::string_view a, std::string_view b) {
  // Texts of unequal length return false at once; equal-length texts are compared in a time that
  // does not depend on where they differ.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string DigestOfPassword(std::string_view password) {
  std::string digest(password);
  TMd5Encrypt::Md5Str(digest);
  return digest;
}

}  // namespace zer::sandbox
