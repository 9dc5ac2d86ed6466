/*
 * A thin SQLite wrapper. Db keeps idle prepared statements per SQL text; Stmt borrows one on
 * construction and hands it back, reset and unbound, on destruction. Errors throw DbError carrying
 * SQLite's message and the start of the SQL. Transaction takes the write lock at once and rolls
 * back unless Commit ran.
 */
#include "Db.h"

namespace zer::sandbox {

Stmt::Stmt(Db& db, std::string_view sql) : db_(db), sql_(sql) {
  stmt_ = db.Acquire(sql_);
}

Stmt::~Stmt() {
  db_.Release(sql_, stmt_);
}

Stmt& Stmt::Bind(int index, int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) db_.Fail("bind");
  return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before Step.
Stmt& Stmt::Bind(int index, std::string_view value) {
  if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK)
    db_.Fail("bind");
  return *this;
}

bool Stmt::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Fail throws, so no path leaves Step without a value.
  db_.Fail(sqlite3_sql(stmt_));
}

void Stmt::Run() {
  while (Step()) {
  }
}

int64_t Stmt::Int(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

std::string Stmt::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

Db::~Db() {
  for (auto& [sql, statements] : idle_)
    for (sqlite3_stmt* stmt : statements) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

// A statement in use is out of the pool, so two live Stmts with the same SQL get separate prepared
// statements.
sqlite3_stmt* Db::Acquire(const std::string& sql) {
  auto it = idle_.find(sql);
  if (it != idle_.end() && !it->second.empty()) {
    sqlite3_stmt* stmt = it->second.back();
    it->second.pop_back();
    return stmt;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &stmt, nullptr) != SQLITE_OK)
    Fail(sql);
  return stmt;
}

// Reset and cleared before pooling, so the next borrower starts unbound and at its first row.
void Db::Release(const std::string& sql, sqlite3_stmt* stmt) {
  if (!stmt) return;
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  idle_[sql].push_back(stmt);
}

bool Db::Open(const std::string& path, std::string& error) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    error = "cannot open database " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    return false;
  }
  // Waits up to 5 s on a locked database before a step fails with busy.
  sqlite3_busy_timeout(db_, 5000);
  try {
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA foreign_keys=ON");
    Exec("PRAGMA synchronous=NORMAL");
  } catch (const DbError& e) {
    error = "cannot set up database " + path + ": " + e.what();
    return false;
  }
  return true;
}

void Db::Exec(std::string_view sql) {
  std::string text(sql);
  char* message = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string what = message ? message : "unknown error";
    sqlite3_free(message);
    throw DbError(what + " in: " + text.substr(0, 200));
  }
}

int64_t Db::LastInsertId() const {
  return sqlite3_last_insert_rowid(db_);
}

int Db::Changes() const {
  return sqlite3_changes(db_);
}

int64_t Db::ScalarInt(std::string_view sql, int64_t def) {
  Stmt stmt(*this, sql);
  return stmt.Step() ? stmt.Int(0) : def;
}

void Db::Fail(std::string_view what) const {
  throw DbError(std::string(sqlite3_errmsg(db_)) + " in: " + std::string(what.substr(0, 200)));
}

Transaction::Transaction(Db& db) : db_(db) {
  // IMMEDIATE takes the write lock at BEGIN, so a conflict shows here and not halfway through the
  // work.
  db_.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  // A transaction that never committed, including one left by an exception, is rolled back. The
  // result is ignored so the destructor cannot throw.
  if (!done_) sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
  db_.Exec("COMMIT");
  done_ = true;
}

}  // namespace zer::sandbox
