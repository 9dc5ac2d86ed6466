/*
 * Formats and parses the local "yyyy-mm-dd hh:mm:ss" texts the service compares as strings.
 * Parsing is strict: it rejects any text whose date mktime would normalise into another day.
 */
#include "Clock.h"

namespace zer::sandbox {

std::string TimeText(std::time_t t) {
  std::tm parts{};
  localtime_r(&t, &parts);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
  return buffer;
}

std::optional<std::time_t> ParseTimeText(std::string_view text) {
  if (text.size() != 19 || text[10] != ' ' || text[13] != ':' || text[16] != ':' ||
      !IsDateText(text.substr(0, 10)))
    return std::nullopt;
  // A non-digit makes the part -1, so an hour of "1x" fails the range check below.
  auto number = [&](size_t at, size_t length) {
    int value = 0;
    for (size_t i = at; i < at + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  std::tm parts{};
  parts.tm_year = number(0, 4) - 1900;
  parts.tm_mon = number(5, 2) - 1;
  parts.tm_mday = number(8, 2);
  parts.tm_hour = number(11, 2);
  parts.tm_min = number(14, 2);
  parts.tm_sec = number(17, 2);
  parts.tm_isdst = -1;
  if (parts.tm_hour < 0 || parts.tm_hour > 23 || parts.tm_min < 0 || parts.tm_min > 59 ||
      parts.tm_sec < 0 || parts.tm_sec > 59)
    return std::nullopt;
  std::time_t t = std::mktime(&parts);
  // mktime rolls 02-30 over into March: such a date is no date.
  if (t == -1 || TimeText(t).substr(0, 10) != text.substr(0, 10)) return std::nullopt;
  return t;
}

std::string ShiftTime(std::string_view text, long seconds) {
  std::optional<std::time_t> t = ParseTimeText(text);
  // Unreadable text comes back unchanged instead of shifted.
  return t ? TimeText(*t + seconds) : std::string(text);
}

bool IsDateText(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return false;
  int month = (text[5] - '0') * 10 + (text[6] - '0');
  int day = (text[8] - '0') * 10 + (text[9] - '0');
  // Only 1..31 is checked here, whatever the month; ParseTimeText catches impossible days.
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace zer::sandbox
