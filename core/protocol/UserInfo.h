#pragma once
// The logged-in session shared by every protocol client and window.

#include <string>
#include <string_view>
#include <vector>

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

// A value a member page's query carries after the password; a signed one is
// also appended, in order, to what the check value covers.
struct TPageField {
  std::string name;
  std::string value;
  bool isSigned = false;
};

// The query of a member web page of the given type:
// "type=T&sid=..&UserName=<encoded>&Password=<digest>[&name=value...]&crc=.."
// with crc the MD5 of the web salt, the encoded name, the digest and the signed values.
std::string MemberPageQuery(int type, const TUserInfo& user, std::string_view webSalt,
                            const std::vector<TPageField>& fields = {});

// The page types of those queries.
inline constexpr int kWithdrawalPage = 4;
inline constexpr int kProjectPage = 5;
inline constexpr int kPaymentPage = 6;

}  // namespace zer
