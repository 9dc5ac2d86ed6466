#pragma once
// The main window of filter-host: plays the filter program for the plug-in.

#include <QMainWindow>
#include <string>
#include <vector>

#include "apps/filter-host/PlugModule.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QLineEdit;
class QSpinBox;
class QPushButton;

namespace zer {
class TCodeMemo;
}

namespace host {

struct Lottery {
  int id;
  QString name;
  int group;
};

// The host's lottery list: a few groups, the Super Lotto as lottery 28.
const std::vector<Lottery>& HostLotteries();

class HostWindow;

// The host interface handed to the plug-in, with the window behind it.
struct HostHooks {
  IHostBase_filter base;
  HostWindow* self;
};

class HostWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit HostWindow(QWidget* parent = nullptr);
  ~HostWindow() override;

  // Opens the module, creates the plug-in object and initialises it for lottery 28.
  bool LoadPlugin(const QString& path);
  void FreePlugin();
  IPlugBase_filter* Plug() const { return plug_; }
  int UserInfoChanges() const { return changes_; }
  const TUserInfo& Record() const { return record_; }

  // The filter-result box: play, issue, the bets one code a line, their number.
  void SetFilterResult(int play, const QString& issue, int betCount);
  // Puts bets into the box (codes separated by "$" or line breaks) and counts them.
  void SetCodes(const std::string& text);
  // Reads a bet file into the box and counts its bets; false with error set.
  bool LoadCodesFile(const QString& path, QString& error);
  // The box's bets as the host hands them over: compound codes joined by "$",
  // single bets one a line (CR LF).
  QString ResultCodes() const;
  int ResultBetCount() const;
  // Calls a slot of the plug-in interface (7 login, 11 recharge, 13 statement,
  // 14 my bets, 15 purchase window, 16 upload window, 17 the hall) with the
  // box's values; its answer, -1 for a slot the host does not offer.
  int CallSlot(int slot);
  static bool SlotOffered(int slot);
  // Until the hall opens them: a window the hall opens by name (compound or
  // file initiation, later upload), run by this program's own copy of the
  // windows with the session the plug-in logged in (logging in through it
  // first when nobody is). The window's answer; 0 without a login.
  int OpenHallWindow(const std::string& name, int play, const QString& issue, int projectId);

  // The slots the host reaches through its hooks.
  void OnUserInfoChange(const TUserInfo& info);
  void OnGetUserInfo(TUserInfo& result) const;
  void OnGetLottArys(TLottArys& result) const;

 private:
  void ShowRecord();
  void LoadBetFile();
  void SetButtonsEnabled(bool enabled);

  HostHooks hooks_;
  PlugModule module_;
  IPlugBase_filter* plug_ = nullptr;
  TUserInfo record_{};
  int changes_ = 0;

  QLabel* lb_Plugin;
  QLabel* lb_User;
  QLabel* lb_Changes;
  QListWidget* lst_Lotteries;
  QSpinBox* ed_Play;
  QLineEdit* ed_Issue;
  zer::TCodeMemo* mm_Codes;
  QSpinBox* ed_BetCount;
  std::vector<QPushButton*> plugButtons_;
};

}  // namespace host
