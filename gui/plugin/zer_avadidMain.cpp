/*
 * Implements the host's plug-in interface as a table of free functions, each of which recovers the
 * Tfzer_avadidMain from the interface pointer and forwards to it. InitPlug stores the host and
 * copies the host's user record and lottery list. Each later Show call creates a window owned by
 * the host's active window, adopts it, primes it, runs it modally and deletes it. User changes
 * from the login and joint-purchase windows, and logouts, are pushed back through NotifyHost.
 * Reference counting is switched off, so the host ends the object through FreePlug.
 */
#include "gui/plugin/zer_avadidMain.h"

#include <QApplication>
#include <QWidget>
#include <cstring>

#include "core/account/Session.h"
#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/AccountDetail.h"
#include "gui/account/AddMoney.h"
#include "gui/account/ChangeInfo.h"
#include "gui/account/RegisterUser.h"
#include "gui/account/TradeSearch.h"
#include "gui/account/ecLogin.h"
#include "gui/lotto/FQ_Filter.h"
#include "gui/lotto/UpFile_Filter.h"
#include "gui/plugin/DLT_HMApp.h"
#include "gui/plugin/HostLotteryList.h"
#include "gui/plugin/WindowOpeners.h"
#include "gui/plugin/Withdrawal.h"
#include "gui/plugin/uFrmShowURL.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

// Slots of the interface: each forwards to the object behind it.
Tfzer_avadidMain* Self(IPlugBase_filter* iface) {
  // Valid only for pointers handed out by Interface().
  return Tfzer_avadidMain::FromInterface(iface);
}

int32_t QueryInterface(IPlugBase_filter* iface, const PlugGuid* iid, void** object) {
  static const PlugGuid plugIid = IID_IPlugBase_filter_INIT;
  static const PlugGuid unknownIid = IID_IInterface_INIT;
  if (!object) return PLUG_E_NOINTERFACE;
  // Both identities are answered with the same pointer and no reference is added. A null iid
  // matches neither identity, so the out-pointer is cleared and no interface is reported.
  const auto same = [iid](const PlugGuid& g) { return iid && std::memcmp(iid, &g, sizeof g) == 0; };
  if (same(plugIid) || same(unknownIid)) {
    *object = iface;
    return PLUG_S_OK;
  }
  *object = nullptr;
  return PLUG_E_NOINTERFACE;
}

// The interface does not count: the host's reference keeps nothing alive.
int32_t NoCount(IPlugBase_filter*) {
  // Fills both counting slots of the table, so no reference count decides when the object dies.
  return -1;
}

PlugBool InitPlug(IPlugBase_filter* i, IHostBase_filter* host, int32_t lotteryId) {
  return Self(i)->InitPlug(host, lotteryId) ? 1 : 0;
}
void SetUserInfo(IPlugBase_filter* i, const ::TUserInfo* info) {
  // A null record from the host is ignored rather than clearing the current user.
  if (info) Self(i)->SetUserInfo(*info);
}
void GetUserInfo(IPlugBase_filter* i, ::TUserInfo* result) {
  if (result) *result = Self(i)->GetUserInfo();
}
PlugBool FreePlug(IPlugBase_filter* i) {
  // The interface lives inside the deleted object, so the host must not use i after this returns.
  delete Self(i);
  return 1;
}
int32_t ShowLogin(IPlugBase_filter* i) {
  return Self(i)->ShowLogin();
}
void Logout(IPlugBase_filter* i) {
  Self(i)->Logout();
}
int32_t ShowRegister(IPlugBase_filter* i) {
  return Self(i)->ShowRegister();
}
void ShowChangeInfo(IPlugBase_filter* i) {
  Self(i)->ShowChangeInfo();
}
void ShowAccountIn(IPlugBase_filter* i) {
  Self(i)->ShowAccountIn();
}
void ShowAccountOut(IPlugBase_filter* i) {
  Self(i)->ShowAccountOut();
}
void ShowAccountDetail(IPlugBase_filter* i) {
  Self(i)->ShowAccountDetail();
}
void ShowMyTrade(IPlugBase_filter* i) {
  Self(i)->ShowMyTrade();
}
PlugBool ShowFilterFQ(IPlugBase_filter* i, int32_t lotId, int32_t playType, int32_t betCount,
                      PlugStr lotName, PlugStr issue, PlugStr codes) {
  // Host strings become QString for the display texts and UTF-8 for the bet codes. The bool result
  // becomes the host's 1 or 0.
  return Self(i)->ShowFilterFQ(lotId, playType, betCount, PlugStrToQString(lotName),
                               PlugStrToQString(issue), PlugStrToUtf8(codes))
             ? 1
             : 0;
}
PlugBool ShowFilterUpFile(IPlugBase_filter* i, int32_t lotId, int32_t playType, int32_t betCount,
                          PlugStr lotName, PlugStr issue, PlugStr codes) {
  return Self(i)->ShowFilterUpFile(lotId, playType, betCount, PlugStrToQString(lotName),
                                   PlugStrToQString(issue), PlugStrToUtf8(codes))
             ? 1
             : 0;
}
void ShowHMApp(IPlugBase_filter* i) {
  Self(i)->ShowHMApp();
}
void SetNetSetting(IPlugBase_filter* i, int32_t netType, int32_t port, const char* ip,
                   const char* user, const char* password) {
  Self(i)->SetNetSetting(netType, port, ip, user, password);
}

