#pragma once
// A window as text: what a user sees in it, for the tour's files and for tests.
// {"window", "class", "title",
//  "widgets": [{"name", "class", "text", "enabled", "visible", "checked"?}],
//  "grids":   [{"name", "header": [...], "rows": [[cell texts]], "anchors": [[row, col, anchor]]}],
//  "labels":  [{"name", "text", "anchors": [...]}]}
// Only visible widgets with an object name are listed; a password edit shows
// its mask, never its text.

#include <QJsonObject>
#include <QString>

class QWidget;

namespace zer {

QJsonObject SnapshotWindow(const QWidget* window);

// The snapshot as indented JSON in path; false when it cannot be written.
bool SaveSnapshot(const QWidget* window, const QString& path);

// Plain text of the windows' markup: tags removed, entities resolved, <BR> a line break.
QString MarkupPlainText(const QString& markup);

}  // namespace zer
