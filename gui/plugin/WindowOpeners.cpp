#include "gui/plugin/WindowOpeners.h"

#include "gui/account/RegisterUser.h"
#include "gui/lotto/DLTFSFQ.h"
#include "gui/lotto/DSFQ.h"
#include "gui/lotto/UpFile.h"
#include "gui/widgets/Openers.h"

namespace zer {

void RegisterWindowOpeners() {
  RegisterOpener(window::kRegister,
                 [](QWidget* owner, const TOpenArgs&) { return ShowRegisterUser(owner); });
  RegisterOpener(window::kCompoundInitiation, [](QWidget* owner, const TOpenArgs& a) {
    return OpenCompoundInitiation(owner, a.lottery, a.play, a.issue);
  });
  RegisterOpener(window::kFileInitiation, [](QWidget* owner, const TOpenArgs& a) {
    return OpenFileInitiation(owner, a.lottery, a.play, a.issue, QString::fromStdString(a.text));
  });
  RegisterOpener(window::kLaterUpload, [](QWidget* owner, const TOpenArgs& a) {
    return OpenLaterUpload(owner, a.lottery, a.play, a.id, QString::fromStdString(a.text));
  });
}

}  // namespace zer
