/*
 * Checks the inputs of the registration and personal data windows and builds the TUserRegist
 * records sent after them. Each Check function tests its inputs in a fixed order and returns at
 * the first refusal, giving a message and the field to focus. An empty result means the inputs are
 * accepted. Password, contact and card changes share CheckConfirmingPassword for the betting
 * password. Their records start from ChangeRecord, which carries only the user name and the MD5
 * digest of the current password. The registration agent comes from Agent.dat, read with the
 * agentKey of the current settings.
 */
#include "core/account/AccountRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "core/common/FileUtil.h"
#include "core/common/ListFile.h"
#include "core/common/Settings.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/common/velSimpleXml.h"

namespace zer {
namespace {

constexpr const char* kAgentFile = "System\\Data\\LottClient\\Agent.dat";

// A UTF-8 byte of the form 10xxxxxx continues a character, so counting only the other bytes counts
// code points.
bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), IsDigit);
}

// Any byte at 0x80 or above is refused, so letters of other scripts fail the e-mail rule.
bool IsEmailChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x80 && (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '@');
}

template <typename Field>
TInputCheck<Field> Refuse(const char* message, Field field) {
  return TInputCheck<Field>::Refuse(message, field);
}

}  // namespace

// Example: "张三ab" is 8 bytes but 4 characters, since each Chinese character takes three bytes and
// two of those are continuation bytes.
int CharLength(std::string_view text) {
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

bool IsValidEmail(std::string_view a) {
  if (!std::all_of(a.begin(), a.end(), IsEmailChar)) return false;
  if (a.empty() || a.front() == '.' || a.find("..") != std::string_view::npos) return false;
  const size_t at = a.find('@');
  if (at == std::string_view::npos || a.find('@', at + 1) != std::string_view::npos) return false;
  if (at + 1 == a.size()) return false;
  // The check above makes at + 1 smaller than the size, so a[at + 1] is in range here.
  if ((at > 0 && a[at - 1] == '.') || a[at + 1] == '.') return false;
  const size_t lastDot = a.rfind('.');
  return lastDot != std::string_view::npos && lastDot > at && lastDot + 1 < a.size();
}

TInputCheck<RegisterField> CheckRegisterInput(const TRegisterInput& in) {
  using F = RegisterField;
  const auto badLength = [](const std::string& p) {
    const int n = CharLength(p);
    return n < kPasswordMinLength || n > kPasswordMaxLength;
  };
  // Only the first failing check is reported, so an empty user name hides every later error.
  if (in.userName.empty()) return Refuse("用户名不能为空!", F::UserName);
  // Lengths count characters, not bytes: a 6-character Chinese password passes although it is 18
  // bytes long.
  if (badLength(in.loginPassword)) return Refuse("普通密码长度不正确!", F::LoginPassword);
  if (in.loginPassword != in.loginConfirm)
    return Refuse("普通密码与其确认密码不一致!", F::LoginPassword);
  if (badLength(in.bettingPassword)) return Refuse("投注密码长度不正确!", F::BettingPassword);
  if (in.bettingPassword != in.bettingConfirm)
    return Refuse("投注密码与其确认密码不一致!", F::BettingPassword);
  if (in.realName.empty()) return Refuse("真实姓名不能为空!", F::RealName);
  if (!IsValidEmail(in.email)) return Refuse("邮箱地址格式不正确!", F::Email);
  // Index 0 is the prompt item, so a real question must be chosen.
  if (in.questionIndex <= 0) return Refuse("请选择密码提示问题!", F::Question);
  if (in.answer.empty()) return Refuse("提示问题回答不能为空!", F::Answer);
  if (!in.termsAccepted) return Refuse("请选择接受条款!", F::Terms);
  return {};
}

TRegisterAgent AgentOfText(const std::string* agentText) {
  TRegisterAgent agent;
  if (agentText == nullptr) return agent;
  agent.name = TSimpleXml::ReadValue(*agentText, {"agentName"});
  // A missing or empty agentName falls back to "zenlot", and a missing agentID2 gives "0".
  if (agent.name.empty()) agent.name = "zenlot";
  agent.id = TSimpleXml::ReadValueDef(*agentText, {"agentID2"}, "0");
  return agent;
}

TRegisterAgent ReadRegisterAgent() {
  const std::string path = ExpandAppPath(kAgentFile);
  // With no file the defaults come back at once; a file that cannot be read, or absent settings,
  // leaves the text empty, and AgentOfText then also gives the defaults.
  if (!FileExists(path)) return AgentOfText(nullptr);
  std::string text;
  const ServiceSettings* settings = CurrentSettings();
  if (settings == nullptr || !LoadListText(path, text, settings->agentKey)) text.clear();
  return AgentOfText(&text);
}

// The passwords go into the record as typed: pw is the betting password and pwf the login
// password, unlike the change records, which carry digests.
TUserRegist RegisterRecord(const TRegisterInput& in, int questionId, const TRegisterAgent& agent) {
  TUserRegist r;
  r.un = in.userName;
  r.pw = in.bettingPassword;
  r.pwf = in.loginPassword;
  r.tn = in.realName;
  r.sx = "1";
  r.bz = "0";
  r.bt = "0";
  r.em = in.email;
  r.que = questionId;
  r.anw = in.answer;
  r.cf = agent.name;
  r.cf2 = agent.id;
  return r;
}

// Emptiness is checked first, then the length of each trimmed text, then the match with the stored
// password. So "  12345  " is refused as too short, though its raw length is 9.
TPasswordCheck CheckPasswordChange(const std::string& oldPassword, const std::string& newPassword,
                                   const std::string& confirm, const std::string& storedPassword) {
  using F = ChangeField;
  TPasswordCheck check;
  const auto refuse = [&check](const char* message, F field) {
    check.message = message;
    check.field = field;
    return check;
  };
  if (oldPassword.empty()) return refuse("请输入原来的投注密码!", F::OldPassword);
  if (newPassword.empty()) return refuse("请输入新的投注密码!", F::NewPassword);
  if (confirm.empty()) return refuse("请输入新密码确认!", F::Confirm);
  const std::pair<const std::string*, F> inputs[] = {
      {&oldPassword, F::OldPassword}, {&newPassword, F::NewPassword}, {&confirm, F::Confirm}};
  for (const auto& [text, field] : inputs)
    if (CharLength(Trim(*text)) < kPasswordMinLength) return refuse("密码长度不能小于6位!", field);
  // The untrimmed text is compared with storedPassword, while the length check above used the
  // trimmed one.
  if (oldPassword != storedPassword) return refuse("投注密码与确认密码不正确!", F::OldPassword);
  if (newPassword != confirm) {
    // Only a mismatched confirmation asks to empty all three edits, and the focus still goes to
    // the old password field.
    check.clearPasswords = true;
    return refuse("新的投注密码和原始投注密码不一致!", F::OldPassword);
  }
  return check;
}

namespace {

// The betting password that confirms a contact or card change.
TInputCheck<ChangeField> CheckConfirmingPassword(const std::string& password,
                                                 const std::string& storedPassword) {
  // The match is tested before the length, so a wrong password is reported as wrong whatever its
  // length.
  if (password != storedPassword) return Refuse("投注密码不正确!", ChangeField::Password);
  if (CharLength(Trim(password)) < kPasswordMinLength)
    return Refuse("密码长度不能小于6位!", ChangeField::Password);
  return {};
}

}  // namespace

TInputCheck<ChangeField> CheckContactChange(const TContactInput& in,
                                            const std::string& storedPassword) {
  using F = ChangeField;
  const std::string postcode = Trim(in.postcode);
  // An empty postcode is allowed; otherwise it must be exactly six ASCII digits.
  if (!postcode.empty() && !(postcode.size() == 6 && AllDigits(postcode)))
    return Refuse("邮编格式不正确!", F::Postcode);
  const std::string telephone = Trim(in.telephone);
  // An empty telephone passes; otherwise only digits and '-' are allowed.
  if (!std::all_of(telephone.begin(), telephone.end(),
                   [](char c) { return IsDigit(c) || c == '-'; }))
    return Refuse("联系电话格式不正确!", F::Telephone);
  if (!IsValidEmail(in.email)) return Refuse("邮箱格式不正确!", F::Email);
  const std::string qq = Trim(in.qq);
  // An empty QQ passes, since all_of holds on an empty text; otherwise it must be at most 11
  // digits.
  if (!AllDigits(qq) || qq.size() > 11) return Refuse("QQ号码格式不正确!", F::QQ);
  return CheckConfirmingPassword(in.password, storedPassword);
}

TInputCheck<ChangeField> CheckCardChange(const TCardInput& in, const std::string& storedPassword) {
  if (in.number.empty()) return Refuse("请输入银行卡号码!", ChangeField::CardNumber);
  if (in.bankName.empty()) return Refuse("请输入银行卡开户银行!", ChangeField::CardBank);
  return CheckConfirmingPassword(in.password, storedPassword);
}

// Trimming before hashing keeps spaces around the typed password out of the digest; Md5Str turns
// the string it is given into its digest.
std::string PasswordDigest(std::string_view password) {
  std::string digest = Trim(password);
  TMd5Encrypt::Md5Str(digest);
  return digest;
}

namespace {

TUserRegist ChangeRecord(const std::string& userName, std::string_view password) {
  TUserRegist r;
  r.un = userName;
  r.pw = PasswordDigest(password);
  r.sx = "0";
  return r;
}

}  // namespace

TUserRegist PasswordChangeRecord(const std::string& userName, const std::string& oldPassword,
                                 const std::string& newPassword) {
  // pw carries the old password's digest, and pwf carries the new one's.
  TUserRegist r = ChangeRecord(userName, oldPassword);
  r.pwf = PasswordDigest(newPassword);
  r.bz = "0";
  r.bt = "0";
  return r;
}

TUserRegist ContactChangeRecord(const std::string& userName, const TContactInput& in) {
  TUserRegist r = ChangeRecord(userName, in.password);
  r.ad = in.address;
  r.pc = in.postcode;
  r.tp = in.telephone;
  r.em = in.email;
  r.qq = in.qq;
  r.bz = "0";
  r.bt = "0";
  return r;
}

TUserRegist CardChangeRecord(const std::string& userName, const TCardInput& in) {
  TUserRegist r = ChangeRecord(userName, in.password);
  r.bc = in.number;
  r.bn = in.bankName;
  // A local card sends bz "0", any other "1"; bt carries the bank code as decimal text.
  r.bz = in.localRegion ? "0" : "1";
  r.bt = std::to_string(in.bankCode);
  return r;
}

// Each step goes back one whole character, skipping continuation bytes, so no multibyte character
// is split. Example: "6222123456" gives "622212****", and a number of four characters or fewer
// gives just "****".
std::string MaskedCardNumber(std::string_view number) {
  if (number.empty()) return {};
  size_t end = number.size();
  for (int kept = 0; kept < 4 && end > 0; ++kept) {
    --end;
    while (end > 0 && IsContinuationByte(number[end])) --end;
  }
  return std::string(number.substr(0, end)) + "****";
}

int RechargeAmount(std::string_view text) {
  const double value = StrToFloatDef(text, 0);
  // The negated comparison also catches NaN; zero and negative amounts give 0.
  if (!(value > 0)) return 0;
  // Clamping at INT32_MAX keeps the cast in range; "12.9" gives 12.
  return value >= INT32_MAX ? INT32_MAX : static_cast<int>(std::trunc(value));
}

}  // namespace zer
