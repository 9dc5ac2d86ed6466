#pragma once
// A program folder of its own with settings whose service address refuses
// every connection, for window tests that must not reach any server.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <string>

#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/protocol/UserInfo.h"

namespace zer::test {

// A local port nobody listens on.
inline int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  bind(fd, reinterpret_cast<sockaddr*>(&a), n);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  close(fd);
  return ntohs(a.sin_port);
}

inline ServiceSettings OfflineSettings() {
  const std::string base = "http://127.0.0.1:" + std::to_string(ClosedPort());
  ServiceSettings s;
  s.requestUrl = base + "/buyserver/RequestCenter.aspx";
  s.mainHost = s.clientHost = base;
  s.requestSalt = "ABCDEFGHIJ0123456789";
  s.webSalt = "websalt-17-chars!";
  s.connectTimeout = 2;
  s.timeout = 5;
  s.agentKey = s.versionKey = s.sysSetKey = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
  s.userInfoKey = "1A2B3C4D-5E6F-7081-92A3-B4C5D6E7F809";
  return s;
}

// A port that takes connections and never answers: the service hangs.
class SilentService {
 public:
  SilentService() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    bind(fd_, reinterpret_cast<sockaddr*>(&a), n);
    listen(fd_, 16);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
  }
  ~SilentService() { close(fd_); }
  ServiceSettings Settings() const {
    ServiceSettings s = OfflineSettings();
    const std::string base = "http://127.0.0.1:" + std::to_string(port_);
    s.requestUrl = base + "/buyserver/RequestCenter.aspx";
    s.mainHost = s.clientHost = base;
    s.timeout = 120;  // without a way to stop it, the window would wait minutes
    return s;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Points the process at a fresh folder and settings; restores both afterwards.
class ProgramFolder {
 public:
  explicit ProgramFolder(const ServiceSettings& settings = OfflineSettings())
      : previous_(AppFolder()) {
    SetAppFolder(dir_.path().toStdString());
    SetCurrentSettings(settings);
    UserInfo = TUserInfo{};
  }
  ~ProgramFolder() {
    SetAppFolder(previous_);
    ResetCurrentSettings();
    UserInfo = TUserInfo{};
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;
  std::string Path(const std::string& relative) const { return ExpandAppPath(relative); }

 private:
  QTemporaryDir dir_;
  std::string previous_;
};

}  // namespace zer::test
