// The code memo of the filter-result windows: every code on a line of its own,
// whatever separated them, and a scroll range that counts every line at once.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "gui/lotto/CodeMemo.h"

namespace zer {
namespace {

std::string Lines(int n, const char* separator) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    if (i) text += separator;
    text += "01,02,03,04,05|01," + std::to_string(10 + i % 90);
  }
  return text;
}

TEST(CodeMemo, ShowsOneCodeALineAndCountsEveryLine) {
  const struct {
    std::string codes;
    int lines;
  } cases[] = {
      {"01,02,03,04,05,06|01,02$03,07,12,18,25,31|04,09", 2},
      {"\r\n01,02,03,04,05|01,02\r\n\r\n02,03,04,05,06|01,02\r\n", 2},
      {Lines(64, "$"), 64},
      {Lines(65, "\r\n"), 65},
      {Lines(1000, "\n"), 1000},
      {"", 1},
  };
  for (const auto& c : cases) {
    TCodeMemo memo;
    memo.resize(198, 200);
    memo.SetCodes(c.codes);
    QString expected = QString::fromStdString(c.codes);
    expected.replace(QLatin1Char('$'), QLatin1Char('\n'))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = expected.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(memo.toPlainText(), lines.join(QLatin1Char('\n'))) << c.lines;
    EXPECT_EQ(memo.document()->lineCount(), c.lines);
    // The scroll range reaches the last line before anything is scrolled, also
    // after the memo is shown, made wider or given another font.
    const auto rangeCountsEveryLine = [&] {
      const QScrollBar* bar = memo.verticalScrollBar();
      return bar->maximum() + bar->pageStep() == std::max(c.lines, bar->pageStep());
    };
    memo.show();
    EXPECT_TRUE(rangeCountsEveryLine()) << c.lines;
    memo.resize(320, 200);
    EXPECT_TRUE(rangeCountsEveryLine()) << c.lines;
    QFont font = memo.font();
    font.setPointSize(font.pointSize() + 3);
    memo.setFont(font);
    EXPECT_TRUE(rangeCountsEveryLine()) << c.lines;
    memo.selectAll();
    EXPECT_EQ(memo.textCursor().selection().toPlainText(), memo.toPlainText())
        << "copied as plain lines";
  }
}

}  // namespace
}  // namespace zer
