#pragma once
// The plug-in object: it answers the host's interface, holds the host, the
// lottery and its list, and opens (and owns) the plug-in's windows.

#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

#include "gui/plugin/ClientCode.h"
#include "gui/plugin/PlugApi.h"
#include "gui/plugin/PlugStrings.h"

class QWidget;

namespace zer {

struct NetSetting {
  int NetType = 0;
  int Port = 0;
  std::string IP;
  std::string User;
  std::string Password;
};

class Tfzer_avadidMain : public QObject {
  Q_OBJECT
 public:
  Tfzer_avadidMain();
  ~Tfzer_avadidMain() override;
  Tfzer_avadidMain(const Tfzer_avadidMain&) = delete;
  Tfzer_avadidMain& operator=(const Tfzer_avadidMain&) = delete;

  // The interface handed to the host; it stays valid while the object lives.
  IPlugBase_filter* Interface() { return &iface_.base; }
  static Tfzer_avadidMain* FromInterface(IPlugBase_filter* iface);

  bool InitPlug(IHostBase_filter* host, int lotteryId);
  void SetUserInfo(const ::TUserInfo& info);
  ::TUserInfo GetUserInfo() const;
  int ShowLogin();
  void Logout();
  // The registration window (no login needed); its modal result.
  int ShowRegister();
  // The personal data window, behind the login gate.
  void ShowChangeInfo();
  void ShowAccountIn();
  void ShowAccountOut();
  // The statement (slot 13) and my bets (slot 14), behind the login gate.
  void ShowAccountDetail();
  void ShowMyTrade();
  // The filter's result as a purchase or a joint purchase (slot 15) or as the
  // bets of an own project (slot 16); true when the window closed with OK.
  bool ShowFilterFQ(int lotId, int playType, int betCount, const QString& lotName,
                    const QString& issue, std::string codes);
  bool ShowFilterUpFile(int lotId, int playType, int betCount, const QString& lotName,
                        const QString& issue, std::string codes);
  // The joint-purchase application window (no login needed).
  void ShowHMApp();
  void SetNetSetting(int netType, int port, const char* ip, const char* user, const char* password);

  // Passes when a user is logged in, after offering the login window if not.
  bool EnsureLogin();
  // Tells the host the current user record.
  void NotifyHost();

  int LotteryId() const { return lotteryId_; }
  const std::vector<LotteryEntry>& LottArys() const { return lottArys_; }
  const NetSetting& SavedNetSetting() const { return netSetting_; }

  // The window the plug-in's windows and boxes belong to: the host's active window.
  QWidget* OwnerWindow() const;
  // Keeps a window until this object goes (the windows it owns die with it).
  void Adopt(QWidget* window);

 private:
  struct Iface {
    IPlugBase_filter base;
    Tfzer_avadidMain* self;
  };
  Iface iface_;
  IHostBase_filter* host_ = nullptr;
  int lotteryId_ = 0;
  std::vector<LotteryEntry> lottArys_;
  NetSetting netSetting_;
  std::vector<QPointer<QWidget>> windows_;
};

// The question Logout asks.
QString LogoutQuestion(const std::string& userName);

}  // namespace zer
