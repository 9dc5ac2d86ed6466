#pragma once
// Conversions between the plug-in interface's records and the program's own.

#include <QString>
#include <string>
#include <vector>

#include "gui/plugin/PlugApi.h"
#include "core/protocol/UserInfo.h"

namespace zer {

PlugStr NewPlugStr(const std::string& utf8);
std::string PlugStrToUtf8(const PlugChar* text);
QString PlugStrToQString(const PlugChar* text);

// A deep copy of the program's record in interface form (new texts).
::TUserInfo ToPlugUserInfo(const TUserInfo& info);
// The interface record as the program's record (the texts are copied).
TUserInfo FromPlugUserInfo(const ::TUserInfo& info);

// One lottery of the host's list, as the windows use it.
struct LotteryEntry {
  int LotId = 0;
  std::string LotName;
  int LotGroup = 0;
};
std::vector<LotteryEntry> FromPlugLottArys(const TLottArys& list);

}  // namespace zer
