/*
 * Routes every save-file prompt through one function-local chooser: an installed chooser answers,
 * otherwise Qt's save dialog runs.
 */
#include "gui/widgets/SaveFileDialog.h"

#include <QFileDialog>

namespace zer {
namespace {

TSaveFileChooser& Chooser() {
  static TSaveFileChooser chooser;
  return chooser;
}

}  // namespace

QString ChooseSaveFile(QWidget* owner, const QString& caption, const QString& suggestedName,
                       const QString& filter) {
  if (Chooser()) return Chooser()(owner, caption, suggestedName, filter);
  return QFileDialog::getSaveFileName(owner, caption, suggestedName, filter);
}

TSaveFileChooser SetSaveFileChooser(TSaveFileChooser chooser) {
  // The swap leaves the previous chooser in the parameter, which is then returned.
  std::swap(Chooser(), chooser);
  return chooser;
}

}  // namespace zer
