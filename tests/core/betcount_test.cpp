/*
 * Checks the bet counters for lottery codes. CountCodeBets gives validity, bet count and rule code
 * for one code under a play. CountTextBets splits a text at $, CR and LF and sums the pieces.
 * CountFileBets first turns a file's bytes into text. The fast scanner inside CountCodeBets is
 * held against CountCodeBetsReference on hand-made near misses and on every compound size, and the
 * file counter is held against decoding with CodeText and then counting the text.
 */
#include "core/lotto/BetCount.h"
#include "core/lotto/CodeFile.h"

#include <gtest/gtest.h>

#include <string>

namespace zer {
namespace {

// The plays the scanner comparison runs over; each of them prices codes of its own in the ByPlay
// cases.
constexpr int kPlays[] = {1, 98, 100, 135, 143};

TEST(CountCodeBets, ByPlay) {
  // Expected triples read as validity, bet count, rule code. Worked: play 98 on six front and
  // three back numbers gives C(6,5) x C(3,2) = 6 x 3 = 18; play 100 on three numbers gives C(3,2)
  // = 3; play 135 with two front bankers and four drags needs three more front numbers, C(4,3) x
  // C(2,2) = 4.
  struct Case {
    int play;
    std::string code;
    TCodeBets expected;
  } cases[] = {
      {1, "01,02,03,04,05|06,07", {true, 1, 0}},
      {98, "01,02,03,04,05,06|01,02,03", {true, 18, 0}},
      {1, "01,02,03,04,05|", {false, 0, 0}},
      {1, "01,02,03,04,36|01,02", {false, 0, 0}},
      {100, "02,07,11", {true, 3, 0}},
      {100, "02", {false, 0, 0}},
      {135, "[D:01,02][T:03,04,05,06]|[D:][T:01,02]", {true, 4, 0}},
      {143, "[D:][T:01,02,03,04,05,06]|[D:][T:01,02]", {true, 6, 0}},
      // An invalid banker/drag code keeps its rule code and its bets.
      {135, "[D:01,02,03,04,05][T:06,07]|[D:][T:01,02]", {false, 1, -1}},
      {143, "[D:][T:]|[D:01,02][T:03,04]", {false, 0, -2}},
      // Plays without a code text of their own.
      {3, "01,02,03,04,05|06,07", {false, 0, 0}},
      {0, "", {false, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.play << " " << c.code);
    EXPECT_EQ(CountCodeBets(c.play, c.code), c.expected);
  }
}

// Codes that sit on the border between the scanner and the general checks: every
// play must give the same answer both ways.
TEST(CountCodeBets, ScannerAgreesWithTheGeneralChecks) {
  // Near misses of both code shapes: wrong or doubled separators, out-of-range or repeated
  // numbers, non-ASCII bytes, padding, signs, decimals, long digit runs, and banker/drag forms
  // with missing, misplaced or lower-case tags.
  const std::string codes[] = {
      "",
      "|",
      "||",
      ",",
      ",|,",
      "01,02,03,04,05|06,07",
      // Twenty characters: the single-bet shape and its near misses.
      "35,34,33,32,31|12,11",
      "36,34,33,32,31|12,11",
      "00,02,03,04,05|06,07",
      "05,02,03,04,05|06,07",
      "01,02,03,04,05|12,13",
      "01,02,03,04,05|00,01",
      "01,02,03,04,05|07,07",
      "99,02,03,04,05|06,99",
      "01,02,03,04,05|06,0:",
      "01,02,03,04,05|06,0/",
      "0:,02,03,04,05|06,07",
      "01,02,03,04,05|06,0\xb0",
      "01,02,03,04,05\xac"
      "06,07",
      "01,02,03,04,05,06|07",
      "01,02,03,04|05|06,07",
      "01,02,03,04,05|06,077",
      "1,2,3,4,5|6,7",
      "001,002,003,004,005|006,007",
      "000000001,2,3,4,5|6,7",
      "0000000001,2,3,4,5|6,7",
      "9999999999,2,3,4,5|6,7",
      "99999999999999999999,2,3,4,5|6,7",
      "01,02,03,04,05|06,07|",
      "|01,02,03,04,05|06,07",
      "01,02,03,04,05,|06,07",
      ",01,02,03,04,05|06,07",
      "01,02,,04,05|06,07",
      "01,02,03,04,05|06,,07",
      "01,02,03,04,05|06, 07",
      "01,02,03,04,05|06,07 ",
      " 01,02,03,04,05|06,07",
      "01,02,03,04,+5|06,07",
      "01,02,03,04,-5|06,07",
      "01,02,03,04,5.0|06,07",
      "01,02,03,04,5.|06,07",
      "01,02,03,04,.5|06,07",
      "01,02,03,04,1e1|06,07",
      "01,02,03,04,$A|06,07",
      "01,02,03,04,0x5|06,07",
      "01,02,03,04,05|06,07,06",
      "01,02,03,04,05|12,11,10,09,08,07,06,05,04,03,02,01",
      "01,02,03,04,05|12,11,10,09,08,07,06,05,04,03,02,01,13",
      "35,34,33,32,31,30|00,01",
      "01,02,03,04|01,02",
      "01,02,03,04,05|01",
      "01,02",
      "12",
      "01,02,03,04,05,06,07,08,09,10,11,12",
      "01,02,03,04,05,06,07,08,09,10,11,12,01",
      "01|02",
      "01,02,1.5",
      "01,02, 03",
      "[D:01,02][T:03,04,05,06]|[D:][T:01,02]",
      "[D:01,02][T:03,04,05,06]|[D:][T:01,02]|",
      "[D:01,02][T:03,04,05,06]|[D:][T:01,02]]",
      "[D:01,02][T:03,04,05,06]|[D:][T:01,02]$",
      "[D:01,02][T:03,04,05,06]|[D:][T:01,02,]",
      "[D:,01,02][T:03,04,,05,06]|[D:][T:01,02]",
      "[D:01,02][T:03,04,05,06]|[D:][T:1.5,02]",
      "[D:01,02][T:03,04,05,06]|[D: ][T:01,02]",
      "[D:01,02][T:03,04,05,06]|[D:0000000001][T:01,02]",
      "[D:01,02][T:03,04,05,06][D:][T:01,02]",
      "[D:01,02][T:03,04,05,06]",
      "D:01,02T:03,04,05,06|D:T:01,02",
      "[T:03,04,05,06][D:01,02]|[D:][T:01,02]",
      "[d:01,02][t:03,04,05,06]|[d:][t:01,02]",
      "[D:01,02,03,04,05,06][T:07]|[D:][T:01,02]",
      "[D:01,40][T:03,04,05,06]|[D:][T:01,02]",
      "[D:][T:]|[D:][T:]",
      "[D:][T:01,02,03,04,05]|[D:01][T:01,02]",
      "[D:01,01][T:01,02,03,04,05]|[D:12,12][T:12,11]",
  };
  // Each play is checked code by code, and the same codes are then counted again as one joined
  // text.
  for (int play : kPlays) {
    std::string text;
    // TTextBets reads as code count, validity, total bets; validity starts true and is AND-ed with
    // each code's own.
    TTextBets expected{0, true, 0};
    for (const std::string& code : codes) {
      SCOPED_TRACE(testing::Message() << play << " " << code);
      const TCodeBets reference = CountCodeBetsReference(play, code);
      EXPECT_EQ(CountCodeBets(play, code), reference);
      // The same codes in one text, where each ends at a separator.
      if (code.empty() || code.find_first_of("$\r\n") != std::string::npos) continue;
      // Separators alternate, $ after the first code, CRLF after the second and so on, so both
      // kinds of break are exercised.
      text += code + (expected.codes % 2 ? "\r\n" : "$");
      ++expected.codes;
      expected.valid = expected.valid && reference.valid;
      // Bets add up even for invalid codes, since an invalid banker/drag code can still carry a
      // bet count.
      expected.bets += reference.bets;
    }
    EXPECT_EQ(CountTextBets(play, text), expected) << play;
  }
}

// Every size of a valid compound, so every bet count the scanner looks up.
TEST(CountCodeBets, EveryCompoundSize) {
  // Front sizes 5..35 and back sizes 2..12 give 31 x 11 = 341 codes. Numbers are written without
  // leading zeros, the front ascending and the back descending, so digit width and order vary as
  // well.
  for (int front = 5; front <= 35; ++front) {
    for (int back = 2; back <= 12; ++back) {
      std::string code;
      for (int n = 1; n <= front; ++n) code += std::to_string(n) + (n < front ? "," : "|");
      for (int n = back; n >= 1; --n) code += std::to_string(n) + (n > 1 ? "," : "");
      SCOPED_TRACE(code);
      const TCodeBets reference = CountCodeBetsReference(1, code);
      EXPECT_TRUE(reference.valid);
      EXPECT_EQ(CountCodeBets(1, code), reference);
    }
  }
}

TEST(CountTextBets, SplitsAtDollarAndLineBreaks) {
  const std::string one = "01,02,03,04,05|06,07";
  const std::string six = "01,02,03,04,05,06|01,02";
  // A text with no codes counts as invalid. Worked: one, six and one joined by LF and CR give
  // three codes and 1 + C(6,5) + 1 = 8 bets. A piece holding only a space still counts as a code
  // and makes the text invalid.
  struct Case {
    std::string text;
    TTextBets expected;
  } cases[] = {
      {"", {0, false, 0}},
      {"$\r\n$$\n\r", {0, false, 0}},
      {one, {1, true, 1}},
      {one + "\r\n" + one + "\r\n", {2, true, 2}},
      {one + "\n" + six + "\r" + one, {3, true, 8}},
      {one + "$" + six, {2, true, 7}},
      {"$$" + one + "$\r\n$" + six + "$$", {2, true, 7}},
      {"\r\n\r\n" + one + "\r\n\r\n", {1, true, 1}},
      // One bad code spoils the text; the others still count.
      {one + "\r\n01,02,03|01,02\r\n" + six, {3, false, 7}},
      {one + "\r\n \r\n" + six, {3, false, 7}},
      {one + "$01,02,03,04,05|06,07$x", {3, false, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CountTextBets(1, c.text), c.expected);
  }
}

TEST(CountFileBets, CountsTheTextOfTheFilesBytes) {
  const std::string one = "01,02,03,04,05|06,07";
  const std::string lines = one + "\r\n" + one + "\r\n" + one + "\r\n";
  // Worked: non-ASCII bytes after three single bets become a fourth, invalid code, so the bets
  // stay at three; a UTF-8 mark is dropped before counting.
  struct Case {
    const char* what;
    std::string bytes;
    TTextBets expected;
  } cases[] = {
      {"plain single bets", lines, {3, true, 3}},
      {"plain text of every shape",
       lines + "01,02,03,04,05,06|01,02$" + one + "\r" + one,
       {6, true, 11}},
      // Bytes outside ASCII anywhere send the whole file through the text rules.
      {"a GBK comment after single bets", lines + "\xD6\xD0\xCE\xC4", {4, false, 3}},
      {"a stray byte inside a bet's shape", lines + "01,02,03,04,0\xB5|06,07", {4, false, 3}},
      {"a UTF-8 byte-order mark", "\xEF\xBB\xBF" + lines, {3, true, 3}},
      {"UTF-16 with its byte-order mark",
       std::string("\xFF\xFE", 2) +
           [&one] {
             std::string wide;
             // Each ASCII character followed by a zero byte is its UTF-16 little-endian form; this
             // holds only because the code is pure ASCII.
             for (char c : one + "\r\n") wide += std::string{c, '\0'};
             return wide;
           }(),
       {1, true, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CountFileBets(1, c.bytes), c.expected);
    std::string converted;
    // The file counter must give the same result as decoding the bytes with CodeText, with
    // converted passed as its output string, and counting that text.
    EXPECT_EQ(CountFileBets(1, c.bytes), CountTextBets(1, CodeText(c.bytes, converted)));
  }
}

TEST(CountTextBets, OtherPlays) {
  // Play 100: 01,02 gives C(2,2) = 1 and 02,07,11 gives C(3,2) = 3, so 4 in all.
  EXPECT_EQ(CountTextBets(100, "01,02\n02,07,11"), (TTextBets{2, true, 4}));
  // Play 135 prices both forms: 4 for two bankers with four drags and 6 for six front drags, so
  // 10.
  EXPECT_EQ(CountTextBets(135,
                          "[D:01,02][T:03,04,05,06]|[D:][T:01,02]$"
                          "[D:][T:01,02,03,04,05,06]|[D:][T:01,02]"),
            (TTextBets{2, true, 10}));
  // Under a play with no code text of its own, the piece is still counted as a code but is invalid
  // and carries no bets.
  EXPECT_EQ(CountTextBets(3, "01,02,03,04,05|06,07"), (TTextBets{1, false, 0}));
}

}  // namespace
}  // namespace zer
