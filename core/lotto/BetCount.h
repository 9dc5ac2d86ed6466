#pragma once
// Validity and bet counts of Super Lotto code texts, fast enough for whole bet files.

#include <cstdint>
#include <string_view>

namespace zer {

struct TCodeBets {
  bool valid = false;
  int64_t bets = 0;
  int ruleCode = 0;  // CheckDTCode's result for banker/drag plays, else 0

  bool operator==(const TCodeBets&) const = default;
};

// Plays 1 and 98: compound; 100: extra play; 135 and 143: banker/drag. Any other
// play is invalid with 0 bets. Well-formed codes are decided by a scanner that does
// not allocate; the rest go through TDLTPlay, with the same results.
TCodeBets CountCodeBets(int play, std::string_view code);

// The same answer computed by TDLTPlay alone.
TCodeBets CountCodeBetsReference(int play, std::string_view code);

struct TTextBets {
  int64_t codes = 0;
  bool valid = false;  // at least one code, and every code valid
  int64_t bets = 0;    // summed over all codes

  bool operator==(const TTextBets&) const = default;
};

// The codes of a text are separated by "$", CR or LF; empty pieces are skipped.
TTextBets CountTextBets(int play, std::string_view text);

// The bets of a bet file's bytes: CountTextBets of their text (see CodeText). Plain
// ASCII bytes, nearly every file, are counted in one pass without a copy.
TTextBets CountFileBets(int play, std::string_view bytes);

}  // namespace zer
