/*
 * Registers one opener per window name so that other code can open a window by name, passing an
 * owner and a TOpenArgs. The opener lambdas pass on only the arguments their window uses: lottery,
 * play, issue, id or text. The two list windows receive no list through TOpenArgs, so they read
 * the host's list from HostLotteryList when they open. The final five calls register functions
 * that already take the owner and the arguments.
 */
#include "gui/plugin/WindowOpeners.h"

#include "gui/account/AccountDetail.h"
#include "gui/account/AddMoney.h"
#include "gui/account/MatchDetailWindow.h"
#include "gui/account/RegisterUser.h"
#include "gui/account/SuperAddDetail.h"
#include "gui/account/SuperAddRec.h"
#include "gui/account/TradeSearch.h"
#include "gui/hall/ProjectDGDetail.h"
#include "gui/hall/ProjectHMDetail.h"
#include "gui/hall/RG.h"
#include "gui/lotto/DLTFSFQ.h"
#include "gui/lotto/DSFQ.h"
#include "gui/lotto/UpFile.h"
#include "gui/plugin/HostLotteryList.h"
#include "gui/plugin/Withdrawal.h"
#include "gui/widgets/Openers.h"

namespace zer {

void RegisterWindowOpeners() {
  RegisterOpener(window::kRegister,
                 [](QWidget* owner, const TOpenArgs&) { return ShowRegisterUser(owner); });
  RegisterOpener(window::kRecharge,
                 [](QWidget* owner, const TOpenArgs&) { return ShowAddMoney(owner); });
  RegisterOpener(window::kWithdrawal,
                 [](QWidget* owner, const TOpenArgs&) { return ShowWithdrawalPage(owner); });
  RegisterOpener(window::kCompoundInitiation, [](QWidget* owner, const TOpenArgs& a) {
    // The compound window is given the lottery, play and issue; the id and text go unused.
    return OpenCompoundInitiation(owner, a.lottery, a.play, a.issue);
  });
  RegisterOpener(window::kFileInitiation, [](QWidget* owner, const TOpenArgs& a) {
    // The opener text arrives as UTF-8 and is converted to a QString for the file window.
    return OpenFileInitiation(owner, a.lottery, a.play, a.issue, QString::fromStdString(a.text));
  });
  RegisterOpener(window::kLaterUpload, [](QWidget* owner, const TOpenArgs& a) {
    // The window reads the project's money and issue from the service itself.
    return OpenLaterUpload(owner, a.lottery, a.play, a.id, QString());
  });
  RegisterOpener(window::kStatement,
                 [](QWidget* owner, const TOpenArgs&) { return ShowAccountDetail(owner); });
  RegisterOpener(window::kFrozenFunds,
                 [](QWidget* owner, const TOpenArgs&) { return ShowFrozenFunds(owner); });
  RegisterOpener(window::kMyBets, [](QWidget* owner, const TOpenArgs&) {
    // The list is read when the window opens, so it reflects the latest SetHostLotteryList and is
    // empty before any set.
    return ShowTradeSearch(owner, HostLotteryList());
  });
  RegisterOpener(window::kChaseRecords, [](QWidget* owner, const TOpenArgs&) {
    return ShowSuperAddRec(owner, HostLotteryList());
  });
  // args: lottery, id = the plan; text = the lottery's name (the plan's own when empty).
  RegisterOpener(window::kChaseDetail, [](QWidget* owner, const TOpenArgs& args) {
    return ShowSuperAddDetail(owner, QString::fromStdString(args.text), args.lottery, args.id);
  });
  // These functions already have the opener signature, so they are registered without a wrapping
  // lambda.
  RegisterOpener(window::kSubscription, ShowSubscription);
  RegisterOpener(window::kJointDetail, ShowJointDetail);
  RegisterOpener(window::kBehalfDetail, ShowBehalfDetail);
  RegisterOpener(window::kFootballBets, ShowFootballBets);
  RegisterOpener(window::kFootballAward, ShowFootballAward);
}

}  // namespace zer
