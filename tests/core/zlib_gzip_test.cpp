/*
 * Checks the compression layer. TZip streams are a four-byte little-endian length followed by a
 * zlib stream. TGZip covers Base64 with optional CRLF lines, single gzip members read under an
 * expansion limit, and PackText and UnpackPayload, which turn text into Base64 of a gzip member
 * and back again. Results are checked against zlib called directly, the gzip command and fixture
 * files. A failing call must leave its output string as it was and, for the gzip calls, fill
 * error.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

#include "TempDir.h"
#include "TestPaths.h"
#include "core/common/velGzip.h"
#include "core/common/velZlib.h"

namespace zer {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

// Vector reads a fixture by name from the vectors folder under the fixtures directory.
std::string Vector(const std::string& name) {
  return ReadAll(std::string(test::kFixturesDir) + "/vectors/" + name);
}

// Le32 writes the value lowest byte first, the form of TZip's length prefix: 5000 (0x1388) becomes
// 88 13 00 00.
std::string Le32(uint32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// The byte at i is (i*i + i/7) taken modulo 256, so large inputs are the same on every run without
// being a simple repeat.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * i + i / 7) & 0xFF);
  return bytes;
}

// A plain zlib stream of the bytes (no count in front).
std::string ZlibOf(const std::string& bytes) {
  // CompressStream works in place and puts the count in front, so dropping the first four bytes
  // leaves the bare zlib stream.
  std::string stream = bytes;
  EXPECT_TRUE(TZip::CompressStream(stream, 6));
  return stream.substr(4);
}

// Cases are empty, short and 300000 bytes. The prefix must equal the input length, the rest must
// inflate with zlib's own uncompress, and DecompressStream must replace whatever its output held.
TEST(Zip, CompressedStreamIsCountThenZlibAndRoundTrips) {
  for (const std::string& text : {std::string(), std::string("a\r\n"), Pattern(300000)}) {
    std::string stream = text;
    ASSERT_TRUE(TZip::CompressStream(stream, Z_BEST_COMPRESSION));
    EXPECT_EQ(stream.substr(0, 4), Le32(static_cast<uint32_t>(text.size())));
    // Sixteen spare bytes give uncompress room; size comes back as the number of bytes it wrote.
    std::string inflated(text.size() + 16, '\0');
    uLongf size = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                         reinterpret_cast<const Bytef*>(stream.data() + 4), stream.size() - 4),
              Z_OK);
    EXPECT_EQ(inflated.substr(0, size), text);
    std::string back = "stale";
    ASSERT_TRUE(TZip::DecompressStream(stream, back));
    EXPECT_EQ(back, text);
  }
}

// The count alone sets the output length. A count of 4 over a ten-byte stream yields its first
// four bytes, and a count of 0 yields an empty string; both succeed.
TEST(Zip, DecompressReadsExactlyTheCountedBytes) {
  const std::string zlib = ZlibOf("0123456789");
  std::string out;
  ASSERT_TRUE(TZip::DecompressStream(Le32(4) + zlib, out));
  EXPECT_EQ(out, "0123");
  ASSERT_TRUE(TZip::DecompressStream(Le32(0) + zlib, out));
  EXPECT_EQ(out, "");
}

// Each case must fail and leave out untouched. The cases are an empty source, a count shorter than
// four bytes, a count above kMaxExpandedBytes, a count beyond what the stream holds, a cut stream,
// a flipped byte in the middle or in the trailing Adler-32 checksum, and bytes that are not zlib
// at all.
TEST(Zip, DecompressRefusesDamage) {
  const std::string zlib = ZlibOf(Pattern(5000));
  std::string garbled = zlib;
  garbled[garbled.size() / 2] ^= 0x5A;
  std::string badChecksum = zlib;
  badChecksum.back() ^= 0x55;
  const struct {
    const char* what;
    std::string source;
  } cases[] = {
      {"empty", ""},
      {"short count", "\x05\0"},
      {"count past the bound", Le32(TZip::kMaxExpandedBytes + 1) + zlib},
      {"count past the data", Le32(5001) + zlib},
      {"truncated", Le32(5000) + zlib.substr(0, zlib.size() / 2)},
      {"garbled", Le32(5000) + garbled},
      {"checksum", Le32(5000) + badChecksum},
      {"not zlib", Le32(10) + "plain text here"},
  };
  for (const auto& c : cases) {
    std::string out = "untouched";
    EXPECT_FALSE(TZip::DecompressStream(c.source, out)) << c.what;
    EXPECT_EQ(out, "untouched") << c.what;
  }
}

// CompressFile may take the same path as source and target, replacing the file with a counted
// stream. A missing source makes it fail.
TEST(Zip, CompressFileReplacesItsSource) {
  TempDir dir;
  const std::string file = dir.File("list.txt");
  WriteAll(file, "a\r\nb\r\n");
  ASSERT_TRUE(TZip::CompressFile(file, file));
  std::string back;
  ASSERT_TRUE(TZip::DecompressStream(ReadAll(file), back));
  EXPECT_EQ(back, "a\r\nb\r\n");
  EXPECT_FALSE(TZip::CompressFile(dir.File("missing"), dir.File("out")));
}

// Padding follows the input length modulo 3: one leftover byte gives two '=' ("f" → "Zg==") and
// two give one. Decoding each result must return the input.
TEST(Base64, EncodesTheRfc4648Vectors) {
  const struct {
    std::string bytes, text;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TGZip::Base64Encode(c.bytes, true), c.text);
    EXPECT_EQ(TGZip::Base64Decode(c.text), c.bytes);
  }
}

// With breaks on, a CRLF follows every 76 characters, which is 57 input bytes. With breaks off, no
// CR appears at all.
TEST(Base64, BreaksLinesAfterEvery76Characters) {
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes += static_cast<char>(i);
  const std::string expected = Vector("base64_lines.txt");
  EXPECT_EQ(TGZip::Base64Encode(bytes, true), expected);
  EXPECT_EQ(TGZip::Base64Decode(expected), bytes);
  EXPECT_EQ(TGZip::Base64Encode(bytes, false).find('\r'), std::string::npos);

  // 57 bytes fill exactly one line: no break; one more byte starts a second line.
  EXPECT_EQ(TGZip::Base64Encode(bytes.substr(0, 57), true).size(), 76u);
  const std::string two = TGZip::Base64Encode(bytes.substr(0, 58), true);
  // 58 bytes give one full line of 76, a CRLF, then one padded group of 4, which makes 82.
  EXPECT_EQ(two.size(), 76u + 2u + 4u);
  EXPECT_EQ(two.substr(76, 2), "\r\n");
}

// The decoder skips every character outside the Base64 alphabet, such as blanks, line breaks and
// stray symbols. It also reads an unpadded tail: 2 characters give 1 byte, 3 give 2, and 1 gives
// nothing.
TEST(Base64, DecodeSkipsOutsideCharactersAndReadsShortTrailingGroups) {
  const struct {
    std::string text, bytes;
  } cases[] = {
      {"Zm9v\r\nYmFy", "foobar"}, {" Zm 9v\tYm\nFy ", "foobar"},
      {"Zm9vYg", "foob"},    // trailing group of 2
      {"Zm9vYmE", "fooba"},  // trailing group of 3
      {"Zm9vY", "foo"},      // a single trailing character carries nothing
      {"Zm9v*!Yg==", "foob"},     {"\r\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TGZip::Base64Decode(c.text), c.bytes) << c.text;
}

// The member must start with the gzip magic bytes and the deflate method byte, and be at least 18
// bytes: a 10-byte header plus an 8-byte trailer. A limit exactly equal to the output size is
// enough for GunzipBytes.
TEST(Gzip, RoundTripsOneMember) {
  const std::string bytes = Pattern(100000);
  const std::string gzip = TGZip::GzipBytes(bytes, Z_BEST_COMPRESSION);
  ASSERT_GE(gzip.size(), 18u);
  EXPECT_EQ(gzip.substr(0, 3), "\x1f\x8b\x08");
  std::string back, error;
  ASSERT_TRUE(TGZip::GunzipBytes(gzip, back, bytes.size(), error)) << error;
  EXPECT_EQ(back, bytes);
}

// Texts like the ones we pack: bet lines (distinct numbers in order, as a filter
// writes them) and project rows.
std::string BetLines(int count) {
  // The fixed seed makes the lines the same on every run. Each line takes 5 distinct values from
  // 1..35 and 2 from 1..12, sorted and printed as two-digit fields.
  std::mt19937 random(7);
  auto pick = [&random](int howMany, int high) {
    std::vector<int> numbers(high);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), random);
    numbers.resize(howMany);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  };
  std::string text;
  char line[32];
  for (int i = 0; i < count; ++i) {
    const std::vector<int> front = pick(5, 35), back = pick(2, 12);
    std::snprintf(line, sizeof line, "%02d,%02d,%02d,%02d,%02d|%02d,%02d\r\n", front[0], front[1],
                  front[2], front[3], front[4], back[0], back[1]);
    text += line;
  }
  return text;
}

// Rows get ids rising in steps of 7, names built from fixed non-ASCII bytes plus i % 97, and
// amounts that repeat every 500 rows, so the text has both repetition and variety.
std::string ProjectRows(int count) {
  std::string text = "<rows>\r\n";
  for (int i = 0; i < count; ++i)
    text += "<row id=\"" + std::to_string(100000 + i * 7) + "\" fname=\"\xd5\xc5\xc8\xfd" +
            std::to_string(i % 97) + "\" am=\"" + std::to_string(i % 500 * 2) +
            "\" code=\"01,02,03,04,05|06,07\" ishm=\"1\"/>\r\n";
  return text + "</rows>";
}

// A gzip member written by zlib itself.
std::string ZlibGzip(const std::string& bytes, int level) {
  // MAX_WBITS + 16 makes zlib write a gzip wrapper. A buffer sized by deflateBound lets a single
  // Z_FINISH call complete the member.
  z_stream zs{};
  EXPECT_EQ(deflateInit2(&zs, level, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&zs, bytes.size()), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

std::string ZlibGunzip(const std::string& gzip) {
  z_stream zs{};
  // MAX_WBITS + 16 makes inflate expect a gzip wrapper. The loop drains 64 KiB at a time until
  // inflate stops returning Z_OK, and the result must then be Z_STREAM_END.
  EXPECT_EQ(inflateInit2(&zs, MAX_WBITS + 16), Z_OK);
  std::string out;
  char buffer[1 << 16];
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
  zs.avail_in = static_cast<uInt>(gzip.size());
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buffer);
    zs.avail_out = sizeof buffer;
    rc = inflate(&zs, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - zs.avail_out);
  }
  EXPECT_EQ(rc, Z_STREAM_END);
  inflateEnd(&zs);
  return out;
}

// Runs a shell command on a file and returns what it prints.
std::string Output(const std::string& command) {
  // Output returns everything the command prints through popen, or an empty string if popen fails.
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[1 << 16];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// Every member must inflate through zlib and through the gzip command, and be no larger than
// zlib's own member at level 6 for the same bytes.
TEST(Gzip, MembersAreReadByZlibAndGzipAndNoLargerThanZlibLevel6) {
  TempDir dir;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {{"empty", ""},
               {"one line", "01,02,03,04,05|06,07\r\n"},
               {"bet lines", BetLines(50000)},
               {"project rows", ProjectRows(5000)},
               {"scrambled bytes", Pattern(100000)}};
  for (const auto& c : cases) {
    const std::string gzip = TGZip::GzipBytes(c.bytes);
    EXPECT_EQ(ZlibGunzip(gzip), c.bytes) << c.what;
    const std::string file = dir.File("member.gz");
    WriteAll(file, gzip);
    EXPECT_EQ(Output("gzip -dc '" + file + "'"), c.bytes) << c.what;
    EXPECT_LE(gzip.size(), ZlibGzip(c.bytes, 6).size()) << c.what;
  }
}

// GunzipBytes must read members written by zlib at levels 1 and 9, and by the gzip command, whose
// header carries the file name. Bytes after the first member are ignored.
TEST(Gzip, ReadsMembersOfOtherWriters) {
  TempDir dir;
  const std::string bytes = BetLines(20000);
  const std::string file = dir.File("bets.txt");
  WriteAll(file, bytes);
  const std::string cli = Output("gzip -9 -c '" + file + "'");
  const struct {
    const char* what;
    std::string gzip;
  } cases[] = {
      {"zlib level 1", ZlibGzip(bytes, 1)},
      {"zlib level 9", ZlibGzip(bytes, 9)},
      {"gzip -9 with a file name", cli},
      // Only the first member counts.
      {"two members", ZlibGzip(bytes, 6) + ZlibGzip("second", 6)},
  };
  for (const auto& c : cases) {
    std::string out, error;
    ASSERT_TRUE(TGZip::GunzipBytes(c.gzip, out, TGZip::kMaxExpandedBytes, error)) << c.what;
    EXPECT_EQ(out, bytes) << c.what;
  }
}

// The limit is checked against the bytes actually produced, not the size in the trailer. 100000
// zeros against a limit of 50000 fail even when the trailer claims 10, and the error must name the
// limit.
TEST(Gzip, RefusesAMemberPastTheLimit) {
  const std::string gzip = TGZip::GzipBytes(std::string(100000, '0'));
  // A trailer that understates the size must not let the member past the limit either.
  std::string lying = gzip;
  // The trailer's last four bytes hold the input size, little-endian.
  lying.replace(lying.size() - 4, 4, Le32(10));
  for (const std::string& member : {gzip, lying}) {
    std::string out = "untouched", error;
    EXPECT_FALSE(TGZip::GunzipBytes(member, out, 50000, error));
    EXPECT_NE(error.find("50000"), std::string::npos) << error;
    EXPECT_EQ(out, "untouched");
  }
}

// The trailer is a CRC-32 followed by the four-byte size, so size-6 falls inside the CRC. Bytes
// 20..59 overwrite compressed data. The cases also cover an empty member, one that is only a
// header, halved or one byte short, and a zlib stream with no gzip wrapper.
TEST(Gzip, RefusesDamagedMembers) {
  const std::string gzip = TGZip::GzipBytes(Pattern(20000));
  std::string badCrc = gzip;
  badCrc[badCrc.size() - 6] ^= 1;
  std::string garbled = gzip;
  for (size_t i = 20; i < 60; ++i) garbled[i] = static_cast<char>(i);
  for (const std::string& member :
       {std::string(), gzip.substr(0, 10), gzip.substr(0, gzip.size() / 2),
        gzip.substr(0, gzip.size() - 1), badCrc, garbled, ZlibOf("not a gzip member")}) {
    std::string out = "untouched", error;
    EXPECT_FALSE(TGZip::GunzipBytes(member, out, TGZip::kMaxExpandedBytes, error)) << member.size();
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(out, "untouched");
  }
}

// PackText adds a CRLF to the text (98 bytes become 100), gzips it and Base64-encodes the result
// with breaks. Repetitive text fits one 76-character line, while varied text runs past it and
// breaks at 76. UnpackPayload drops the added line break again.
TEST(PackText, Base64OfA100ByteTextBreaksOnlyPastCharacter76) {
  // 100 repeated bytes compress far below one line; 100 scrambled ones do not.
  std::string scrambled;
  // Printable characters from '!' upward, varied by (i*37 + i*i) mod 90, so the member is too long
  // to fit one line.
  for (int i = 0; i < 98; ++i) scrambled += static_cast<char>('!' + (i * 37 + i * i) % 90);
  const struct {
    std::string text;
    bool oneLine;
  } cases[] = {{std::string(98, 'a'), true}, {scrambled, false}};
  for (const auto& c : cases) {
    const std::string packed = TGZip::PackText(c.text);
    const std::string gzip = TGZip::Base64Decode(packed);
    std::string raw, error;
    ASSERT_TRUE(TGZip::GunzipBytes(gzip, raw, 1000, error)) << error;
    EXPECT_EQ(raw, c.text + "\r\n");
    ASSERT_EQ(raw.size(), 100u);
    if (c.oneLine) {
      EXPECT_LE(packed.size(), 76u);
      EXPECT_EQ(packed.find('\r'), std::string::npos);
    } else {
      ASSERT_GT(packed.size(), 78u);
      EXPECT_EQ(packed.find("\r\n"), 76u);
    }
    std::string text;
    ASSERT_TRUE(TGZip::UnpackPayload(packed, text, error)) << error;
    EXPECT_EQ(text, c.text);
  }
}

// Packing drops lines that are empty or hold only blanks, ends every line with CRLF and writes GBK
// bytes. Unpacking turns them back into UTF-8 and drops the final line break.
TEST(PackText, PacksTrimmedLinesAsGbkAndUnpacksToUtf8) {
  const std::string text = "  \n<rows>\n<r name=\"张三\"/>\r\n</rows>\n\n";
  const std::string packed = TGZip::PackText(text);
  std::string raw, error;
  ASSERT_TRUE(TGZip::GunzipBytes(TGZip::Base64Decode(packed), raw, 1000, error));
  EXPECT_EQ(raw, "<rows>\r\n<r name=\"\xd5\xc5\xc8\xfd\"/>\r\n</rows>\r\n");
  std::string back;
  ASSERT_TRUE(TGZip::UnpackPayload(packed, back, error)) << error;
  EXPECT_EQ(back, "<rows>\r\n<r name=\"张三\"/>\r\n</rows>");
}

TEST(UnpackPayload, ReadsAPayloadOfTheIndependentImplementation) {
  // Python's gzip with a stored file name, GBK text with mixed line breaks and blanks.
  std::string text, error;
  // The .expected fixture holds the text the payload must unpack to, byte for byte.
  ASSERT_TRUE(TGZip::UnpackPayload(Vector("payload_sample.b64"), text, error)) << error;
  EXPECT_EQ(text, Vector("payload_sample.expected"));
}

// Each bad payload must fail with a message and leave text untouched. The cases are empty, a lone
// line break, only characters outside the alphabet, valid Base64 of bytes that are not gzip, a cut
// payload and one with its end missing.
TEST(UnpackPayload, RefusesBadPayloadsWithAnError) {
  const std::string good = Vector("payload_sample.b64");
  const std::string cases[] = {
      "", "\r\n", "!!!!", "SGVsbG8gd29ybGQ=", good.substr(0, 60), good.substr(0, good.size() - 8)};
  for (const std::string& packed : cases) {
    std::string text = "untouched", error;
    EXPECT_FALSE(TGZip::UnpackPayload(packed, text, error)) << packed;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(text, "untouched");
  }
}

TEST(UnpackPayload, RefusesAZipBombWithoutExpandingIt) {
  // 300 MB of zeros deflated in chunks (run-length matching is the fast way): ~300 KB.
  z_stream zs{};
  // windowBits 31 is 15 + 16, the gzip wrapper.
  ASSERT_EQ(deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 8, Z_RLE), Z_OK);
  const std::string zeros(1 << 20, '\0');
  std::string gzip;
  char out[1 << 16];
  for (int chunk = 0; chunk < 300; ++chunk) {
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    zs.avail_in = static_cast<uInt>(zeros.size());
    const int flush = chunk + 1 == 300 ? Z_FINISH : Z_NO_FLUSH;
    // Deflate is called again while it fills the 64 KiB buffer completely, because a full buffer
    // can mean output is still pending.
    do {
      zs.next_out = reinterpret_cast<Bytef*>(out);
      zs.avail_out = sizeof out;
      deflate(&zs, flush);
      gzip.append(out, sizeof out - zs.avail_out);
    } while (zs.avail_out == 0);
  }
  deflateEnd(&zs);
  ASSERT_LT(gzip.size(), 1u << 20);

  std::string text = "untouched", error;
  // UnpackPayload must refuse the member with an error naming kMaxExpandedBytes and leave text as
  // it was.
  EXPECT_FALSE(TGZip::UnpackPayload(TGZip::Base64Encode(gzip, true), text, error));
  EXPECT_NE(error.find(std::to_string(TGZip::kMaxExpandedBytes)), std::string::npos) << error;
  EXPECT_EQ(text, "untouched");
}

}  // namespace
}  // namespace zer
