#include "gui/plugin/WindowOpeners.h"

#include "gui/account/RegisterUser.h"
#include "gui/widgets/Openers.h"

namespace zer {

void RegisterWindowOpeners() {
  RegisterOpener(window::kRegister,
                 [](QWidget* owner, const TOpenArgs&) { return ShowRegisterUser(owner); });
}

}  // namespace zer
