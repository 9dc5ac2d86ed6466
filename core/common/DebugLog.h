#pragma once
// One-line debug entries on stderr, written only when ZER_DEBUG_LOG=1.

#include <string_view>

namespace zer {

bool DebugLogEnabled();
void DebugLog(std::string_view category, std::string_view name, long long value);
void DebugLog(std::string_view category, std::string_view text);

}  // namespace zer
