/*
 * Keeps one replaceable chooser in a function-local static. While it is empty, ChooseFileToOpen
 * falls back to the file dialog; SetFileChooser swaps in a new chooser and returns the old one.
 */
#include "gui/widgets/FileChooser.h"

#include <QFileDialog>

namespace zer {
namespace {

FileChooser& Chooser() {
  static FileChooser chooser;
  return chooser;
}

}  // namespace

QString ChooseFileToOpen(QWidget* owner, const QString& caption) {
  if (Chooser()) return Chooser()(owner, caption);
  return QFileDialog::getOpenFileName(owner, caption);
}

FileChooser SetFileChooser(FileChooser chooser) {
  FileChooser previous = std::move(Chooser());
  Chooser() = std::move(chooser);
  return previous;
}

}  // namespace zer
