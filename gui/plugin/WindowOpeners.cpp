#include "gui/plugin/WindowOpeners.h"

#include "gui/account/MatchDetailWindow.h"
#include "gui/account/RegisterUser.h"
#include "gui/hall/ProjectDGDetail.h"
#include "gui/hall/ProjectHMDetail.h"
#include "gui/hall/RG.h"
#include "gui/widgets/Openers.h"

namespace zer {

void RegisterWindowOpeners() {
  RegisterOpener(window::kRegister,
                 [](QWidget* owner, const TOpenArgs&) { return ShowRegisterUser(owner); });
  RegisterOpener(window::kSubscription, ShowSubscription);
  RegisterOpener(window::kJointDetail, ShowJointDetail);
  RegisterOpener(window::kBehalfDetail, ShowBehalfDetail);
  RegisterOpener(window::kFootballBets, ShowFootballBets);
  RegisterOpener(window::kFootballAward, ShowFootballAward);
}

}  // namespace zer
