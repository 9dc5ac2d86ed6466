#pragma once
// Accounts, password checks and sessions.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zer::sandbox {

class Db;

struct User {
  int64_t id = 0;
  std::string name;
  int64_t um = 0;  // fen
  int64_t dm = 0;  // fen
  int ut = 1;
  std::string realName;
};

std::optional<User> FindUser(Db& db, std::string_view name);
std::optional<User> FindUserById(Db& db, int64_t id);

// Which password a digest is checked against.
enum class Secret { Login, Betting };

// Remembers digests already verified, so a busy client does not pay for the
// stretched hash on every request. Used under the service's database lock.
class PasswordChecker {
 public:
  bool Check(Db& db, const User& user, std::string_view digest, Secret secret);
  void Forget(int64_t userId);

 private:
  std::map<std::pair<int64_t, int>, std::string> verified_;  // key -> hash that matched
};

// Stores a new password digest (login or betting) for the user.
void SetPassword(Db& db, int64_t userId, std::string_view digest, Secret secret);

// Opens a session and returns its id; old sessions of the user beyond the most
// recent ones are dropped.
std::string OpenSession(Db& db, int64_t userId, std::string_view guid, std::string_view vf,
                        const std::string& now);
bool SessionOf(Db& db, int64_t userId, std::string_view sid);

// Name rules of a new account: 2 to 16 characters of letters, digits, "_" or
// Chinese characters.
bool IsValidUserName(std::string_view name);

}  // namespace zer::sandbox
