/*
 * Walks every descendant widget of a window, keeps those with an object name not starting with
 * "qt_" that are visible to the window, and records each one's class, the text a user reads on it,
 * its enabled state and, for checkable buttons and group boxes, the check state. Table widgets
 * also add a grid of header and visible row texts, and HTML labels add their plain text with the
 * anchors found in their markup. SaveSnapshot writes the resulting JSON object indented.
 */
#include "gui/widgets/WindowSnapshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include "gui/widgets/HtmlMarkup.h"

namespace zer {
namespace {

// Long texts (a memo of half a million bets) are cut: the snapshot is for reading.
constexpr int kMaxText = 4000;

QString Cut(const QString& text) {
  // A text of 4500 characters becomes its first 4000 followed by "…".
  return text.size() > kMaxText ? text.left(kMaxText) + QStringLiteral("…") : text;
}

QJsonArray AnchorsOf(const QString& markup) {
  // Matches each opening <a ...> tag in any letter case, spaces allowed after "<"; the word
  // boundary keeps tags such as "<abbr>" out. Each match goes to AnchorOfTag.
  static const QRegularExpression tag(QStringLiteral("<\\s*a\\b[^>]*>"),
                                      QRegularExpression::CaseInsensitiveOption);
  QJsonArray anchors;
  for (auto it = tag.globalMatch(markup); it.hasNext();)
    anchors.append(AnchorOfTag(it.next().captured()));
  return anchors;
}

// The plug-in and the program that hosts it each carry their own copy of our
// widgets, so they are recognised by class name and read through invokable calls.
bool IsHtmlLabel(const QObject* o) {
  return o->inherits("zer::HtmlLabel");
}
bool IsHtmlGrid(const QObject* o) {
  return o->inherits("zer::HtmlGrid");
}

template <typename T>
T Call(const QObject* o, const char* method) {
  // When the object has no matching invokable method the call fails and the default-constructed
  // value comes back: an empty string, 0 or an empty list.
  T value{};
  QMetaObject::invokeMethod(const_cast<QObject*>(o), method, Qt::DirectConnection,
                            QReturnArgument<T>(QMetaType::fromType<T>().name(), value));
  return value;
}

QString CellOf(const QObject* grid, int col, int row) {
  QString value;
  // The grid's invokable "cells" takes the column before the row, the reverse of
  // QTableWidget::item.
  QMetaObject::invokeMethod(const_cast<QObject*>(grid), "cells", Qt::DirectConnection,
                            Q_RETURN_ARG(QString, value), Q_ARG(int, col), Q_ARG(int, row));
  return value;
}

QString EditText(const QLineEdit* edit) {
  // Masked modes report one '*' per character, so "secret" reads as "******"; NoEcho reports
  // nothing.
  if (edit->echoMode() == QLineEdit::Normal) return edit->text();
  if (edit->echoMode() == QLineEdit::NoEcho) return {};
  return QString(edit->text().size(), QLatin1Char('*'));
}

QString LabelText(const QLabel* label) {
  // Rich or automatic text goes through MarkupPlainText so tags and entities never appear in the
  // snapshot.
  return label->textFormat() == Qt::PlainText ? label->text() : MarkupPlainText(label->text());
}

// The text a user reads on a widget, and whether it has a checked state.
QString WidgetText(const QWidget* w, QJsonObject& entry) {
  // The casts run in order and the first match decides the text.
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
    if (b->isCheckable()) entry.insert(QStringLiteral("checked"), b->isChecked());
    return b->text();
  }
  if (auto* g = qobject_cast<const QGroupBox*>(w)) {
    if (g->isCheckable()) entry.insert(QStringLiteral("checked"), g->isChecked());
    return g->title();
  }
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return EditText(e);
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return LabelText(l);
  if (IsHtmlLabel(w)) return Call<QString>(w, "plainText");
  if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return Cut(p->toPlainText());
  if (auto* t = qobject_cast<const QTextEdit*>(w)) return Cut(t->toPlainText());
  if (auto* t = qobject_cast<const QTabWidget*>(w)) return t->tabText(t->currentIndex());
  if (auto* t = qobject_cast<const QTabBar*>(w)) return t->tabText(t->currentIndex());
  if (auto* s = qobject_cast<const QStatusBar*>(w)) return s->currentMessage();
  // A drawn widget tells what it shows through its accessible name.
  return w->accessibleName();
}

QJsonObject GridOf(const QTableWidget* table) {
  const bool html = IsHtmlGrid(table);
  // For an HtmlGrid the first fixedRows rows form the header: row 0 gives the header texts and
  // data rows start after them. A plain table uses its horizontal header items instead.
  const int headerRows = html ? Call<int>(table, "fixedRows") : 0;
  auto cell = [&](int row, int col) -> QString {
    if (html) return CellOf(table, col, row);
    const QTableWidgetItem* item = table->item(row, col);
    return item ? item->text() : QString();
  };
  QJsonArray header;
  if (headerRows > 0) {
    for (int c = 0; c < table->columnCount(); ++c) header.append(MarkupPlainText(cell(0, c)));
  } else {
    for (int c = 0; c < table->columnCount(); ++c) {
      const QTableWidgetItem* item = table->horizontalHeaderItem(c);
      header.append(item ? item->text() : QString());
    }
  }
  QJsonArray rows, anchors;
  for (int r = headerRows; r < table->rowCount(); ++r) {
    // Hidden rows are skipped, but anchors keep the table's own row numbers, not positions in
    // rows.
    if (table->isRowHidden(r)) continue;
    QJsonArray cells;
    for (int c = 0; c < table->columnCount(); ++c) {
      const QString markup = cell(r, c);
      // HtmlGrid cells hold markup and are stored as plain text; plain table cells go in
      // unchanged.
      cells.append(html ? MarkupPlainText(markup) : markup);
      // Anchors come only from HtmlGrid cells, each as [row, column, anchor].
      if (!html) continue;
      for (const QJsonValue& a : AnchorsOf(markup)) anchors.append(QJsonArray{r, c, a});
    }
    rows.append(cells);
  }
  return {{QStringLiteral("name"), table->objectName()},
          {QStringLiteral("header"), header},
          {QStringLiteral("rows"), rows},
          {QStringLiteral("anchors"), anchors}};
}

bool Listed(const QWidget* w, const QWidget* window) {
  // isVisibleTo keeps widgets that would show whenever window shows, whether or not window is on
  // screen now.
  if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) return false;
  return w->isVisibleTo(window);
}

}  // namespace