// Entries are positional and follow the host's table order, counting from zero as the header's
// slot numbers do. For example, ShowAccountDetail is entry 13 and ShowFilterFQ is entry 15.
const IPlugBase_filterVtbl kVtbl = {
    QueryInterface, NoCount,           NoCount,     InitPlug,     SetUserInfo,      GetUserInfo,
    FreePlug,       ShowLogin,         Logout,      ShowRegister, ShowChangeInfo,   ShowAccountIn,
    ShowAccountOut, ShowAccountDetail, ShowMyTrade, ShowFilterFQ, ShowFilterUpFile, ShowHMApp,
    SetNetSetting,
};

std::string Utf8OrEmpty(const char* text) {
  return text ? std::string(text) : std::string();
}

}  // namespace

Tfzer_avadidMain::Tfzer_avadidMain() : iface_{{&kVtbl}, this} {
  setObjectName(QStringLiteral("fzer_avadidMain"));
  RegisterWindowOpeners();
  InstallUiRequestGuard();
}

Tfzer_avadidMain::~Tfzer_avadidMain() {
  // Windows already deleted read as null through QPointer, and deleting null does nothing.
  for (const QPointer<QWidget>& w : windows_) delete w.data();
}

Tfzer_avadidMain* Tfzer_avadidMain::FromInterface(IPlugBase_filter* iface) {
  // Works because base is the first member of Iface, so the interface address is also the Iface
  // address.
  return reinterpret_cast<Iface*>(iface)->self;
}

bool Tfzer_avadidMain::InitPlug(IHostBase_filter* host, int lotteryId) {
  SetProcessClientCode(19);
  host_ = host;
  lotteryId_ = lotteryId;
  // The plug-in has no window of its own to re-parent: the host's record and list
  // are fetched at once.
  if (host_ && host_->lpVtbl) {
    ::TUserInfo record{};
    host_->lpVtbl->GetUserInfo(host_, &record);
    UserInfo = FromPlugUserInfo(record);
    PlugUserInfoClear(&record);
    TLottArys list{nullptr, 0};
    host_->lpVtbl->GetLottArys(host_, &list);
    lottArys_ = FromPlugLottArys(list);
    PlugLottArysFree(&list);
    SetHostLotteryList(lottArys_);
  }
  // Reports success even without a host; in that case the user and the lottery list stay as they
  // were.
  return true;
}

void Tfzer_avadidMain::SetUserInfo(const ::TUserInfo& info) {
  // ShowMoney is a local choice that the host's record must not overwrite. With it true here and
  // false in info, it stays true.
  const bool showMoney = UserInfo.ShowMoney;
  UserInfo = FromPlugUserInfo(info);
  UserInfo.ShowMoney = showMoney;
}

::TUserInfo Tfzer_avadidMain::GetUserInfo() const {
  return ToPlugUserInfo(UserInfo);
}

QWidget* Tfzer_avadidMain::OwnerWindow() const {
  // Null without an application. Otherwise it is the active window, which may also be null and
  // then leaves the window unowned.
  return QApplication::instance() ? QApplication::activeWindow() : nullptr;
}

void Tfzer_avadidMain::Adopt(QWidget* window) {
  // Drops entries whose windows are already deleted, so the list holds only live windows plus the
  // new one.
  std::erase_if(windows_, [](const QPointer<QWidget>& w) { return w.isNull(); });
  windows_.emplace_back(window);
}

void Tfzer_avadidMain::NotifyHost() {
  // Without a host, or with a host that has no table, changes stay local.
  if (!host_ || !host_->lpVtbl) return;
  ::TUserInfo record = ToPlugUserInfo(UserInfo);
  host_->lpVtbl->UserInfoChange(host_, &record);
  PlugUserInfoClear(&record);
}

int Tfzer_avadidMain::ShowLogin() {
  // Without an application no window can be made, so 0 is the result.
  if (!QApplication::instance()) return 0;
  auto* login = new TfecLogin(OwnerWindow());
  Adopt(login);
  // Whenever the window reports a login, the host receives the new user record.
  login->OnLogin = [this](QObject&) { NotifyHost(); };
  const int result = ShowModal(*login);
  // Deleted as soon as the modal loop ends; its entry in windows_ turns null and Adopt prunes it
  // later.
  delete login;
  return result;
}

