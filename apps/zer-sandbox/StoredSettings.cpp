/*
 * Reads and writes the code-size limit and the clock offset as text rows of the settings table,
 * parsing them back to numbers.
 */
#include "StoredSettings.h"

#include <string>

#include "CodeRules.h"
#include "Db.h"

namespace zer::sandbox {

namespace {

std::optional<std::string> Read(Db& db, const char* key) {
  Stmt stmt(db, "SELECT value FROM settings WHERE key = ?");
  stmt.Bind(1, key);
  if (!stmt.Step()) return std::nullopt;
  return stmt.Text(0);
}

// Upsert: a second write for the same key replaces the value.
void Write(Db& db, const char* key, const std::string& value) {
  Stmt stmt(db,
            "INSERT INTO settings(key, value) VALUES (?, ?) "
            "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  stmt.BindAll(key, value).Run();
}

}  // namespace

ServiceLimits LoadOrCreateLimits(Db& db) {
  Transaction tx(db);
  ServiceLimits limits;
  std::optional<std::string> stored = Read(db, "max_code_bytes");
  long long bytes = 0;
  // A missing, unparsable, zero or negative value falls back to kDefaultMaxCodeBytes, which is
  // then written back. For example, "abc" makes stoll throw and ends here as 0.
  try {
    bytes = stored ? std::stoll(*stored) : 0;
  } catch (const std::exception&) {
    bytes = 0;
  }
  if (bytes <= 0) {
    bytes = static_cast<long long>(kDefaultMaxCodeBytes);
    Write(db, "max_code_bytes", std::to_string(bytes));
  }
  limits.maxCodeBytes = static_cast<size_t>(bytes);
  tx.Commit();
  return limits;
}

std::optional<int64_t> StoredClockOffset(Db& db) {
  std::optional<std::string> stored = Read(db, "clock_offset");
  if (!stored) return std::nullopt;
  // An unparsable offset is reported as absent and, unlike the limit, is not rewritten.
  try {
    return std::stoll(*stored);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void StoreClockOffset(Db& db, int64_t seconds) {
  Write(db, "clock_offset", std::to_string(seconds));
}

}  // namespace zer::sandbox