QString MarkupPlainText(const QString& markup) {
  QTextDocument doc;
  // MarkupToRichText turns the windows' markup into HTML that QTextDocument reads; toPlainText
  // then drops tags and resolves entities.
  doc.setHtml(MarkupToRichText(markup));
  return doc.toPlainText();
}

QJsonObject SnapshotWindow(const QWidget* window) {
  QJsonArray widgets, grids, labels;
  // findChildren searches recursively, so nested widgets are visited too.
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (!Listed(w, window)) continue;
    QJsonObject entry{{QStringLiteral("name"), w->objectName()},
                      {QStringLiteral("class"), QString::fromLatin1(w->metaObject()->className())}};
    entry.insert(QStringLiteral("text"), WidgetText(w, entry));
    entry.insert(QStringLiteral("enabled"), w->isEnabled());
    // Always true, since Listed passes only widgets visible to the window.
    entry.insert(QStringLiteral("visible"), true);
    widgets.append(entry);
    if (auto* table = qobject_cast<const QTableWidget*>(w)) grids.append(GridOf(table));
    // An HtmlLabel appears twice: in widgets with its plain text, and in labels with the anchors
    // of all its markup lines.
    if (IsHtmlLabel(w)) {
      QJsonArray anchors;
      for (const QString& line : Call<QStringList>(w, "markupLines"))
        for (const QJsonValue& a : AnchorsOf(line)) anchors.append(a);
      labels.append(QJsonObject{{QStringLiteral("name"), w->objectName()},
                                {QStringLiteral("text"), Call<QString>(w, "plainText")},
                                {QStringLiteral("anchors"), anchors}});
    }
  }
  return {{QStringLiteral("window"), window->objectName()},
          {QStringLiteral("class"), QString::fromLatin1(window->metaObject()->className())},
          {QStringLiteral("title"), window->windowTitle()},
          {QStringLiteral("widgets"), widgets},
          {QStringLiteral("grids"), grids},
          {QStringLiteral("labels"), labels}};
}

bool SaveSnapshot(const QWidget* window, const QString& path) {
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
  // leaves any earlier file untouched.
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QJsonDocument(SnapshotWindow(window)).toJson(QJsonDocument::Indented));
  return file.commit();
}

}  // namespace zer
