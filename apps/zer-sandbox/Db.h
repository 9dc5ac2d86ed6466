#pragma once
// A thin SQLite layer: one connection, prepared statements, and transactions.
// A failing statement throws DbError; the request dispatcher catches it, rolls
// back and answers with an internal-error reply, so a broken write never
// leaves half a change behind.

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zer::sandbox {

class DbError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Db;

class Stmt {
 public:
  Stmt(Db& db, std::string_view sql);
  ~Stmt();
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  // Binds by 1-based position; returns *this so calls chain.
  Stmt& Bind(int index, int64_t value);
  Stmt& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
  Stmt& Bind(int index, std::string_view value);
  Stmt& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
  Stmt& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }

  // Binds the values to positions 1, 2, ... in order.
  template <typename... Values>
  Stmt& BindAll(const Values&... values) {
    int index = 0;
    (Bind(++index, values), ...);
    return *this;
  }

  // True while a row is available.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();

  int64_t Int(int column) const;
  std::string Text(int column) const;

 private:
  Db& db_;
  std::string sql_;
  sqlite3_stmt* stmt_ = nullptr;
};

class Db {
 public:
  Db() = default;
  ~Db();
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  // Opens (creating) the file with WAL, foreign keys and a busy timeout.
  bool Open(const std::string& path, std::string& error);
  void Exec(std::string_view sql);
  int64_t LastInsertId() const;
  // Rows changed by the last statement.
  int Changes() const;
  // A single integer of a query that returns one row (def when none).
  int64_t ScalarInt(std::string_view sql, int64_t def = 0);

  sqlite3* Handle() const { return db_; }
  [[noreturn]] void Fail(std::string_view what) const;

 private:
  friend class Stmt;
  // Prepared statements are kept for reuse: the service runs the same few
  // statements over and over.
  sqlite3_stmt* Acquire(const std::string& sql);
  void Release(const std::string& sql, sqlite3_stmt* stmt);

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, std::vector<sqlite3_stmt*>> idle_;
};

// BEGIN IMMEDIATE on construction; rolls back unless Commit() was called.
class Transaction {
 public:
  explicit Transaction(Db& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Db& db_;
  bool done_ = false;
};

}  // namespace zer::sandbox
