#pragma once
// Settings of one sandbox that live in its database beside the keys: the
// service clock's offset and the limits.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace zer::sandbox {

class Db;

struct ServiceLimits {
  size_t maxCodeBytes = 0;  // a project's codes once unpacked
};

// The limits, the missing ones written with their defaults.
ServiceLimits LoadOrCreateLimits(Db& db);

// The clock's offset from the system clock, when one was stored.
std::optional<int64_t> StoredClockOffset(Db& db);
void StoreClockOffset(Db& db, int64_t seconds);

}  // namespace zer::sandbox
