/*
 * Checks conversion between UTF-8, GBK and UTF-16 in both directions. It covers round trips, and
 * the single "?" that stands in for a character GBK lacks or a byte sequence that cannot be read.
 * It also covers GBK pairs whose trail byte lies in the ASCII range, the choice SystemBytesToUtf8
 * makes between UTF-8 and GBK, and a long text.
 */
#include <gtest/gtest.h>

#include "core/common/GbkCodec.h"

using namespace zer;

TEST(GbkCodec, RoundTripOfChineseAndAscii) {
  const std::string text = "大乐透 合买 abc 123，。";
  const std::string gbk = Utf8ToGbk(text);
  EXPECT_EQ(gbk.substr(0, 2), "\xB4\xF3");  // 大
  EXPECT_EQ(GbkToUtf8(gbk), text);
}

TEST(GbkCodec, MissingCharactersAndBrokenBytesBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80"
                      "b"),
            "a?b");  // emoji
  EXPECT_EQ(Utf8ToGbk("a\xE4\xB8"
                      "b"),
            "a?b");                   // truncated sequence
  EXPECT_EQ(Utf8ToGbk("한a"), "?a");  // Hangul is not in GBK
}

// A lead byte always takes the next byte as its trail, even an ASCII one, so decoding goes on
// after the pair. A lead byte with nothing after it, and a byte that cannot start a character,
// each give one "?".
TEST(GbkCodec, DecodingCases) {
  struct Case {
    const char* what;
    std::string_view gbk;
    std::string_view utf8;
  };
  const Case cases[] = {
      {"not a GBK byte",
       "a\xFF"
       "b",
       "a?b"},
      {"lead byte at the end", "x\xB4", "x?"},
      {"trail byte in the ASCII range", "\x81\x40", "丂"},
      {"trail bytes in the ASCII range among others",
       "a\x81\x40\xB4\xF3\x81\x7E"
       "b",
       "a丂大亊b"},
      // One "?" for the whole pair, not "?" and the trail byte as a letter.
      {"unassigned pair with a trail byte in the ASCII range", "\xA1\x41Z\xA2\x7EZ", "?Z?Z"},
      {"unassigned pair with a high trail byte", "\xD7\xFAZ", "?Z"},
      // The euro sign is one byte: the next pair keeps its own lead byte.
      {"euro sign before a pair with an ASCII-range trail", "\x80\xF0\x75", "€饀"},
      {"0xFF before a pair with an ASCII-range trail", "\xFF\x81\x40", "?丂"},
  };
  for (const Case& c : cases) EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.what;
}

TEST(GbkCodec, TrailBytesInTheAsciiRange) {
  EXPECT_EQ(Utf8ToGbk("丂亊"), "\x81\x40\x81\x7E");
  EXPECT_EQ(Utf8ToGbk("€饀"), "\x80\xF0\x75");
}

// Bytes that are valid UTF-8 are taken as UTF-8, even if they could also be read as GBK.
TEST(GbkCodec, SystemBytesPreferUtf8) {
  EXPECT_EQ(SystemBytesToUtf8("\xE5\xA4\xA7"), "大");  // valid UTF-8 stays
  EXPECT_EQ(SystemBytesToUtf8("\xB4\xF3"), "大");      // otherwise GBK
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));           // surrogate
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));               // overlong
}

TEST(GbkCodec, Utf16BothWays) {
  const std::u16string u = u"大乐透\U0001F600";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(u)), u);
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

// 20000 lines of 25 bytes each make 500000 bytes, and all of them must come back unchanged.
TEST(GbkCodec, LongMixedTextKeepsItsSize) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "01,02,03,04,05|06,07 大\n";
  EXPECT_EQ(GbkToUtf8(Utf8ToGbk(text)), text);
}
