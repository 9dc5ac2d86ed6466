// The code checks on arbitrary texts: no crash, no overflow, and answers within
// what a code can mean.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/lotto/dltCodes.h"
#include "fuzz/CodeTokens.h"

namespace {

// The most bets a code can stand for: all 35 front and all 12 back numbers.
constexpr int kMostBets = 324632 * 66;

void Check(bool ok) {
  if (!ok) abort();
}

void Probe(std::string_view text) {
  using zer::TDLTPlay;
  int front = -1, back = -1;
  const bool fs = TDLTPlay::CheckFSCode(text, front, back);
  Check(front >= 0 && front <= 35 && back >= 0 && back <= 12);
  const int fsBets = TDLTPlay::GetFSBetCount(text);
  Check(fs ? fsBets >= 1 && fsBets <= kMostBets : fsBets == 0);

  int count = -1;
  const bool fj = TDLTPlay::CheckFJCode(text, count);
  Check(fj ? count >= 2 && count <= 12 : count == 0);
  Check(TDLTPlay::GetFJBetCount(text) == (fj ? TDLTPlay::Combin(count, 2) : 0));

  std::string d1, t1, d2, t2;
  Check(TDLTPlay::SplitDTCode(text, d1, t1, d2, t2));
  Check(d1.size() + t1.size() + d2.size() + t2.size() <= text.size());
  const int rule = TDLTPlay::CheckDTCode(text);
  Check(rule >= -6 && rule <= 0);
  const int dtBets = TDLTPlay::GetDTBetCount(text);
  Check(dtBets >= 0 && dtBets <= kMostBets);

  // The pickers take what the frames hand them; they must come back.
  if (text.size() <= 64) {
    TDLTPlay::RandomDDCode(text);
    TDLTPlay::RandomBackPairWith(text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  Probe(raw);
  Probe(zer::fuzz::Tokens(raw));
  return 0;
}
