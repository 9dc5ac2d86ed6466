#pragma once
// Today's date on the local calendar, for the windows that query by date. Tests
// and tours pin it through one seam.

#include <chrono>
#include <functional>
#include <string>

namespace zer {

using TDate = std::chrono::sys_days;

// Today on the local calendar, or what the installed source says.
TDate Today();

// Replaces where Today comes from (an empty source restores the local
// calendar) and returns the previous source.
using TTodaySource = std::function<TDate()>;
TTodaySource SetTodaySource(TTodaySource source);

// "yyyy-mm-dd", the form the service takes.
std::string DateText(TDate date);

}  // namespace zer
