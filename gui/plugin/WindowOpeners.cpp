#include "gui/plugin/WindowOpeners.h"

#include "gui/account/AddMoney.h"
#include "gui/account/RegisterUser.h"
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
}

}  // namespace zer
