#pragma once
// Settings, session and wire helpers shared by the protocol tests.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/common/GbkCodec.h"
#include "core/common/Settings.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/protocol/UserInfo.h"

namespace zer::test {

// 16 ASCII letters and 4 full-width marks, like the real salt.
inline const std::string kSalt = "AbCdEfGhIjKlMnOp，。！？";
inline const std::string kPw = "0123456789ABCDEF0123456789ABCDEF";

inline std::string MakeTempDir() {
  std::string dir = std::filesystem::temp_directory_path() / "zer_protocol_XXXXXX";
  return mkdtemp(dir.data());
}

// Settings pointing every address at host (e.g. "http://127.0.0.1:1234").
inline ServiceSettings SettingsFor(const std::string& host) {
  ServiceSettings s;
  s.requestUrl = host + "/buyserver/RequestCenter.aspx";
  s.mainHost = s.clientHost = host;
  s.requestSalt = kSalt;
  s.webSalt = "webSalt0123456789";
  s.connectTimeout = 2;
  s.timeout = 5;
  s.agentKey = "11111111-2222-3333-4444-555555555555";
  s.versionKey = "66666666-7777-8888-9999-AAAAAAAAAAAA";
  s.sysSetKey = "BBBBBBBB-CCCC-DDDD-EEEE-FFFFFFFFFFFF";
  s.userInfoKey = "00000000-1111-2222-3333-444444444444";
  return s;
}

inline void UseHost(const std::string& host) {
  // The environment's proxy must not carry our loopback requests away.
  unsetenv("http_proxy");
  unsetenv("HTTP_PROXY");
  SetCurrentSettings(SettingsFor(host));
}

inline void SetSession() {
  UserInfo = TUserInfo();
  UserInfo.UserName = "张三";
  UserInfo.PassWordMd5 = kPw;
  UserInfo.UserType = 1;
  UserInfo.Sid = "S1";
  UserInfo.Guid = "G1";
  UserInfo.Vf = "V1";
  UserInfo.ClientCode = 19;
  UserInfo.IsLogin = true;
}

// MD5 of a hand-written signature input (UTF-8, hashed as GBK).
inline std::string Md5Of(const std::string& utf8) {
  return TMd5Encrypt::Md5OfBytes(Utf8ToGbk(utf8));
}

// A reply envelope with state 1 for reply type tp and further elements.
inline std::string Envelope(int tp, const std::string& elements = "",
                            const std::string& state = "1") {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><xml tp=\"" + std::to_string(tp) +
         "\"><state>" + state + "</state>" + elements + "</xml>";
}

}  // namespace zer::test
