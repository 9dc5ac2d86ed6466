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

}  // namespace zer
