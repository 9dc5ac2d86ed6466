#include "gui/lotto/CodeMemo.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace zer {
namespace {

// A document of a few thousand paragraphs instead of one a bet is what makes
// half a million bets load in a blink: the lines of a paragraph are joined by
// line separators, which show and copy as line breaks.
constexpr int kLinesAParagraph = 64;

}  // namespace

TCodeMemo::TCodeMemo(QWidget* parent) : QPlainTextEdit(parent) {
  // Without wrapping, a paragraph has one line per line separator, known
  // before it is laid out: the scroll range is right from the start.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setUndoRedoEnabled(false);
}

void TCodeMemo::SetCodes(const std::string& codes) {
  const QString text = QString::fromStdString(codes);
  QString shown;
  shown.reserve(text.size());
  int lines = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'$' && text[i] != u'\r' && text[i] != u'\n') continue;
    if (i > start) {
      if (lines > 0)
        shown += lines % kLinesAParagraph == 0 ? QChar(u'\n') : QChar(QChar::LineSeparator);
      shown += QStringView(text).mid(start, i - start);
      ++lines;
    }
    start = i + 1;
  }
  setPlainText(shown);
  CountLines();
}

void TCodeMemo::CountLines() {
  QTextDocument* doc = document();
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    if (!b.isVisible() || b.layout()->lineCount() > 0) continue;
    b.setLineCount(static_cast<int>(b.text().count(QChar(QChar::LineSeparator))) + 1);
  }
  // The view takes its scroll range from the layout's size.
  QAbstractTextDocumentLayout* layout = doc->documentLayout();
  emit layout->documentSizeChanged(layout->documentSize());
}

void TCodeMemo::resizeEvent(QResizeEvent* event) {
  // A new width lays the document out afresh, one line a paragraph until seen.
  QPlainTextEdit::resizeEvent(event);
  CountLines();
}

void TCodeMemo::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) CountLines();
}

}  // namespace zer
