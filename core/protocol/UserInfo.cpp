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

std::string WebCheckValue(std::string_view webSalt, const TUserInfo& user) {
  std::string text = std::string(webSalt) + UrlEncode(user.UserName) + user.PassWordMd5;
  TMd5Encrypt::Md5Str(text);
  return text;
}

std::string MemberPageQuery(int type, const TUserInfo& user, std::string_view webSalt,
                            const std::vector<TPageField>& fields) {
  const std::string name = UrlEncode(user.UserName);
  std::string query = "type=" + std::to_string(type) + "&sid=" + user.Sid + "&UserName=" + name +
                      "&Password=" + user.PassWordMd5;
  std::string crc = std::string(webSalt) + name + user.PassWordMd5;
  for (const TPageField& f : fields) {
    query += "&" + f.name + "=" + f.value;
    if (f.isSigned) crc += f.value;
  }
  TMd5Encrypt::Md5Str(crc);
  return query + "&crc=" + crc;
}

}  // namespace zer
