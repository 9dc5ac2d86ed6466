/*
 * A replaceable handler, empty at first, decides how dialogs run: ShowModal passes each dialog to
 * it when one is set, otherwise calls exec.
 */
#include "gui/widgets/ModalCall.h"

#include <QDialog>

namespace zer {
namespace {

ModalHandler& Handler() {
  static ModalHandler handler;
  return handler;
}

}  // namespace

int ShowModal(QDialog& dialog) {
  if (Handler()) return Handler()(dialog);
  return dialog.exec();
}

ModalHandler SetModalHandler(ModalHandler handler) {
  ModalHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

}  // namespace zer
