#pragma once
// The logged-in session shared by every protocol client and window.

#include <string>
#include <string_view>

namespace zer {

struct TUserInfo {
  std::string UserName;
  std::string PassWord;     // as typed, trimmed
  std::string PassWordMd5;  // 32 upper-case hex digits, sent as "pw"
  double Money = 0;         // available balance, yuan
  double DMoney = 0;        // frozen funds, yuan
  int UserType = 0;
  std::string Spare;
  std::string Vf;
  std::string Guid;  // machine identifier
  std::string Sid;   // session identifier
  bool IsLogin = false;
  bool ShowMoney = false;
  int ClientCode = 0;  // sent as "bm" by purchases
};

// The process-wide session.
extern TUserInfo UserInfo;

// MD5 of the processor identification followed by the network address: the
// value requests send as "guid".
std::string MachineIdentifier();

// The check value of member web pages: MD5 of the web salt, the percent-encoded
// user name and the password digest.
std::string WebCheckValue(std::string_view webSalt, const TUserInfo& user);

}  // namespace zer
