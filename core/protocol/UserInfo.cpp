#include "core/protocol/UserInfo.h"

#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"

namespace zer {

TUserInfo UserInfo;

std::string MachineIdentifier() {
  // The network address is never empty (the zero address at worst).
  std::string id = GetCpuIdStr() + GetMacAddress();
  TMd5Encrypt::Md5Str(id);
  return id;
}

namespace {

// MD5 of the web salt, the encoded name, the password digest and what follows them.
std::string PageCheckValue(std::string_view webSalt, std::string_view encodedName,
                           const TUserInfo& user, std::string_view signedTail) {
  std::string text = std::string(webSalt);
  text.append(encodedName).append(user.PassWordMd5).append(signedTail);
  TMd5Encrypt::Md5Str(text);
  return text;
}

}  // namespace

std::string WebCheckValue(std::string_view webSalt, const TUserInfo& user) {
  return PageCheckValue(webSalt, UrlEncode(user.UserName), user, {});
}

std::string MemberPageQuery(int type, const TUserInfo& user, std::string_view webSalt,
                            const std::vector<TPageField>& fields) {
  const std::string name = UrlEncode(user.UserName);
  std::string query = "type=" + std::to_string(type) + "&sid=" + user.Sid + "&UserName=" + name +
                      "&Password=" + user.PassWordMd5;
  std::string signedTail;
  for (const TPageField& f : fields) {
    query += "&" + f.name + "=" + f.value;
    if (f.isSigned) signedTail += f.value;
  }
  return query + "&crc=" + PageCheckValue(webSalt, name, user, signedTail);
}

}  // namespace zer
