#pragma once
// Checks of compound code texts ("$" or line breaks between codes) and their bet counts.

#include <cstdint>
#include <string>
#include <string_view>

namespace zer::sandbox {

constexpr int64_t kMaxBetsPerCode = 10000;

// False with a message for the user when a code of the text is not valid for the
// play; otherwise the total number of bets.
bool CountCompoundBets(int pid, std::string_view codes, int64_t& bets, std::string& error);

}  // namespace zer::sandbox
