#pragma once
// The request types the service answers: their elements in order, the inputs
// of their signature, who may call them, and the handlers.

#include <optional>
#include <string>
#include <vector>

#include "Accounts.h"
#include "Plays.h"
#include "Reply.h"
#include "ServiceKeys.h"
#include "StoredSettings.h"
#include "Wire.h"

namespace zer::sandbox {

class Db;

// Who may call an operation.
enum class Access {
  Anyone,        // no account involved
  AnyoneOrUser,  // when un is given, the account and password must be right
  User,          // un and pw must be a valid account and password
  Session,       // as User, and sid must be a session of that account
};

// Bet codes of a request, unpacked and counted before the service's lock.
struct PreparedCodes {
  bool checked = false;  // the request carried codes to check
  int codePlay = 0;      // the code form they were read in
  PlayKind kind = PlayKind::Compound;
  bool valid = false;
  int64_t bets = 0;
  std::string error;  // for the user when not valid
};

struct OpContext {
  Db& db;
  const ServiceKeys& keys;
  PasswordChecker& passwords;
  const Pack& pack;
  int tp;
  std::string now;
  std::string baseUrl;  // "http://127.0.0.1:PORT"
  const ServiceLimits& limits;
  const PreparedCodes& codes;
  std::optional<User> user;  // the caller, once checked

  const std::string& Get(const char* name) const { return pack.Get(name); }
  // The element as an integer; def when it is empty or not a number.
  int Int(const char* name, int def = 0) const;
  Reply Fail(std::string des) const { return Reply::Fail(tp, std::move(des)); }
  Reply Ok() const { return Reply::Ok(tp); }
};

using OpHandler = Reply (*)(OpContext&);

struct Operation {
  int tp;
  const char* name;
  // Element names in order; a trailing "?" marks one that may be left out.
  std::vector<const char*> elements;
  // Signature inputs after the salt; empty for an unsigned operation.
  std::vector<const char*> signature;
  Access access;
  bool bettingPasswordToo;  // pw may also be the betting password
  OpHandler handler;
};

const Operation* FindOp(int tp);

// The codes of a CreateProject or UploadCodes request, checked for the play the
// request names; nothing for other requests.
PreparedCodes PrepareCodes(int tp, const Pack& pack, const ServiceLimits& limits);

// Elements in the listed order, the optional ones possibly left out, nothing else.
bool ElementsInOrder(const Pack& pack, const Operation& op);
// The crc over the signature inputs; extra supplies inputs the pack lacks.
bool SignatureMatches(const Pack& pack, const Operation& op, const std::string& salt,
                      const std::string& missingInput = {});

// A balance reply signed over un, um and the extra text.
Reply BalanceReply(const OpContext& ctx, const User& user, const char* extraName = nullptr,
                   const std::string& extraValue = {});

// Handlers, by group.
Reply OpLogin(OpContext&);
Reply OpRegister(OpContext&);
Reply OpCheckUserName(OpContext&);
Reply OpCheckVersion(OpContext&);
Reply OpGetUserProfile(OpContext&);
Reply OpModifyUserInfo(OpContext&);
Reply OpGetAccountDetail(OpContext&);
Reply OpGetRecordTarget(OpContext&);
Reply OpGetWebUrl(OpContext&);

Reply OpGetIssueList(OpContext&);
Reply OpGetProjectList(OpContext&);
Reply OpGetProjectDetail(OpContext&);

Reply OpCreateProject(OpContext&);
Reply OpUploadCodes(OpContext&);
Reply OpJoinProject(OpContext&);
Reply OpCancelProject(OpContext&);
Reply OpCancelJoin(OpContext&);
Reply OpAddGuarantee(OpContext&);

Reply OpGetMyTrades(OpContext&);
Reply OpGetChaseList(OpContext&);
Reply OpStopChase(OpContext&);
Reply OpGetMatchInfo(OpContext&);

}  // namespace zer::sandbox
