/*
 * Stores and looks up sandbox users, password hashes and sessions through prepared statements on
 * Db. Lookups share one column list and read a single row into User. Password checks compare an
 * upper-cased 32-character digest against the salted hash stored for the login or betting secret,
 * and PasswordChecker caches each digest that matched. OpenSession inserts a random session id and
 * then trims the user's older sessions. Name validation counts characters in UTF-8, not bytes.
 */
#include "Accounts.h"

#include <cctype>

#include "Db.h"
#include "Secrets.h"
#include "core/common/velFunctions.h"

namespace zer::sandbox {

namespace {

// Number of newest sessions per user that OpenSession keeps; the 51st newest and older are
// deleted.
constexpr int kSessionsKept = 50;

// Reads only the first row. Columns are taken by position and must follow the order in
// kUserColumns.
std::optional<User> ReadUser(Stmt& stmt) {
  if (!stmt.Step()) return std::nullopt;
  User user;
  user.id = stmt.Int(0);
  user.name = stmt.Text(1);
  user.um = stmt.Int(2);
  user.dm = stmt.Int(3);
  user.ut = static_cast<int>(stmt.Int(4));
  user.realName = stmt.Text(5);
  return user;
}

constexpr const char* kUserColumns = "SELECT id, name, um, dm, ut, rt FROM users ";

}  // namespace

std::optional<User> FindUser(Db& db, std::string_view name) {
  if (name.empty()) return std::nullopt;
  Stmt stmt(db, std::string(kUserColumns) + "WHERE name = ?");
  stmt.Bind(1, name);
  return ReadUser(stmt);
}

std::optional<User> FindUserById(Db& db, int64_t id) {
  Stmt stmt(db, std::string(kUserColumns) + "WHERE id = ?");
  stmt.Bind(1, id);
  return ReadUser(stmt);
}

bool PasswordChecker::Check(Db& db, const User& user, std::string_view digest, Secret secret) {
  // Any digest that is not exactly 32 characters is refused before the database is queried.
  if (digest.size() != 32) return false;
  Stmt stmt(db, secret == Secret::Login ? "SELECT pw_salt, pw_hash FROM users WHERE id = ?"
                                        : "SELECT pay_salt, pay_hash FROM users WHERE id = ?");
  stmt.Bind(1, user.id);
  if (!stmt.Step()) return false;
  std::string salt = stmt.Text(0), stored = stmt.Text(1);
  auto key = std::make_pair(user.id, static_cast<int>(secret));
  // Digest letters are upper-cased, so either case hits the same cache entry and the same hash.
  std::string upper = UpperCase(digest);
  auto known = verified_.find(key);
  // The cache entry pairs the stored hash with the digest. After SetPassword changes the stored
  // hash, the entry no longer matches and the stretched hash is computed again.
  if (known != verified_.end() && known->second == stored + ":" + upper) return true;
  if (!SameHash(HashDigest(upper, salt), stored)) return false;
  verified_[key] = stored + ":" + upper;
  return true;
}

void PasswordChecker::Forget(int64_t userId) {
  verified_.erase({userId, static_cast<int>(Secret::Login)});
  verified_.erase({userId, static_cast<int>(Secret::Betting)});
}

void SetPassword(Db& db, int64_t userId, std::string_view digest, Secret secret) {
  std::string salt, hash;
  NewDigestHash(digest, salt, hash);
  Stmt stmt(db, secret == Secret::Login
                    ? "UPDATE users SET pw_salt = ?, pw_hash = ? WHERE id = ?"
                    : "UPDATE users SET pay_salt = ?, pay_hash = ? WHERE id = ?");
  stmt.Bind(1, salt).Bind(2, hash).Bind(3, userId).Run();
}

std::string OpenSession(Db& db, int64_t userId, std::string_view guid, std::string_view vf,
                        const std::string& now) {
  std::string sid = RandomHex(16);
  Stmt insert(db, "INSERT INTO sessions(sid, user_id, guid, vf, created) VALUES (?,?,?,?,?)");
  insert.Bind(1, sid).Bind(2, userId).Bind(3, guid).Bind(4, vf).Bind(5, now).Run();
  // Keeps the kSessionsKept newest rows by created time, with rowid breaking ties between sessions
  // opened at the same time text.
  Stmt prune(db,
             "DELETE FROM sessions WHERE user_id = ?1 AND sid NOT IN (SELECT sid FROM sessions "
             "WHERE user_id = ?1 ORDER BY created DESC, rowid DESC LIMIT ?2)");
  prune.Bind(1, userId).Bind(2, kSessionsKept).Run();
  return sid;
}

bool SessionOf(Db& db, int64_t userId, std::string_view sid) {
  // An empty session id never matches, even without a query.
  if (sid.empty()) return false;
  Stmt stmt(db, "SELECT 1 FROM sessions WHERE sid = ? AND user_id = ?");
  stmt.Bind(1, sid).Bind(2, userId);
  return stmt.Step();
}

bool IsValidUserName(std::string_view name) {
  int count = 0;
  for (size_t i = 0; i < name.size();) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x80) {
      if (!(std::isalnum(c) || c == '_')) return false;
      ++i;
    } else {
      // Only characters of the CJK unified block (three UTF-8 bytes, E4..E9 lead).
      if (c < 0xE4 || c > 0xE9 || i + 2 >= name.size()) return false;
      i += 3;
    }
    ++count;
  }
  // Each ASCII character, or each three-byte lead-E4..E9 sequence, counts as one character. For
  // example, two Chinese characters give count 2 and size 6, which is accepted; a single letter is
  // refused.
  return count >= 2 && count <= 16 && name.size() <= 48;
}

}  // namespace zer::sandbox