bool Tfzer_avadidMain::EnsureLogin() {
  if (UserInfo.IsLogin) return true;
  // The login window's result is ignored and only the user state afterwards decides, so a
  // cancelled login gives false.
  ShowLogin();
  return UserInfo.IsLogin;
}

QString LogoutQuestion(const std::string& userName) {
  return QStringLiteral("您是否确定要注销\"%1\"？").arg(QString::fromStdString(userName));
}

void Tfzer_avadidMain::Logout() {
  // Does nothing without a logged-in user. A No answer also leaves the session and the host
  // untouched.
  if (!UserInfo.IsLogin) return;
  if (!AskYesNo(OwnerWindow(), LogoutQuestion(UserInfo.UserName))) return;
  LogOut(UserInfo);
  NotifyHost();
}

void Tfzer_avadidMain::ShowAccountOut() {
  if (!QApplication::instance() || !EnsureLogin()) return;
  // Adopts no window, because the page helper builds and deletes its own dialog; its result is
  // dropped.
  ShowWithdrawalPage(OwnerWindow());
}

void Tfzer_avadidMain::ShowHMApp() {
  // No login gate here, but the window still tells the host about the user changes it makes.
  if (!QApplication::instance()) return;
  auto* window = new TfDLT_HMApp(OwnerWindow());
  Adopt(window);
  window->OnUserChange = [this](QObject&) { NotifyHost(); };
  window->SetLottery(lotteryId_, lottArys_);
  ShowModal(*window);
  delete window;
}

int Tfzer_avadidMain::ShowRegister() {
  if (!QApplication::instance()) return 0;
  auto* window = new TFRegisterFrm(OwnerWindow());
  Adopt(window);
  window->LoadQuestions();
  const int result = ShowModal(*window);
  delete window;
  return result;
}

void Tfzer_avadidMain::ShowChangeInfo() {
  if (!QApplication::instance() || !EnsureLogin()) return;
  auto* window = new TFChangeInfo(OwnerWindow());
  Adopt(window);
  window->LoadUserData();
  ShowModal(*window);
  delete window;
}

void Tfzer_avadidMain::ShowAccountIn() {
  if (!QApplication::instance() || !EnsureLogin()) return;
  auto* window = new TfAddMoney(OwnerWindow());
  Adopt(window);
  window->LoadInstructions();
  ShowModal(*window);
  delete window;
}

void Tfzer_avadidMain::ShowAccountDetail() {
  if (!QApplication::instance() || !EnsureLogin()) return;
  auto* window = new TFAccountDetail(OwnerWindow());
  Adopt(window);
  window->QueryToday();
  ShowModal(*window);
  delete window;
}

void Tfzer_avadidMain::ShowMyTrade() {
  if (!QApplication::instance() || !EnsureLogin()) return;
  auto* window = new TfTradeSearch(OwnerWindow());
  Adopt(window);
  // The transaction search receives the lottery list that InitPlug read from the host.
  window->SetLotteries(lottArys_);
  ShowModal(*window);
  delete window;
}

namespace {

// Creates the window of a filter result, hands it the host's values and shows it.
template <typename Window>
bool ShowFilterWindow(Tfzer_avadidMain& plug, int lotId, int playType, int betCount,
                      const QString& lotName, const QString& issue, std::string codes) {
  // Window must offer InitFilter and be a dialog. False is returned both when the login gate fails
  // and when the window closes any way other than Accepted.
  if (!QApplication::instance() || !plug.EnsureLogin()) return false;
  auto* window = new Window(plug.OwnerWindow());
  plug.Adopt(window);
  // codes is moved through, so the bet text is not copied again on its way to the window.
  window->InitFilter(lotId, playType, betCount, lotName, issue, std::move(codes));
  const bool ok = ShowModal(*window) == QDialog::Accepted;
  delete window;
  return ok;
}

}  // namespace

bool Tfzer_avadidMain::ShowFilterFQ(int lotId, int playType, int betCount, const QString& lotName,
                                    const QString& issue, std::string codes) {
  return ShowFilterWindow<TfFQ_Filter>(*this, lotId, playType, betCount, lotName, issue,
                                       std::move(codes));
}

bool Tfzer_avadidMain::ShowFilterUpFile(int lotId, int playType, int betCount,
                                        const QString& lotName, const QString& issue,
                                        std::string codes) {
  return ShowFilterWindow<TfUpFile_Filter>(*this, lotId, playType, betCount, lotName, issue,
                                           std::move(codes));
}

void Tfzer_avadidMain::SetNetSetting(int netType, int port, const char* ip, const char* user,
                                     const char* password) {
  // Only stored here, and SavedNetSetting hands it back; null host strings are saved as empty.
  netSetting_ = {netType, port, Utf8OrEmpty(ip), Utf8OrEmpty(user), Utf8OrEmpty(password)};
}

}  // namespace zer
