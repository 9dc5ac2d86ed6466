#pragma once
// The input rules of the registration and personal data windows and the
// records they send. Every check stops at the first failure and names the
// input that takes the focus.

#include <string>
#include <string_view>

#include "core/common/InputCheck.h"
#include "core/protocol/ecDefine.h"

namespace zer {

// The e-mail rule of both windows: ASCII letters, digits, "-", "_", "." and one
// "@", with a dotted host after it and no dot at an edge or beside another dot.
bool IsValidEmail(std::string_view address);

// Length in characters (code points) of a UTF-8 text.
int CharLength(std::string_view text);

// Registration --------------------------------------------------------------

// Password lengths the service takes, in characters.
inline constexpr int kPasswordMinLength = 6;
inline constexpr int kPasswordMaxLength = 15;

struct TRegisterInput {
  std::string userName;
  std::string loginPassword;
  std::string loginConfirm;
  std::string bettingPassword;
  std::string bettingConfirm;
  std::string realName;
  std::string email;
  int questionIndex = 0;  // 0: the prompt item
  std::string answer;
  bool termsAccepted = true;
};

// A refused login or betting password empties both edits of its pair; refused
// terms are ticked again.
enum class RegisterField {
  None,
  UserName,
  LoginPassword,
  BettingPassword,
  RealName,
  Email,
  Question,
  Answer,
  Terms
};

TInputCheck<RegisterField> CheckRegisterInput(const TRegisterInput& input);

// The agent an installation registers its users for.
struct TRegisterAgent {
  std::string name = "zenlot";
  std::string id = "0";
};
// From Agent.dat's tag text; an absent file gives the defaults.
TRegisterAgent AgentOfText(const std::string* agentText);
// Agent.dat of the program folder, read with the installation's key.
TRegisterAgent ReadRegisterAgent();

TUserRegist RegisterRecord(const TRegisterInput& input, int questionId,
                           const TRegisterAgent& agent);

// Recharge -------------------------------------------------------------------

// The least amount the payment page takes, in yuan.
inline constexpr int kLeastRecharge = 5;

// The whole yuan of a typed amount (the fraction dropped; 0 when empty or not a number).
int RechargeAmount(std::string_view text);

// Personal data -------------------------------------------------------------

enum class ChangeField {
  None,
  OldPassword,
  NewPassword,
  Confirm,
  Postcode,
  Telephone,
  Email,
  QQ,
  Password,
  CardNumber,
  CardBank
};

struct [[nodiscard]] TPasswordCheck : TInputCheck<ChangeField> {
  bool clearPasswords = false;  // the old, new and confirmation edits are emptied
};

// storedPassword: the logged-in user's password.
TPasswordCheck CheckPasswordChange(const std::string& oldPassword, const std::string& newPassword,
                                   const std::string& confirm, const std::string& storedPassword);

struct TContactInput {
  std::string address;
  std::string postcode;
  std::string telephone;
  std::string email;
  std::string qq;
  std::string password;  // the betting password that confirms the change
};
TInputCheck<ChangeField> CheckContactChange(const TContactInput& input,
                                            const std::string& storedPassword);

struct TCardInput {
  std::string number;
  std::string bankName;
  int bankCode = 0;         // bt: 0 招商银行, 1 其它, 2 工商银行, 3 建设银行
  bool localRegion = true;  // bz 0, else 1
  std::string password;
};
TInputCheck<ChangeField> CheckCardChange(const TCardInput& input,
                                         const std::string& storedPassword);

// The records of ModifyUserInfo kinds 1, 2 and 3. The password travels only as
// MD5 digests: pw the current one, pwf (sent as pwn) the new one.
TUserRegist PasswordChangeRecord(const std::string& userName, const std::string& oldPassword,
                                 const std::string& newPassword);
TUserRegist ContactChangeRecord(const std::string& userName, const TContactInput& input);
TUserRegist CardChangeRecord(const std::string& userName, const TCardInput& input);

// The digest requests send for a password (trimmed first).
std::string PasswordDigest(std::string_view password);

// The current card as shown: without its last four characters, then "****"
// (nothing for no card).
std::string MaskedCardNumber(std::string_view number);

}  // namespace zer
