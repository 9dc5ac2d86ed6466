/*
 * Checks reading and packing of code files. ReadCodeFile turns UTF-8 with or without a mark, GBK,
 * and UTF-16 of either byte order into the same UTF-8 text. PackCodeText leaves texts of at most
 * 1024 GBK bytes as they are and gzips and Base64-wraps longer ones. The fixture gives each test
 * its own temporary directory, removed afterwards, and writes files through WriteFileAtomic before
 * reading them back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/common/FileUtil.h"
#include "core/common/GbkCodec.h"
#include "core/common/velGzip.h"
#include "core/lotto/CodeFile.h"

using namespace zer;

namespace {

class CodeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string dir = std::filesystem::temp_directory_path() / "zer_codefile_XXXXXX";
    // mkdtemp replaces the trailing XXXXXX in the buffer and returns that path, so dir_ names a
    // fresh directory for each test.
    dir_ = mkdtemp(dir.data());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + "/" + name;
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    return path;
  }

  std::string Read(const std::string& path) {
    std::string text;
    EXPECT_TRUE(ReadCodeFile(path, text));
    return text;
  }

  std::string dir_;
};

// Writes each UTF-16 code unit low byte first; Utf16Be below writes the high byte first.
std::string Utf16Le(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

std::string Utf16Be(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    out += static_cast<char>(c >> 8);
    out += static_cast<char>(c & 0xFF);
  }
  return out;
}

}  // namespace

TEST_F(CodeFileTest, EveryEncodingGivesTheSameText) {
  const std::string text = "01,02,03,04,05|06,07\r\n大乐透\r\n";
  const std::u16string wide = Utf8ToUtf16(text);
  const std::string cases[] = {
      text,                                                 // UTF-8 without a mark
      "\xEF\xBB\xBF" + text,                                // UTF-8 with a mark
      Utf8ToGbk(text),                                      // a Windows filter's GBK file
      "\xFF\xFE" + Utf16Le(wide),                           // UTF-16 little-endian
      "\xFE\xFF" + Utf16Be(wide),                           // UTF-16 big-endian
      "\xFF\xFE" + Utf16Le(wide) + std::string("\x01", 1),  // odd trailing byte ignored
  };
  // Each case is written to a file of its own, f0, f1 and so on.
  int n = 0;
  for (const std::string& bytes : cases)
    EXPECT_EQ(Read(Write("f" + std::to_string(n++), bytes)), text) << n;
}

// These four-byte files come back untouched, mark included, while the longer UTF-8 file above
// loses its mark; a missing file makes ReadCodeFile fail.
TEST_F(CodeFileTest, ShortFilesAreTakenByteForByte) {
  EXPECT_EQ(Read(Write("a",
                       "\xEF\xBB\xBF"
                       "1")),
            "\xEF\xBB\xBF"
            "1");
  EXPECT_EQ(Read(Write("b", "1234")), "1234");
  std::string text;
  EXPECT_FALSE(ReadCodeFile(dir_ + "/missing", text));
}

TEST(PackCodeText, ThresholdIs1024Characters) {
  const std::string exact(1024, '1');
  // 1024 characters is the largest plain size: that text comes back unchanged with compressed 0,
  // while 1025 is gzipped and round-trips through UnpackPayload.
  const TPackedCode plain = PackCodeText(exact);
  EXPECT_EQ(plain.compressed, 0);
  EXPECT_EQ(plain.code, exact);

  const std::string longer(1025, '1');
  const TPackedCode packed = PackCodeText(longer);
  EXPECT_EQ(packed.compressed, 1);
  std::string unpacked, error;
  ASSERT_TRUE(TGZip::UnpackPayload(packed.code, unpacked, error)) << error;
  EXPECT_EQ(unpacked, longer);
}

TEST(PackCodeText, ChineseCountsTwoBytes) {
  // 512 GBK characters are 1024 bytes; one more ASCII byte tips it over.
  std::string text;
  // Size is measured in GBK bytes: 512 of this character are 1536 bytes in UTF-8 but 1024 in GBK.
  for (int i = 0; i < 512; ++i) text += "大";
  EXPECT_EQ(PackCodeText(text).compressed, 0);
  EXPECT_EQ(PackCodeText(text + "1").compressed, 1);
}

TEST(PackCodeText, PackedLinesAreTrimmedCrLfLines) {
  std::string text = "  \n";
  for (int i = 0; i < 100; ++i) text += "01,02,03,04,05|06,07\n";
  const TPackedCode packed = PackCodeText(text);
  ASSERT_EQ(packed.compressed, 1);
  // The Base64 payload is broken by CRLF after every 76 characters, so the breaks sit at 76, 154,
  // 232 and so on.
  for (size_t at = 76; at < packed.code.size(); at += 78)
    EXPECT_EQ(packed.code.substr(at, 2), "\r\n");
  std::string gzip = TGZip::Base64Decode(packed.code), bytes, error;
  ASSERT_TRUE(TGZip::GunzipBytes(gzip, bytes, 1 << 20, error));
  std::string expected;
  // Packing drops the whitespace-only first line and turns each LF into CRLF.
  for (int i = 0; i < 100; ++i) expected += "01,02,03,04,05|06,07\r\n";
  EXPECT_EQ(bytes, expected);
}
