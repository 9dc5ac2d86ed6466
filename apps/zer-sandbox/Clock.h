#pragma once
// The service's clock and its time texts. Times are local "yyyy-mm-dd hh:mm:ss"
// texts, so they sort and compare as text.
//
// The clock runs with the system clock from a chosen start and can be moved
// forward (never back), so deadlines, issue closes and draws can be reached on
// purpose. It is kept as an offset from the system clock, stored with the data,
// so a restarted service goes on at the time it had reached.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace zer::sandbox {

constexpr long kMinute = 60;
constexpr long kHour = 3600;
constexpr long kDay = 24 * 3600;

class ServiceClock {
 public:
  std::time_t Now() const { return std::time(nullptr) + offset_.load(); }
  int64_t Offset() const { return offset_.load(); }
  void SetOffset(int64_t seconds) { offset_ = seconds; }
  // Makes Now() read t from this moment on.
  void Set(std::time_t t) { offset_ = static_cast<int64_t>(t - std::time(nullptr)); }

 private:
  std::atomic<int64_t> offset_{0};
};

std::string TimeText(std::time_t t);
// "yyyy-mm-dd hh:mm:ss" read strictly (a real date and time), as local time.
std::optional<std::time_t> ParseTimeText(std::string_view text);
// The text moved by a number of seconds.
std::string ShiftTime(std::string_view text, long seconds);

// "yyyy-mm-dd" checked strictly; false for anything else.
bool IsDateText(std::string_view text);

}  // namespace zer::sandbox
