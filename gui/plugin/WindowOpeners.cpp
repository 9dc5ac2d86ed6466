#include "gui/plugin/WindowOpeners.h"

#include "gui/account/AccountDetail.h"
#include "gui/account/RegisterUser.h"
#include "gui/account/SuperAddDetail.h"
#include "gui/account/SuperAddRec.h"
#include "gui/account/TradeSearch.h"
#include "gui/plugin/HostLotteryList.h"
#include "gui/widgets/Openers.h"

namespace zer {

void RegisterWindowOpeners() {
  RegisterOpener(window::kRegister,
                 [](QWidget* owner, const TOpenArgs&) { return ShowRegisterUser(owner); });
  RegisterOpener(window::kStatement,
                 [](QWidget* owner, const TOpenArgs&) { return ShowAccountDetail(owner); });
  RegisterOpener(window::kFrozenFunds,
                 [](QWidget* owner, const TOpenArgs&) { return ShowFrozenFunds(owner); });
  RegisterOpener(window::kMyBets, [](QWidget* owner, const TOpenArgs&) {
    return ShowTradeSearch(owner, HostLotteryList());
  });
  RegisterOpener(window::kChaseRecords, [](QWidget* owner, const TOpenArgs&) {
    return ShowSuperAddRec(owner, HostLotteryList());
  });
  // args: lottery, id = the plan; text = the lottery's name (the plan's own when empty).
  RegisterOpener(window::kChaseDetail, [](QWidget* owner, const TOpenArgs& args) {
    return ShowSuperAddDetail(owner, QString::fromStdString(args.text), args.lottery, args.id);
  });
}

}  // namespace zer
