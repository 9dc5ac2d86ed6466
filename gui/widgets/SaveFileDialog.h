#pragma once
// Where a window asks for the name of a file to write: Qt's save dialog, or
// what a test or the tour installed in its place.

#include <QString>
#include <functional>

class QWidget;

namespace zer {

// The chosen path, empty when the user cancelled.
QString ChooseSaveFile(QWidget* owner, const QString& caption, const QString& suggestedName,
                       const QString& filter);

using TSaveFileChooser = std::function<QString(
    QWidget* owner, const QString& caption, const QString& suggestedName, const QString& filter)>;
// Installs a chooser (an empty one restores Qt's dialog); returns the previous one.
TSaveFileChooser SetSaveFileChooser(TSaveFileChooser chooser);

}  // namespace zer
