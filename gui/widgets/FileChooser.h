#pragma once
// Choosing a file to open goes through one replaceable function, so tests and
// the tour can name the file a user would have picked.

#include <QString>
#include <functional>

class QWidget;

namespace zer {

// The file the user chose, empty when the dialog was cancelled.
QString ChooseFileToOpen(QWidget* owner, const QString& caption);

// Installs what ChooseFileToOpen asks instead of the file dialog; an empty one
// restores the dialog. Returns the previous one.
using FileChooser = std::function<QString(QWidget* owner, const QString& caption)>;
FileChooser SetFileChooser(FileChooser chooser);

}  // namespace zer
