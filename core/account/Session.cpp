/*
 * Runs a login as three steps: send the trimmed credentials, read the reply into the shared
 * UserInfo record, then report the client version. LogIn chains the steps and stops at the first
 * failure; LogOut resets a given user record.
 */
#include "core/account/Session.h"

#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/protocol/ecProtocol.h"

namespace zer {

bool SendLogin(TecProtocol& client, const std::string& userName, const std::string& password,
               std::string& reply) {
  return client.Login(Trim(userName), Trim(password), reply);
}

bool AcceptLogin(TecProtocol& client, const std::string& reply, const std::string& password,
                 int clientCode) {
  // The reply is read into UserInfo first, and IsLogin is then tested, so a reply that does not
  // verify leaves the password fields untouched.
  client.ReadLoginReply(reply);
  if (!UserInfo.IsLogin) return false;
  UserInfo.PassWord = Trim(password);
  // Copied first so that PassWord keeps the trimmed text while PassWordMd5 becomes its digest.
  UserInfo.PassWordMd5 = UserInfo.PassWord;
  TMd5Encrypt::Md5Str(UserInfo.PassWordMd5);
  UserInfo.ClientCode = clientCode;
  return true;
}

void ReportVersion(TecProtocol& client, const std::string& machineId) {
  std::string reply;
  // The reply and the result are dropped, so LogIn succeeds whatever this call returns.
  client.CheckVersion(2, machineId, reply);
}

bool LogIn(TecProtocol& client, const std::string& userName, const std::string& password,
           int clientCode) {
  std::string reply;
  if (!SendLogin(client, userName, password, reply)) return false;
  if (!AcceptLogin(client, reply, password, clientCode)) return false;
  // Runs only after AcceptLogin succeeds, and sends UserInfo.Guid as the machine identifier.
  ReportVersion(client, UserInfo.Guid);
  return true;
}

void LogOut(TUserInfo& user) {
  user.UserName.clear();
  user.PassWord.clear();
  user.PassWordMd5.clear();
  user.Money = 0;
  user.DMoney = 0;
  user.UserType = 0;
  user.IsLogin = false;
  user.ShowMoney = false;
}

}  // namespace zer
