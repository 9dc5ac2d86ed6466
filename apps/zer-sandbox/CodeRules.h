#pragma once
// The bet codes a project carries: unpacking within a bound, and the checks and
// bet counts of compound codes ("$" or line breaks between codes) and of bet
// files (one single bet a line). Nothing here copies a code: a text of many
// codes costs its own size, however it splits.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Plays.h"

namespace zer::sandbox {

constexpr int64_t kMaxBetsPerCode = 10000;
// Codes, once unpacked, may not exceed this unless the settings say otherwise.
constexpr size_t kDefaultMaxCodeBytes = 16u * 1024 * 1024;

// The codes as sent (isys 0) or unpacked from Base64 of gzip (isys 1), refused
// with a message for the user when they cannot be read or pass maxBytes.
bool PlainCodes(std::string_view code, int isys, size_t maxBytes, std::string& plain,
                std::string& error);

// Calls visit(code) for each code of the text, in order: pieces between "$", CR
// and LF, without blanks around them; empty pieces are skipped. Stops early when
// visit returns false.
template <typename Visit>
void ForEachCode(std::string_view text, Visit visit) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("$\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view code = text.substr(start, end - start);
    while (!code.empty() && (code.front() == ' ' || code.front() == '\t')) code.remove_prefix(1);
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) code.remove_suffix(1);
    if (!code.empty() && !visit(code)) return;
    start = end + 1;
  }
}

// The bets of the play's codes: compound codes of the play, or a bet file of one
// single bet a line. False with a message for the user when a code is not valid.
bool CountBets(const PlayInfo& play, std::string_view codes, int64_t& bets, std::string& error);

}  // namespace zer::sandbox
