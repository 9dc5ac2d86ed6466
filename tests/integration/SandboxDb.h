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

// Every row of every table, as text: two dumps are equal exactly when the
// database holds the same data.
inline std::string Dump(const std::string& dbPath) {
  std::string dump;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    std::vector<std::string> tables;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1,
                       &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
      tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    for (const std::string& table : tables) {
      dump += "[" + table + "]\n";
      sqlite3_stmt* rows = nullptr;
      sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\" ORDER BY rowid").c_str(), -1, &rows,
                         nullptr);
      while (sqlite3_step(rows) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(rows); ++i) {
          const unsigned char* text = sqlite3_column_text(rows, i);
          dump += (text ? reinterpret_cast<const char*>(text) : "NULL") + std::string("\t");
        }
        dump += "\n";
      }
      sqlite3_finalize(rows);
    }
  }
  sqlite3_close(db);
  return dump;
}

// Balances + frozen + paid out - paid in - prizes, in fen, from the books
// alone: "0" when no fen was lost or made.
inline std::string ConservationGap(const std::string& dbPath) {
  return QueryText(
      dbPath,
      "SELECT (SELECT SUM(um + dm) FROM users) + (SELECT COALESCE(SUM(amount), 0) "
      "FROM statements WHERE tid IN (1, 30, 136, 281)) - (SELECT COALESCE(SUM(amount), "
      "0) FROM statements WHERE tid IN (20, 52))");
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
