/*
 * Checks the general helpers in zer: affixes and path joining, splitting into strings, pairs and
 * integers, percent encoding of GBK bytes, XML escaping, float printing that ignores the locale,
 * strict number parsing, a quicksort driven by callbacks, integer lookup, rebuilding text with
 * CRLF lines, and the shapes of random and machine ids. The tests share process-wide state in two
 * places. SetAppFolder sets the folder that ExpandAppPath reads. The locale test changes the
 * process locale and LOCPATH and sets both back before it ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/common/GbkCodec.h"
#include "core/common/velFunctions.h"

using namespace zer;

// The third argument picks the end: true works on the suffix, false on the prefix. The affix is
// added only when it is not already there, and the check is case-sensitive.
TEST(Affix, EnsureAndRemoveAtBothEnds) {
  EXPECT_EQ(EnsureAffix("a", "\\", true), "a\\");
  EXPECT_EQ(EnsureAffix("a\\", "\\", true), "a\\");
  EXPECT_EQ(EnsureAffix("b", "x", false), "xb");
  EXPECT_EQ(EnsureAffix("Xb", "x", false), "xXb");  // case-sensitive
  EXPECT_EQ(RemoveAffix("a.txt", ".txt", true), "a");
  // RemoveAffix is also case-sensitive, so ".TXT" is not taken as ".txt" and the text comes back
  // unchanged.
  EXPECT_EQ(RemoveAffix("a.TXT", ".txt", true), "a.TXT");
  EXPECT_EQ(RemoveAffix("\\b", "\\", false), "b");
}

// Each base form has a trailing backslash, outer blanks or neither, and each relative part has a
// leading backslash or not. All six pairs must come out with exactly one separator between the
// parts.
TEST(JoinPath, OneSeparatorWhateverTheInputs) {
  for (const char* base : {"C:\\a", "C:\\a\\", " C:\\a "})
    for (const char* rel : {"b\\c", "\\b\\c"}) EXPECT_EQ(JoinPath(base, rel, false), "C:\\a\\b\\c");
  EXPECT_EQ(JoinPath("", " b ", false), "b");
  EXPECT_EQ(JoinPath("/opt/x", "y", true), "/opt/x/y");
}

TEST(ExpandAppPath, RelativeJoinedAbsoluteInAnyCaseKept) {
  SetAppFolder("/opt/Host");
  EXPECT_EQ(ExpandAppPath("System\\Data\\LottClient\\Agent.dat"),
            "/opt/Host/System/Data/LottClient/Agent.dat");
  EXPECT_EQ(ExpandAppPath("/OPT/host/UserSet/a.dat"), "/OPT/host/UserSet/a.dat");
  // A leading "/" alone does not make a path absolute. Only paths inside the app folder are kept
  // as written, and that check ignores letter case. "/elsewhere/a" is outside the folder, so it is
  // joined under it.
  EXPECT_EQ(ExpandAppPath("/elsewhere/a"), "/opt/Host/elsewhere/a");
}

// Empty fields between or after separators are kept, and an empty text gives one empty piece. A
// multi-character separator is matched whole, so "||" leaves "b|c" intact. An empty separator
// leaves the text in one piece.
TEST(SplitStr, PiecesAppendedToTheList) {
  struct Case {
    const char* text;
    const char* sep;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a,b", ",", {"a", "b"}}, {"a,,b", ",", {"a", "", "b"}},  {"a,", ",", {"a", ""}},
      {"", ",", {""}},          {"a||b|c", "||", {"a", "b|c"}}, {"a,b", "", {"a,b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitToStrs(c.text, c.sep), c.pieces) << c.text;
  std::vector<std::string> list = {"x"};
  // SplitStr appends to the list instead of clearing it and returns the new size: one existing
  // entry plus "1" and "2" gives 3.
  EXPECT_EQ(SplitStr("1|2", list, "|"), 3);
}

// SplitPair fills both outputs even when it returns false. It returns true only when both sides
// are non-empty. With the fourth argument true, blanks around each side are trimmed.
TEST(SplitPair, BothSidesMustBeNonEmpty) {
  std::string l, r;
  EXPECT_TRUE(SplitPair(" a = b ", "=", l, true, r));
  EXPECT_EQ(l, "a");
  EXPECT_EQ(r, "b");
  EXPECT_FALSE(SplitPair("key=", "=", l, false, r));
  EXPECT_EQ(l, "key");
  EXPECT_EQ(r, "");
  EXPECT_FALSE(SplitPair("plain", "=", l, false, r));
  EXPECT_EQ(l, "plain");
}

// Fields that are not numbers, and empty fields, are dropped. "01" reads as 1, and "1.5" stays in
// the list as 0, so the result is 1, 12, 0, -3.
TEST(SplitToInts, KeepsNumbersOnlyDecimalsReadAsZero) {
  EXPECT_EQ(SplitToInts("01,x,12,,1.5,-3", ","), (std::vector<int>{1, 12, 0, -3}));
  EXPECT_TRUE(SplitToInts("", ",").empty());
}

TEST(UrlEncode, GbkBytesAndEveryPunctuation) {
  EXPECT_EQ(UrlEncode("a b-_.~Z9"), "a%20b%2D%5F%2E%7EZ9");
  EXPECT_EQ(UrlEncode("中"), "%D6%D0");
}

// When the second field is true, "+" becomes a space. Hex digits may be either case. A "%" without
// two hex digits after it is copied as it stands and decoding carries on after it, so "%41%" gives
// "A%".
TEST(PercentDecode, EscapesBecomeBytesAndMalformedOnesStay) {
  const struct {
    const char* text;
    bool plus;
    const char* bytes;
  } cases[] = {
      {"%D6%D0a%20b", false,
       "\xD6\xD0"
       "a b"},
      {"%d6%d0", false, "\xD6\xD0"},
      {"a+b", false, "a+b"},
      {"a+b%2B", true, "a b+"},
      {"%", false, "%"},
      {"%4", false, "%4"},
      {"x%4", false, "x%4"},
      {"%G1%1", false, "%G1%1"},
      {"%41%", false, "A%"},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentDecode(c.text, c.plus), c.bytes) << c.text;
  EXPECT_EQ(GbkToUtf8(PercentDecode(UrlEncode("大乐透 a-b"))), "大乐透 a-b");
}

TEST(XmlEscape, EntitiesAndQuotesOnlyWhenAsked) {
  EXPECT_EQ(XmlEscape("a&b<c>\"d\""), "a&amp;b&lt;c&gt;\"d\"");
  EXPECT_EQ(XmlEscape("\"x\" & 大", true), "&quot;x&quot; &amp; 大");
}

// Whole values print without a decimal point, up to at least 1000000. The sum 0.1 + 0.2 prints as
// "0.3".
TEST(FloatToStr, ShortestGeneralForm) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {{2, "2"},
               {1.5, "1.5"},
               {0.1 + 0.2, "0.3"},
               {1000000, "1000000"},
               {12.34, "12.34"},
               {-0.5, "-0.5"},
               {0, "0"},
               // Products that carry binary noise at the 16th digit print as the decimals meant.
               {6 * 1.45, "8.7"},
               {3 * 2.675, "8.025"}};
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.v), c.text);
}

// A Qt host switches the process to the user's locale, where "," may be the
// decimal separator; amounts still go out with ".".
TEST(FloatToStr, IgnoresTheProcessLocale) {
  // Builds a locale that uses a decimal comma into a temporary folder and points LOCPATH at it.
  // Failure of the command is ignored; the setlocale check below skips the test when no such
  // locale could be set.
  const std::string dir = ::testing::TempDir() + "zer_locale";
  std::system(("mkdir -p " + dir + " && localedef -i de_DE -f UTF-8 " + dir +
               "/de_DE.UTF-8 >/dev/null 2>&1")
                  .c_str());
  setenv("LOCPATH", dir.c_str(), 1);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
    unsetenv("LOCPATH");
    GTEST_SKIP() << "no locale with a decimal comma here";
  }
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 12.5);
  EXPECT_STREQ(probe, "12,5") << "the locale is in effect";
  EXPECT_EQ(FloatToStr(12.5), "12.5");
  EXPECT_EQ(FloatToStr(1e20), "1E+20");
  EXPECT_EQ(FormatMoney(1234.5), "1234.50");
  // Putting back the C locale and LOCPATH keeps later tests in this process from running with a
  // decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  unsetenv("LOCPATH");
}

// Leading blanks are accepted. Inner blanks, decimals, hex prefixes, trailing letters, an empty
// text and values too large for an int are all refused.
TEST(Numbers, WholeTextMustBeTheNumber) {
  int i = 7;
  EXPECT_TRUE(TryStrToInt(" 42", i));
  EXPECT_EQ(i, 42);
  for (const char* bad : {"", "4 2", "1.5", "0x10", "99999999999", "12a"})
    EXPECT_FALSE(TryStrToInt(bad, i)) << bad;
  double d;
  EXPECT_TRUE(TryStrToFloat(" 12.5 ", d));
  EXPECT_DOUBLE_EQ(d, 12.5);
  for (const char* bad : {"", "abc", "1,5", "inf", "nan", "."}) EXPECT_FALSE(TryStrToFloat(bad, d));
}

// QuickSortItems sees only indices. It calls a three-way comparison (-1, 0 or 1) and a swap, and
// sorts the inclusive range from first to last index. The three 5s must all survive the swaps.
TEST(QuickSortItems, SortsAndKeepsEveryItem) {
  std::vector<int> items = {5, 3, 9, 1, 5, 7, 2, 8, 0, 6, 4, 5};
  std::vector<int> sorted = items;
  std::sort(sorted.begin(), sorted.end());
  QuickSortItems(
      [&](int i, int p) { return items[i] < items[p]   ? -1
                                 : items[i] > items[p] ? 1
                                                       : 0; },
      [&](int i, int j) { std::swap(items[i], items[j]); }, 0, static_cast<int>(items.size()) - 1);
  EXPECT_EQ(items, sorted);
}

// The third argument is the start index. With a fourth argument of 2 as well, index 3 is left out
// of the search and the result is -1.
TEST(IndexOfInt, RangeAndDefaults) {
  const std::vector<int> v = {4, 5, 6, 5};
  EXPECT_EQ(IndexOfInt(v, 5), 1);
  EXPECT_EQ(IndexOfInt(v, 5, 2), 3);
  EXPECT_EQ(IndexOfInt(v, 5, 2, 2), -1);
  EXPECT_TRUE(IntInArray(6, v));
  EXPECT_FALSE(IntInArray(1, {}));
}

TEST(TextLines, CrLfAfterEveryLineOfTheTrimmedText) {
  EXPECT_EQ(TextToCrLfLines("  a\nb\r\nc\r  \n"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(TextToCrLfLines(" \r\n "), "");
  EXPECT_EQ(StreamToText("x\n\ny", false), "x\r\n\r\ny\r\n");
  EXPECT_EQ(StreamToText("x\n", true), "x");
}

// CRLF, a lone CR and a lone LF each end one line, so "a\r\r\nb" and "a\n\rb" both have an empty
// line between a and b. With false, lines keep their blanks and each one ends with CRLF. With
// true, the whole text is trimmed and no CRLF follows the last line.
TEST(TextLines, StreamLinesEndAtCrLfOrLoneCrOrLf) {
  const struct {
    std::string_view bytes, lines, trimmed;
  } cases[] = {
      {"", "", ""},
      {"x\n\ny", "x\r\n\r\ny\r\n", "x\r\n\r\ny"},
      {"a\rb\r\nc\nd", "a\r\nb\r\nc\r\nd\r\n", "a\r\nb\r\nc\r\nd"},
      {"a\r\r\nb", "a\r\n\r\nb\r\n", "a\r\n\r\nb"},
      {"a\n\rb\n", "a\r\n\r\nb\r\n", "a\r\n\r\nb"},
      {"a\r", "a\r\n", "a"},
      {"\r", "\r\n", ""},
      {"  x \r\n\t", "  x \r\n\t\r\n", "x"},
      {"a\r\nb\r\n", "a\r\nb\r\n", "a\r\nb"},
      {"a\r\nb", "a\r\nb\r\n", "a\r\nb"},
      {" \r\n a\r\n\r\nb \r\n", " \r\n a\r\n\r\nb \r\n", "a\r\n\r\nb"},
      {"a\r\nb\nc\r\n", "a\r\nb\r\nc\r\n", "a\r\nb\r\nc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StreamToText(std::string(c.bytes), false), c.lines) << c.bytes;
    EXPECT_EQ(StreamToText(std::string(c.bytes), true), c.trimmed) << c.bytes;
  }
}

TEST(RandomIdStr, CountsOfNumbersInRange) {
  EXPECT_EQ(RandomIdStr(0), "");
  const auto parts = SplitToStrs(RandomIdStr(4), "_");
  ASSERT_EQ(parts.size(), 4u);
  for (const auto& p : parts) {
    int v;
    ASSERT_TRUE(TryStrToInt(p, v));
    EXPECT_LE(v, 99999);
  }
}

TEST(MachineIds, Shapes) {
  EXPECT_EQ(GetMacAddress().size(), 17u);
  const std::string cpu = GetCpuIdStr();
  EXPECT_EQ(cpu.size(), 35u);
  EXPECT_EQ(SplitToStrs(cpu, "-").size(), 4u);
}
