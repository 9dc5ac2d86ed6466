#pragma once
// Every modal window is shown through ShowModal, so tests can take the place of
// the user: an installed handler receives the dialog instead of the modal loop.

#include <functional>

class QDialog;

namespace zer {

using ModalHandler = std::function<int(QDialog& dialog)>;

// Shows the dialog modally (or hands it to the installed handler) and returns
// its result (QDialog::Accepted for OK).
int ShowModal(QDialog& dialog);

// Installs a handler; an empty one restores the modal loop. Returns the previous one.
ModalHandler SetModalHandler(ModalHandler handler);

// Installs a handler for one scope.
class ScopedModalHandler {
 public:
  explicit ScopedModalHandler(ModalHandler handler)
      : previous_(SetModalHandler(std::move(handler))) {}
  ~ScopedModalHandler() { SetModalHandler(std::move(previous_)); }
  ScopedModalHandler(const ScopedModalHandler&) = delete;
  ScopedModalHandler& operator=(const ScopedModalHandler&) = delete;

 private:
  ModalHandler previous_;
};

}  // namespace zer
