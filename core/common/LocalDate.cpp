/*
 * Gives today's local date from the system clock, or from a replaceable source kept in one
 * mutex-guarded process-wide struct. DateText formats a date for the service.
 */
#include "core/common/LocalDate.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace zer {
namespace {

struct Source {
  std::mutex mutex;
  TTodaySource today;
};

Source& TheSource() {
  static Source source;
  return source;
}

TDate LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1 below.
  localtime_r(&now, &parts);
  return std::chrono::year_month_day{std::chrono::year{parts.tm_year + 1900},
                                     std::chrono::month{static_cast<unsigned>(parts.tm_mon + 1)},
                                     std::chrono::day{static_cast<unsigned>(parts.tm_mday)}};
}

}  // namespace

TDate Today() {
  TTodaySource source;
  {
    // The source is copied under the lock and called after the lock is released, so a source that
    // calls Today or SetTodaySource itself does not deadlock.
    std::lock_guard lock(TheSource().mutex);
    source = TheSource().today;
  }
  return source ? source() : LocalToday();
}

TTodaySource SetTodaySource(TTodaySource source) {
  std::lock_guard lock(TheSource().mutex);
  std::swap(TheSource().today, source);
  return source;
}

std::string DateText(TDate date) {
  const std::chrono::year_month_day ymd{date};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

}  // namespace zer
