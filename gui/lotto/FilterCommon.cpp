/*
 * Helpers shared by the result windows: a read-only code box, server requests for the issue list
 * and one issue's record, filling an issue combo box, the deadline markup and digit-only edits.
 * Each request makes its own TecProtocol client and runs through RequestQuiet with the window
 * waiting.
 */
#include "gui/lotto/FilterCommon.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "core/common/velFunctions.h"
#include "core/protocol/ecProtocol.h"
#include "gui/lotto/CodeMemo.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/Requests.h"

namespace zer {

TCodeBox NewCodeBox(QWidget* window, const QString& title, const QRect& box) {
  auto* group = Named(new QGroupBox(title, window), "gb_Code");
  group->setGeometry(box);
  // The memo sits 8 pixels in from each side and 22 from the top, leaving 8 below; a 300 by 200
  // box gives a 284 by 170 memo.
  auto* memo = NamedAt(new TCodeMemo(group), "mm_Code", 8, 22, box.width() - 16, box.height() - 30);
  memo->setReadOnly(true);
  return {group, memo};
}

bool FetchIssues(QWidget* window, int lottery, int play, TExpectInfo& expect,
                 std::vector<std::string>& issues, QString& error) {
  TecProtocol client;
  std::string reply;
  // The reader may fetch the issue pages it names, so it waits aside too.
  if (RequestQuiet(window, client, [&](TecProtocol& c) {
        // The reply is parsed inside the request so a failure at either step reaches the same
        // error path.
        return c.GetIssueList(lottery, 0, reply) &&
               c.ReadIssueListReply(play, reply, expect, issues);
      }))
    return true;
  error = FailureText(client);
  return false;
}

void FindIssueFor(QWidget* window, int play, const std::string& issue, TExpectInfo& expect) {
  TecProtocol client;
  // Works on a copy so expect is only overwritten after a successful lookup.
  TExpectInfo found = expect;
  if (RequestQuiet(window, client, [&](TecProtocol& c) { return c.FindIssue(play, issue, found); }))
    expect = found;
}

void FillIssueBox(QComboBox* box, const std::vector<std::string>& issues, const std::string& wanted,
                  const std::string& fallback) {
  box->clear();
  for (const std::string& issue : issues) box->addItem(QString::fromStdString(issue));
  int index = box->findText(QString::fromStdString(wanted), Qt::MatchFixedString);
  // When neither issue is listed, index stays -1 and the box is left with no current item.
  if (index < 0) index = box->findText(QString::fromStdString(fallback), Qt::MatchFixedString);
  box->setCurrentIndex(index);
}

QString DeadlineText(const TExpectInfo& expect) {
  return QStringLiteral("期，<FONT color=\"#800000\">截止时间：</FONT>%1")
      .arg(QString::fromStdString(expect.CloseTime.f).toHtmlEscaped());
}

void MakeDigitsEdit(QLineEdit* edit, int maxLength) {
  static const QRegularExpression digits(QStringLiteral("[0-9]*"));
  // The validator is parented to the edit, so it is deleted with it; the pattern is built once and
  // shared.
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
