// zerctl's offline commands, run as a user runs them.
#include <gtest/gtest.h>

#include <filesystem>

#include "ZerctlRunner.h"
#include "core/common/FileUtil.h"

using namespace zer;

namespace {

// Each test gets its own temporary directory, which is removed with everything in it afterwards.
// Zerctl runs the command-line tool with that directory and the given standard input.
class ZerctlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the trailing XXXXXX in place, so the template has to sit in a writable
    // string.
    std::string dir = std::filesystem::temp_directory_path() / "zer_zerctl_XXXXXX";
    dir_ = mkdtemp(dir.data());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  test::ZerctlRun Zerctl(const std::vector<std::string>& args, const std::string& input = "") {
    return test::RunZerctl(dir_, args, input);
  }

  std::string dir_;
};

// A fixed key for list files; a read with any other key must fail.
constexpr const char* kKey = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

}  // namespace

// md5 prints the digest as uppercase hex inside a one-field JSON object, followed by a newline.
TEST_F(ZerctlTest, Md5OfGbkBytes) {
  EXPECT_EQ(Zerctl({"md5", "abc"}).out, "{\"md5\":\"900150983CD24FB0D6963F7D28E17F72\"}\n");
  EXPECT_EQ(Zerctl({"md5", "中文"}).out, "{\"md5\":\"BCCE109775E8E1972E9F5FCDA3E12895\"}\n");
}

// pack reads standard input with a leading UTF-8 BOM and prints the packed form without a trailing
// newline. unpack returns the text minus its last line break, hence the "\r\n" added before
// comparing. Input that is not in packed form exits 1.
TEST_F(ZerctlTest, PackAndUnpackRoundTrip) {
  std::string text;
  for (int i = 0; i < 50; ++i) text += "01,02,03,04,05|06,07\r\n";
  const test::ZerctlRun packed = Zerctl({"pack"}, "\xEF\xBB\xBF" + text);
  ASSERT_EQ(packed.rc, 0) << packed.err;
  EXPECT_FALSE(packed.out.ends_with("\n"));
  const test::ZerctlRun unpacked = Zerctl({"unpack"}, packed.out);
  ASSERT_EQ(unpacked.rc, 0) << unpacked.err;
  EXPECT_EQ(unpacked.out + "\r\n", text);
  EXPECT_EQ(Zerctl({"unpack"}, "!!!not base64 gzip!!!").rc, 1);
}

// write drops blank lines and read prints one name per line. A wrong key exits 1 with a message.
// Writing empty input removes the file, so a later read fails.
TEST_F(ZerctlTest, ListFileWriteReadAndDelete) {
  const std::string file = dir_ + "/ListNames.dat";
  ASSERT_EQ(Zerctl({"listfile", "write", "--key", kKey, file}, "demo\n\n张三\n").rc, 0);
  const test::ZerctlRun read = Zerctl({"listfile", "read", "--key", kKey, file});
  EXPECT_EQ(read.rc, 0);
  EXPECT_EQ(read.out, "demo\n张三\n");

  const test::ZerctlRun wrongKey = Zerctl({"listfile", "read", "--key", "OTHER", file});
  EXPECT_EQ(wrongKey.rc, 1);
  EXPECT_FALSE(wrongKey.err.empty());

  ASSERT_EQ(Zerctl({"listfile", "write", "--key", kKey, file}, "").rc, 0);
  EXPECT_FALSE(FileExists(file));
  EXPECT_EQ(Zerctl({"listfile", "read", "--key", kKey, file}).rc, 1);
}

// Flipping bits in the last byte must make the read fail, so a damaged file cannot pass as valid
// data.
TEST_F(ZerctlTest, ListFileDamageIsAnError) {
  const std::string file = dir_ + "/a.dat";
  ASSERT_EQ(Zerctl({"listfile", "write", "--key", kKey, file}, "line\n").rc, 0);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(file, bytes));
  bytes[bytes.size() - 1] ^= 0x55;
  ASSERT_TRUE(WriteFileAtomic(file, bytes));
  EXPECT_EQ(Zerctl({"listfile", "read", "--key", kKey, file}).rc, 1);
}

// For play 1, six front numbers and three back numbers give C(6,5) × C(3,2) = 6 × 3 = 18 bets.
TEST_F(ZerctlTest, BetCounts) {
  EXPECT_EQ(Zerctl({"bets", "count", "--play", "1", "01,02,03,04,05,06|01,02,03"}).out,
            "{\"play\":1,\"valid\":true,\"bets\":18}\n");
  EXPECT_EQ(
      Zerctl({"bets", "count", "--play", "135", "[D:01,02][T:03,04,05,06]|[D:][T:01,02]"}).out,
      "{\"play\":135,\"valid\":true,\"bets\":4,\"result\":0}\n");
  const std::string file = dir_ + "/bets.txt";
  ASSERT_TRUE(WriteFileAtomic(file,
                              "01,02,03,04,05|01,02$01,02,03,04,05,06|01,02\r\n\r\n"
                              "01,02,03,04,05|03,04\r\n"));
  // Three codes in all: the '$' on the first line joins one of 1 bet and one of 6, and the third
  // line adds 1, so 8 bets. The blank line is no code.
  EXPECT_EQ(Zerctl({"bets", "count", "--play", "1", "--file", file}).out,
            "{\"play\":1,\"codes\":3,\"valid\":true,\"bets\":8}\n");
  // A file is read in place; an empty one holds no code, a missing one is an error.
  const std::string empty = dir_ + "/empty.txt";
  ASSERT_TRUE(WriteFileAtomic(empty, ""));
  EXPECT_EQ(Zerctl({"bets", "count", "--play", "1", "--file", empty}).out,
            "{\"play\":1,\"codes\":0,\"valid\":false,\"bets\":0}\n");
  EXPECT_EQ(Zerctl({"bets", "count", "--play", "1", "--file", dir_ + "/missing.txt"}).rc, 1);
  // A pipe cannot be mapped: it is read.
  EXPECT_EQ(
      Zerctl({"bets", "count", "--play", "1", "--file", "/dev/stdin"}, "01,02,03,04,05|01,02\r\n")
          .out,
      "{\"play\":1,\"codes\":1,\"valid\":true,\"bets\":1}\n");
}

// Usage errors exit 2, apart from the 1 used for failures. The cases are no command, an unknown
// command, a missing argument, a missing --play or --key, and an unknown global option.
TEST_F(ZerctlTest, WrongUsageExitsTwo) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"nosuch"},
                                             {"md5"},
                                             {"bets", "count", "1"},
                                             {"listfile", "read", "x"},
                                             {"--bogus", "md5", "a"}})
    EXPECT_EQ(Zerctl(args).rc, 2);
}
