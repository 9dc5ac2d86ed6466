#pragma once
// Random values and password hashes. A password reaches the service only as
// the MD5 digest the client computes; the service keeps a salted, stretched
// hash of that digest, never the digest itself.

#include <string>
#include <string_view>

namespace zer::sandbox {

// Upper-case hexadecimal of count random bytes.
std::string RandomHex(int count);
// count characters drawn from the UTF-8 characters of alphabet.
std::string RandomFrom(std::string_view alphabet, int count);
// 8-4-4-4-12 upper-case hexadecimal.
std::string RandomGuidText();

// PBKDF2-HMAC-SHA256 of the upper-cased digest with the salt, as hex.
std::string HashDigest(std::string_view digest, std::string_view salt);
// A new salt and the hash of digest under it.
void NewDigestHash(std::string_view digest, std::string& salt, std::string& hash);
// Constant-time comparison of two hex texts.
bool SameHash(std::string_view a, std::string_view b);

// The MD5 digest the client sends for a password as typed.
std::string DigestOfPassword(std::string_view password);

}  // namespace zer::sandbox
