/*
 * Checks the enciphered list-file store against vectors from an independent implementation and
 * through round trips. Lines are saved with a flags value and a key, enciphered through
 * TDesEncrypt, and loaded back. The tests pin what becomes of the target list on every kind of
 * failure, and what becomes of the file on an empty save. Each test gets its own TempDir and file
 * path from the fixture.
 */
#include "core/common/ListFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "TempDir.h"
#include "TestPaths.h"
#include "core/common/velEncrypt.h"

namespace zer {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;
using Lines = std::vector<std::string>;

constexpr std::string_view kKey = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
constexpr std::string_view kOtherKey = "A0B1C2D3-E4F5-0617-2839-4A5B6C7D8E9F";

std::string VectorPath(const std::string& name) {
  return std::string(test::kFixturesDir) + "/vectors/" + name;
}

// The file's plain compressed text, deciphered with the right key.
std::string Deciphered(const std::string& file) {
  std::string plain;
  EXPECT_TRUE(TDesEncrypt::DecryptStream(ReadAll(file), plain, kKey));
  return plain;
}

class ListFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  const std::string file = dir.File("UserInfo.dat");
};

// The vector is copied first so the fixture file itself is never opened for the test. Loading
// replaces the stale line rather than appending to it.
TEST_F(ListFileTest, ReadsAFileOfTheIndependentImplementation) {
  const std::string copy = dir.File("sample.dat");
  std::filesystem::copy_file(VectorPath("list_sample.dat"), copy);
  Lines lines{"stale"};
  ASSERT_TRUE(LoadListFile(copy, lines, kListFileFlags, kKey));
  EXPECT_EQ(lines,
            (Lines{"[Agent]", "用户名=张三", "大乐透 01,02,03,04,05|06,07", "Version=1.2.3"}));
}

// The script's read mode prints each line followed by a newline, and the empty line that was saved
// is absent from its output.
TEST_F(ListFileTest, WritesAFileTheIndependentReaderReads) {
  ASSERT_TRUE(SaveListFile(file, {"<Set>", "", "名称=合买", "</Set>"}, kListFileFlags, kKey));
  const std::string command = "python3 '" + VectorPath("make_vectors.py") + "' read '" +
                              std::string(kKey) + "' '" + file + "'";
  // popen runs the command through the shell, hence the single-quoted paths. All output is read
  // before pclose, whose status of 0 means the script succeeded.
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(output, "<Set>\n名称=合买\n</Set>\n");
}

// Every flags value from 0 to 3 round trips, with empty lines dropped and surrounding spaces kept.
// With flags 0 the file is plain text, each line ended by CRLF, and the multibyte line is stored
// as the bytes shown.
TEST_F(ListFileTest, RoundTripsWithEveryFlagValue) {
  const Lines lines{"a=1", "", "中文行", "  spaced  "};
  const Lines kept{"a=1", "中文行", "  spaced  "};
  for (const int flags : {0, 1, 2, 3}) {
    ASSERT_TRUE(SaveListFile(file, lines, flags, kKey)) << flags;
    Lines back;
    ASSERT_TRUE(LoadListFile(file, back, flags, kKey)) << flags;
    EXPECT_EQ(back, kept) << flags;
  }
  ASSERT_TRUE(SaveListFile(file, lines, 0, kKey));
  EXPECT_EQ(ReadAll(file), "a=1\r\n\xd6\xd0\xce\xc4\xd0\xd0\r\n  spaced  \r\n");
}

// An empty and a non-empty list are both tried, so a failed load can neither clear nor fill the
// target. LoadListText leaves its text alone in the same way.
TEST_F(ListFileTest, AWrongKeyFailsAndLeavesTheListAlone) {
  ASSERT_TRUE(SaveListFile(file, {"secret"}, kListFileFlags, kKey));
  for (const Lines& before : {Lines{}, Lines{"kept"}}) {
    Lines lines = before;
    EXPECT_FALSE(LoadListFile(file, lines, kListFileFlags, kOtherKey));
    EXPECT_EQ(lines, before);
  }
  std::string text = "kept";
  EXPECT_FALSE(LoadListText(file, text, kOtherKey));
  EXPECT_EQ(text, "kept");
}

