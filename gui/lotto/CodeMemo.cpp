#include "gui/lotto/CodeMemo.h"

#include "core/lotto/CodePieces.h"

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
  // One code a line; a paragraph every kLinesAParagraph lines keeps layout cheap.
  static const std::string kLineBreak = "\u2028";
  std::string shown;
  shown.reserve(codes.size() + codes.size() / 8);
  int lines = 0;
  ForEachCode(codes, [&](std::string_view code) {
    if (lines > 0) shown += lines % kLinesAParagraph == 0 ? std::string("\n") : kLineBreak;
    shown += code;
    ++lines;
  });
  setPlainText(QString::fromStdString(shown));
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
