/*
 * Turns text into upper-case hex MD5 and enciphers byte buffers with DES in 64-bit cipher
 * feedback. An enciphered buffer has a 4-byte cipher id in clear, then an 8-byte check block
 * holding one random 32-bit value twice, then the data. The check block and the data are
 * enciphered as one stream. Decryption deciphers the check block first and accepts the key only
 * when the two halves agree, then continues the same stream over the data. The file variants read,
 * transform and write in turn and stop at the first step that fails.
 */
#include "core/common/velEncrypt.h"

#include <openssl/des.h>
#include <openssl/evp.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "core/common/FileUtil.h"
#include "core/common/GbkCodec.h"

namespace zer {
namespace {

constexpr uint32_t kDesCipherId = 23;  // DES in the original cipher library's numbering
constexpr size_t kIdSize = 4;
constexpr size_t kCheckSize = 8;
constexpr size_t kHeaderSize = kIdSize + kCheckSize;

// Two digits per byte, high nibble first: 0x3A gives "3A".
std::string HexUpper(const unsigned char* bytes, size_t size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0x0F];
  }
  return hex;
}

// DES with 64-bit cipher feedback over one continuous stream. The key is the
// first 8 bytes of the SHA-1 of the key text's GBK bytes, the IV the key's
// encipherment of a zero block. A final partial block leaves the register alone.
class DesCfb64 {
 public:
  explicit DesCfb64(std::string_view keyText) {
    const std::string keyBytes = Utf8ToGbk(keyText);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    EVP_Digest(keyBytes.data(), keyBytes.size(), digest, &digestSize, EVP_sha1(), nullptr);
    DES_cblock key;
    std::memcpy(key, digest, sizeof key);
    DES_set_key_unchecked(&key, &schedule_);
    DES_cblock zero{};
    DES_ecb_encrypt(&zero, &register_, &schedule_, DES_ENCRYPT);
  }

  void Encrypt(char* data, size_t size) { Run(reinterpret_cast<unsigned char*>(data), size, true); }
  void Decrypt(char* data, size_t size) {
    Run(reinterpret_cast<unsigned char*>(data), size, false);
  }

 private:
  // Each whole 8-byte block enciphers the register to get the keystream, then the register takes
  // the ciphertext block. On encryption that is the output; on decryption it is the input, read
  // before it is overwritten. Only whole blocks advance the register, so a stream split at 8-byte
  // boundaries deciphers the same as one continuous run.
  void Run(unsigned char* data, size_t size, bool encrypt) {
    DES_cblock stream;
    size_t pos = 0;
    for (; pos + 8 <= size; pos += 8) {
      DES_ecb_encrypt(&register_, &stream, &schedule_, DES_ENCRYPT);
      unsigned char* block = data + pos;
      for (int i = 0; i < 8; ++i) {
        const unsigned char cipher = encrypt ? block[i] ^ stream[i] : block[i];
        block[i] ^= stream[i];
        register_[i] = cipher;
      }
    }
    if (pos < size) {
      DES_ecb_encrypt(&register_, &stream, &schedule_, DES_ENCRYPT);
      for (size_t i = 0; pos + i < size; ++i) data[pos + i] ^= stream[i];
    }
  }

  DES_key_schedule schedule_{};
  DES_cblock register_{};
};

// Little-endian: 0x01020304 is written as the bytes 04 03 02 01.
void PutLe32(char* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

bool TMd5Encrypt::Md5Str(std::string& text) {
  if (text.empty()) return true;
  text = Md5OfBytes(Utf8ToGbk(text));
  // Md5OfBytes returns an empty string when the digest call fails, so that case reports false and
  // leaves the text empty.
  return text.size() == 32;
}

std::string TMd5Encrypt::Md5OfBytes(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1) return {};
  return HexUpper(digest, size);
}

bool TDesEncrypt::EncryptStream(std::string_view source, std::string& target,
                                std::string_view key) {
  std::random_device random;
  const uint32_t check = random();
  std::string out(kHeaderSize + source.size(), '\0');
  PutLe32(out.data(), kDesCipherId);
  PutLe32(out.data() + kIdSize, check);
  PutLe32(out.data() + kIdSize + 4, check);
  if (!source.empty()) std::memcpy(out.data() + kHeaderSize, source.data(), source.size());
  DesCfb64 cipher(key);
  // Starting at the check block makes it the first CFB block. For a 10-byte source, 18 bytes are
  // run: two whole blocks and a 2-byte tail.
  cipher.Encrypt(out.data() + kIdSize, out.size() - kIdSize);
  target.swap(out);
  return true;
}

bool TDesEncrypt::DecryptStream(std::string_view source, std::string& target,
                                std::string_view key) {
  if (source.size() < kHeaderSize) return false;
  DesCfb64 cipher(key);
  char check[kCheckSize];
  std::memcpy(check, source.data() + kIdSize, kCheckSize);
  // This deciphers exactly one whole block, so the register ends in the state the data's first
  // block was enciphered from. The data must therefore be deciphered next, by this same object.
  cipher.Decrypt(check, kCheckSize);
  // With a different key the deciphered halves disagree, except by chance.
  if (std::memcmp(check, check + 4, 4) != 0) return false;
  std::string out(source.substr(kHeaderSize));
  cipher.Decrypt(out.data(), out.size());
  target.swap(out);
  return true;
}

bool TDesEncrypt::EncryptFile(const std::string& source, const std::string& target,
                              std::string_view key) {
  std::string bytes, enciphered;
  // Short-circuits, so the target is written only when both the read and the encipherment succeed.
  return ReadFileBytes(source, bytes) && EncryptStream(bytes, enciphered, key) &&
         WriteFileAtomic(target, enciphered);
}

bool TDesEncrypt::DecryptFile(const std::string& source, const std::string& target,
                              std::string_view key) {
  std::string bytes, plain;
  return ReadFileBytes(source, bytes) && DecryptStream(bytes, plain, key) &&
         WriteFileAtomic(target, plain);
}

}  // namespace zer
