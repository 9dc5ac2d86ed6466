/*
 * Checks the MD5 and DES helpers. Md5Str replaces a text with its upper-case hex digest and hashes
 * Chinese text as GBK bytes. TDesEncrypt enciphers strings or files into a 12-byte header followed
 * by a body as long as the input, and deciphers them back with the same key. Fixtures under the
 * vectors directory hold digests and a file made by an independent tool, and failing calls are
 * checked to leave their targets as they were.
 */
#include "core/common/velEncrypt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "TestPaths.h"
#include "core/common/velZlib.h"

namespace zer {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

constexpr std::string_view kKey = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
constexpr std::string_view kOtherKey = "A0B1C2D3-E4F5-0617-2839-4A5B6C7D8E9F";

// Reads a fixture file from the vectors folder under the test fixtures directory.
std::string Vector(const std::string& name) {
  return ReadAll(std::string(test::kFixturesDir) + "/vectors/" + name);
}

TEST(Md5Str, GivesTheRfc1321DigestsInUpperCase) {
  const struct {
    std::string text, digest;
  } cases[] = {
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    // Md5Str works in place and reports success; the text becomes its digest.
    EXPECT_TRUE(TMd5Encrypt::Md5Str(text));
    EXPECT_EQ(text, c.digest) << c.text;
  }
  EXPECT_EQ(TMd5Encrypt::Md5OfBytes(""), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(Md5Str, LeavesAnEmptyTextEmpty) {
  std::string text;
  // Unlike Md5OfBytes on empty input, Md5Str gives back an empty text instead of the empty-input
  // digest.
  EXPECT_TRUE(TMd5Encrypt::Md5Str(text));
  EXPECT_EQ(text, "");
}

TEST(Md5Str, DigestsTheGbkBytesOfChineseText) {
  std::istringstream lines(Vector("md5_gbk.txt"));
  std::string digest, text;
  int checked = 0;
  // Each fixture line holds a digest and then a text, split at whitespace, and all three lines
  // must be read.
  while (lines >> digest >> text) {
    EXPECT_TRUE(TMd5Encrypt::Md5Str(text));
    EXPECT_EQ(text, digest);
    ++checked;
  }
  EXPECT_EQ(checked, 3);
}

TEST(DesEncrypt, RoundTripsAcrossBlockAndChunkBoundaries) {
  // The sizes cover empty input, a partial block, exactly one eight-byte block, one byte past it,
  // and three bytes past 32768. For each size the output is 12 header bytes plus the input length,
  // so the body is unpadded, and its first eight bytes must differ from the plain ones.
  for (const size_t size : {0u, 1u, 7u, 8u, 9u, 32768u + 3u}) {
    std::string source(size, '\0');
    for (size_t i = 0; i < size; ++i) source[i] = static_cast<char>(i * 7 + 1);
    std::string enciphered, plain;
    ASSERT_TRUE(TDesEncrypt::EncryptStream(source, enciphered, kKey));
    ASSERT_EQ(enciphered.size(), 12 + size);
    EXPECT_EQ(enciphered.substr(0, 4), std::string("\x17\0\0\0", 4));
    if (size >= 8) {
      EXPECT_NE(enciphered.substr(12, 8), source.substr(0, 8));
    }
    ASSERT_TRUE(TDesEncrypt::DecryptStream(enciphered, plain, kKey)) << size;
    EXPECT_EQ(plain, source) << size;
  }
}

TEST(DesEncrypt, DecipherFilesOfTheIndependentImplementation) {
  // The header and a zlib text made with Python and the openssl command line.
  std::string plain, text;
  ASSERT_TRUE(TDesEncrypt::DecryptStream(Vector("list_sample.dat"), plain, kKey));
  // The deciphered bytes are a zlib stream whose text starts with a bracketed section line.
  ASSERT_TRUE(TZip::DecompressStream(plain, text));
  EXPECT_EQ(text.substr(0, 9), "[Agent]\r\n");
}

TEST(DesEncrypt, RefusesAWrongKeyOrAShortSourceAndWritesNothing) {
  std::string enciphered;
  ASSERT_TRUE(TDesEncrypt::EncryptStream("some secret lines", enciphered, kKey));
  const std::string sample = Vector("list_sample.dat");
  // A wrong key, an empty key, an 11-byte source shorter than the 12-byte header and an empty
  // source must all fail without writing to the target.
  const struct {
    std::string source;
    std::string_view key;
  } cases[] = {
      {enciphered, kOtherKey},      {sample, kOtherKey}, {sample, ""},
      {sample.substr(0, 11), kKey}, {"", kKey},
  };
  for (const auto& c : cases) {
    std::string target = "untouched";
    EXPECT_FALSE(TDesEncrypt::DecryptStream(c.source, target, c.key)) << c.source.size();
    EXPECT_EQ(target, "untouched");
  }
}

TEST(DesEncrypt, FilesMayBeEncipheredInPlace) {
  TempDir dir;
  const std::string file = dir.File("a.dat");
  WriteAll(file, "line one\r\nline two\r\n");
  // Source and target may be the same path in both directions.
  ASSERT_TRUE(TDesEncrypt::EncryptFile(file, file, kKey));
  EXPECT_NE(ReadAll(file), "line one\r\nline two\r\n");
  ASSERT_TRUE(TDesEncrypt::DecryptFile(file, file, kKey));
  EXPECT_EQ(ReadAll(file), "line one\r\nline two\r\n");
}

TEST(DesEncrypt, AFailedDecipherKeepsAnExistingTarget) {
  TempDir dir;
  const std::string source = dir.File("source.dat");
  const std::string target = dir.File("target.txt");
  WriteAll(target, "previous content");
  ASSERT_TRUE(TDesEncrypt::EncryptFile(target, source, kKey));

  EXPECT_FALSE(TDesEncrypt::DecryptFile(source, target, kOtherKey));
  EXPECT_FALSE(TDesEncrypt::DecryptFile(source, source, kOtherKey));
  EXPECT_FALSE(TDesEncrypt::DecryptFile(dir.File("missing.dat"), target, kKey));
  EXPECT_FALSE(TDesEncrypt::EncryptFile(dir.File("missing.dat"), target, kKey));
  EXPECT_EQ(ReadAll(target), "previous content");
  // The source still holds the 12-byte header plus the 16 bytes of the previous content, and the
  // directory holds only the two files, so the failed calls leave no stray files.
  EXPECT_EQ(std::filesystem::file_size(source), 12u + 16u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            2);
}

}  // namespace
}  // namespace zer
