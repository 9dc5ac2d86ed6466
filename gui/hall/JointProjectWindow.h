#pragma once
// What the subscription window and the joint-project detail window share: the
// project's tabs (detail grid, bets, subscriptions), the joint figures beside
// them, the reload after every change and the cancel link of a subscription.

#include <QDialog>
#include <QRect>
#include <QSize>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/account/MatchCoding.h"
#include "core/protocol/ecDefine.h"
#include "gui/hall/ProjectView.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Openers.h"

class QGroupBox;
class QTabWidget;

namespace zer {

class HtmlGrid;
class HtmlLabel;
class TBetsTab;

// Where the shared parts of a joint-project window stand and what they show.
struct TJointLayout {
  QSize size;
  QString detailTitle;
  QRect detailBox, tabs, grids;
  std::vector<const char*> captions;
  int captionWidth, valueWidth;
  TMatchFrame matchFrame;
  std::vector<int> subscriptionWidths;
  QRect jointBox;
  // lb_AllMoney, lb_Fen, lb_PerMoney, lb_SaleFen, lb_Progress, lb_CanbuyFen
  std::array<QRect, 6> labels;
  // The detail grid's anchor that opens the tickets.
  QString ticketAnchor;
};

class TJointProjectWindow : public QDialog {
  Q_OBJECT
 public:
  // Fetches the project again and shows it; false (with the error shown) when it failed.
  bool ReloadProject();

  const TSingleProjectInfo& Project() const { return project_; }
  const TMyBuyInfos& MyBuys() const { return myBuys_; }

  // Raised after every change the service took, with the project's id, so the
  // hall can show the project as it is now.
  std::function<void(QWidget* sender, int projectId)> OnProjectChanged;

  // Closing is refused while a request runs.
  void reject() override;

 protected:
  TJointProjectWindow(QWidget* owner, const TJointLayout& layout);

  // Keeps project and buys and shows them in the shared parts.
  void ShowJointProject(const TSingleProjectInfo& project, const TMyBuyInfos& buys,
                        const std::vector<std::string>& detailRows);
  // Sends a request that moves money; once the service took it, the project is
  // reloaded, done is shown and the change raised. False when it was not taken.
  bool SendChange(const TBalanceSend& send, const QString& done);
  void Changed();

  TSingleProjectInfo project_;
  TMyBuyInfos myBuys_;

  QGroupBox* gb_Detail;
  QTabWidget* pc_Detail;
  HtmlGrid* adv_Detail;
  TBetsTab* pnl_IE;
  HtmlGrid* adv_YouRec;
  QGroupBox* gb_HM;
  HtmlLabel* lb_AllMoney;
  HtmlLabel* lb_Fen;
  HtmlLabel* lb_PerMoney;
  HtmlLabel* lb_SaleFen;
  HtmlLabel* lb_Progress;
  HtmlLabel* lb_CanbuyFen;

 private:
  // The window's own Init: shows project and buys in every part of it.
  virtual void InitWindow(const TSingleProjectInfo& project, const TMyBuyInfos& buys) = 0;
  void adv_YouRecAnchorClick(int col, int row, const QString& anchor);
};

// Fetches the project of args (lottery, play, id), fills a Window with it
// through init and shows it; 1 after the fetch, -1 when it failed (the error shown).
template <class Window>
int ShowJointWindow(QWidget* owner, const TOpenArgs& args,
                    void (Window::*init)(const TSingleProjectInfo&, const TMyBuyInfos&)) {
  TSingleProjectInfo project;
  TMyBuyInfos buys;
  if (!FetchProject(owner, args.lottery, args.play, args.id, project, buys)) return -1;
  Window form(owner);
  if (args.onChanged)
    form.OnProjectChanged = [onChanged = args.onChanged](QWidget*, int id) { onChanged(id); };
  (form.*init)(project, buys);
  ShowModal(form);
  return 1;
}

}  // namespace zer
