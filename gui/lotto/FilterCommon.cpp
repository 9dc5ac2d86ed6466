#include "gui/lotto/FilterCommon.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "core/common/velFunctions.h"
#include "core/protocol/ecProtocol.h"
#include "gui/widgets/AsideCall.h"

namespace zer {

bool FetchIssues(int lottery, int play, TExpectInfo& expect, std::vector<std::string>& issues,
                 std::string& error) {
  TecProtocol client;
  std::string reply;
  bool sent = false;
  RunAside([&] { sent = client.GetIssueList(lottery, 0, reply); });
  if (!sent || !client.ReadIssueListReply(play, reply, expect, issues)) {
    error = client.LastError;
    return false;
  }
  return true;
}

void FillIssueBox(QComboBox* box, const std::vector<std::string>& issues, const std::string& wanted,
                  const std::string& fallback) {
  box->clear();
  for (const std::string& issue : issues) box->addItem(QString::fromStdString(issue));
  int index = box->findText(QString::fromStdString(wanted), Qt::MatchFixedString);
  if (index < 0) index = box->findText(QString::fromStdString(fallback), Qt::MatchFixedString);
  box->setCurrentIndex(index);
}

QString DeadlineText(const TExpectInfo& expect) {
  return QStringLiteral("期，<FONT color=\"#800000\">截止时间：</FONT>%1")
      .arg(QString::fromStdString(expect.CloseTime.f).toHtmlEscaped());
}

void ShowCodes(QPlainTextEdit* memo, const std::string& codes) {
  // The lines go 64 to a paragraph, joined by line separators: a document of a
  // few thousand blocks instead of one block a bet is what makes half a million
  // bets load in a blink. Without wrapping every line shows as one, copies as
  // one, and each paragraph's line count is known before it is laid out, so the
  // scroll bar is right from the start.
  constexpr int kLinesABlock = 64;
  const QString text = QString::fromStdString(codes);
  QString shown;
  shown.reserve(text.size());
  int lines = 0;
  qsizetype start = 0;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'$' && text[i] != u'\r' && text[i] != u'\n') continue;
    if (i > start) {
      if (lines > 0)
        shown += lines % kLinesABlock == 0 ? QChar(u'\n') : QChar(QChar::LineSeparator);
      shown += QStringView(text).mid(start, i - start);
      ++lines;
    }
    start = i + 1;
  }
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setPlainText(shown);
  QTextDocument* doc = memo->document();
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    b.setLineCount(b.next().isValid() ? kLinesABlock
                                      : std::max(1, lines - kLinesABlock * b.blockNumber()));
  QAbstractTextDocumentLayout* layout = doc->documentLayout();
  emit layout->documentSizeChanged(layout->documentSize());
}

void MakeDigitsEdit(QLineEdit* edit, int maxLength) {
  static const QRegularExpression digits(QStringLiteral("[0-9]*"));
  edit->setValidator(new QRegularExpressionValidator(digits, edit));
  edit->setMaxLength(maxLength);
}

int EditInt(const QLineEdit* edit) {
  return StrToIntDef(edit->text().toStdString(), 0);
}

QString MarkupName(const std::string& name) {
  return QString::fromStdString(name).toHtmlEscaped();
}

}  // namespace zer