TEST_F(ListFileTest, AMissingFileFails) {
  Lines lines{"kept"};
  EXPECT_FALSE(LoadListFile(dir.File("missing.dat"), lines, kListFileFlags, kKey));
  EXPECT_EQ(lines, Lines{"kept"});
}

// Saving an empty list removes the file. Saving empty again when no file exists still succeeds,
// for lists and texts alike.
TEST_F(ListFileTest, AnEmptyListDeletesTheFile) {
  ASSERT_TRUE(SaveListFile(file, {"x"}, kListFileFlags, kKey));
  EXPECT_TRUE(SaveListFile(file, {}, kListFileFlags, kKey));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(SaveListFile(file, {}, kListFileFlags, kKey));
  EXPECT_TRUE(SaveListText(file, "", kKey));
}

// Nothing but empty lines is saved, so the deciphered content starts with four zero bytes, and
// loading it clears the old list.
TEST_F(ListFileTest, AllEmptyLinesGiveCountZeroAndLoadAsEmpty) {
  ASSERT_TRUE(SaveListFile(file, {"", ""}, kListFileFlags, kKey));
  EXPECT_EQ(Deciphered(file).substr(0, 4), std::string(4, '\0'));
  Lines lines{"old"};
  ASSERT_TRUE(LoadListFile(file, lines, kListFileFlags, kKey));
  EXPECT_TRUE(lines.empty());
}

// Content that deciphers but does not decompress counts as success and leaves the list and the
// text unchanged. A wrong key, by contrast, fails.
TEST_F(ListFileTest, UndecompressibleContentKeepsTheListAndSucceeds) {
  std::string enciphered;
  ASSERT_TRUE(TDesEncrypt::EncryptStream("\x10\0\0\0not a zlib stream", enciphered, kKey));
  WriteAll(file, enciphered);
  Lines lines{"kept"};
  EXPECT_TRUE(LoadListFile(file, lines, kListFileFlags, kKey));
  EXPECT_EQ(lines, Lines{"kept"});
  std::string text = "kept";
  EXPECT_TRUE(LoadListText(file, text, kKey));
  EXPECT_EQ(text, "kept");
}

// CR, LF and CRLF each end a line, and empty lines are dropped. The loaded text ends every line
// with CRLF.
TEST_F(ListFileTest, TextsSplitAtEveryLineBreakAndLoadWithCrLf) {
  ASSERT_TRUE(SaveListText(file, "a\rb\nc\r\n\r\nd", kKey));
  std::string text;
  ASSERT_TRUE(LoadListText(file, text, kKey));
  EXPECT_EQ(text, "a\r\nb\r\nc\r\nd\r\n");
}

// Unlike LoadListFile, the checked read also fails on damaged content. Each error names its cause
// and the file path, and the list stays as it was.
TEST_F(ListFileTest, CheckedReadNamesEveryFailure) {
  const std::string damaged = dir.File("damaged.dat");
  std::string enciphered;
  ASSERT_TRUE(TDesEncrypt::EncryptStream("\x10\0\0\0not a zlib stream", enciphered, kKey));
  WriteAll(damaged, enciphered);
  ASSERT_TRUE(SaveListFile(file, {"a", "b"}, kListFileFlags, kKey));
  const struct {
    std::string file;
    std::string_view key;
    std::string word;
  } cases[] = {{dir.File("missing.dat"), kKey, "cannot read"},
               {file, kOtherKey, "wrong key"},
               {damaged, kKey, "damaged"}};
  for (const auto& c : cases) {
    Lines lines{"kept"};
    std::string error;
    EXPECT_FALSE(ReadListFileChecked(c.file, lines, c.key, error));
    EXPECT_NE(error.find(c.word), std::string::npos) << error;
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_EQ(lines, Lines{"kept"});
  }
  Lines lines;
  std::string error;
  ASSERT_TRUE(ReadListFileChecked(file, lines, kKey, error));
  EXPECT_EQ(lines, (Lines{"a", "b"}));
}

}  // namespace
}  // namespace zer
