/*
 * Writes one-line debug entries to stderr only when the ZER_DEBUG_LOG variable is exactly "1".
 */
#include "core/common/DebugLog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zer {

bool DebugLogEnabled() {
  // Read once on first use; later changes to the environment are ignored.
  static const bool enabled = [] {
    const char* v = std::getenv("ZER_DEBUG_LOG");
    return v != nullptr && std::strcmp(v, "1") == 0;
  }();
  return enabled;
}

void DebugLog(std::string_view category, std::string_view name, long long value) {
  if (!DebugLogEnabled()) return;
  // The "%.*s" form bounds the output by size because string_view data need not end in a null.
  std::fprintf(stderr, "[%.*s] %.*s = %lld\n", static_cast<int>(category.size()), category.data(),
               static_cast<int>(name.size()), name.data(), value);
}

void DebugLog(std::string_view category, std::string_view text) {
  if (!DebugLogEnabled()) return;
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(category.size()), category.data(),
               static_cast<int>(text.size()), text.data());
}

}  // namespace zer
