#pragma once
// Read-only looks into a running sandbox's database, for checks that no reply
// can show: that a refused request changed nothing, and that money adds up.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zer::test {

// The single-column results of a query, as texts.
inline std::vector<std::string> QueryColumn(const std::string& dbPath, const std::string& sql) {
  std::vector<std::string> values;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return values;
}

inline std::string QueryText(const std::string& dbPath, const std::string& sql) {
  std::vector<std::string> values = QueryColumn(dbPath, sql);
  return values.empty() ? std::string() : values.front();
}

// Everything a request could change, in one text.
inline std::string Fingerprint(const std::string& dbPath) {
  return QueryText(dbPath,
                   "SELECT (SELECT COUNT(*) || '/' || SUM(um) || '/' || SUM(dm) || '/' || "
                   "group_concat(pw_hash) FROM users) || '|' || (SELECT COUNT(*) || '/' || "
                   "SUM(hn) || '/' || SUM(state) || '/' || SUM(isup) || '/' || SUM(isbd) FROM "
                   "projects) || '|' || (SELECT COUNT(*) || '/' || SUM(cancelled) FROM "
                   "subscriptions) || '|' || (SELECT COUNT(*) FROM statements) || '|' || "
                   "(SELECT COUNT(*) FROM sessions) || '|' || (SELECT SUM(cstate) FROM "
                   "chase_periods)");
}

inline void Execute(const std::string& dbPath, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(dbPath.c_str(), &db) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
}

}  // namespace zer::test
