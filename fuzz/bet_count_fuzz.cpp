// The bet counting scanner against TDLTPlay on arbitrary texts: every play must
// give the same answer both ways, for single codes and for whole texts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/lotto/BetCount.h"
#include "fuzz/CodeTokens.h"

namespace {

// Every text is checked under each play listed here. A mismatch under any of them aborts.
constexpr int kPlays[] = {1, 98, 100, 135, 143, 3};

// Prints by explicit length because a string_view need not end in NUL, then aborts so the fuzzer
// records the input.
void Fail(const char* what, int play, std::string_view text) {
  std::fprintf(stderr, "%s differs for play %d on \"%.*s\"\n", what, play,
               static_cast<int>(text.size()), text.data());
  abort();
}

// Splits at '$', '\r' and '\n' and skips empty pieces. For "a$$b\r\n", only "a" and "b" are
// counted, giving codes 2, with bets summed and valid only if both pieces are valid.
zer::TTextBets ReferenceTextBets(int play, std::string_view text) {
  zer::TTextBets out{0, true, 0};
  size_t start = 0;
  // The check uses <= so that an empty text, or one ending in a separator, makes one final pass.
  // That pass finds npos, so stop becomes size and adds nothing.
  while (start <= text.size()) {
    size_t stop = text.find_first_of("$\r\n", start);
    if (stop == std::string_view::npos) stop = text.size();
    if (stop > start) {
      const zer::TCodeBets code =
          zer::CountCodeBetsReference(play, text.substr(start, stop - start));
      ++out.codes;
      out.valid = out.valid && code.valid;
      out.bets += code.bets;
    }
    start = stop + 1;
  }
  // A text with no code at all, whether empty or separators only, counts as invalid.
  out.valid = out.valid && out.codes > 0;
  return out;
}

void Compare(std::string_view text) {
  for (int play : kPlays) {
    if (!(zer::CountCodeBets(play, text) == zer::CountCodeBetsReference(play, text)))
      Fail("CountCodeBets", play, text);
    if (!(zer::CountTextBets(play, text) == ReferenceTextBets(play, text)))
      Fail("CountTextBets", play, text);
  }
}

}  // namespace

// Each input is compared both as raw bytes and as the code-like token text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  Compare(raw);
  Compare(zer::fuzz::Tokens(raw));
  return 0;
}
