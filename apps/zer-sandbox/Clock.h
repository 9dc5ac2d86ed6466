#pragma once
// Times are local "yyyy-mm-dd hh:mm:ss" texts, so they sort and compare as text.

#include <ctime>
#include <string>
#include <string_view>

namespace zer::sandbox {

std::time_t Now();
std::string TimeText(std::time_t t);
// Days and seconds from now, for seeding and deadlines.
std::string TimeFromNow(long seconds);
constexpr long kDay = 24 * 3600;
constexpr long kHour = 3600;

// "yyyy-mm-dd" checked strictly; false for anything else.
bool IsDateText(std::string_view text);

}  // namespace zer::sandbox
