#pragma once
// The main window of filter-host: plays the filter program for the plug-in.

#include <QMainWindow>
#include <vector>

#include "apps/filter-host/PlugModule.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QLineEdit;
class QSpinBox;
class QPushButton;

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
  QPlainTextEdit* mm_Codes;
  QSpinBox* ed_BetCount;
  std::vector<QPushButton*> plugButtons_;
};

}  // namespace host
