#pragma once
// The process-wide user record of the plug-in.
// Until the protocol layer's record is in the tree, a local one of the same shape stands in.

#if __has_include("core/protocol/UserInfo.h")
#include "core/protocol/UserInfo.h"
#else
#include <string>

namespace zer {

struct TUserInfo {
  std::string UserName;
  std::string PassWord;
  std::string PassWordMd5;
  double Money = 0;
  double DMoney = 0;
  int UserType = 0;
  std::string Spare;
  std::string Vf;
  std::string Guid;
  std::string Sid;
  bool IsLogin = false;
  bool ShowMoney = false;
  int ClientCode = 0;
};

extern TUserInfo UserInfo;

}  // namespace zer
#define ZER_LOCAL_USER_RECORD 1
#endif
