#pragma once
// What the two windows of the filter's result share: the box of its bets, the
// issue list, the deadline text and the digit edits.

#include <QString>
#include <string>
#include <vector>

#include "core/protocol/ecDefine.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRect;
class QWidget;

namespace zer {

class TCodeMemo;

// The read-only bets of the filter's result in a box of the window.
struct TCodeBox {
  QGroupBox* group;
  TCodeMemo* memo;
};
TCodeBox NewCodeBox(QWidget* window, const QString& title, const QRect& box);

// GetIssueList for the lottery read for the play, while window waits; false
// with the client's error text.
bool FetchIssues(QWidget* window, int lottery, int play, TExpectInfo& expect,
                 std::vector<std::string>& issues, QString& error);

// The issue's record for the play, while window waits; expect stays as it was
// when the issue cannot be found.
void FindIssueFor(QWidget* window, int play, const std::string& issue, TExpectInfo& expect);

// Fills the box and chooses wanted, or fallback when wanted is not listed.
void FillIssueBox(QComboBox* box, const std::vector<std::string>& issues, const std::string& wanted,
                  const std::string& fallback);

// "期，截止时间：" with the initiation deadline of the record.
QString DeadlineText(const TExpectInfo& expect);

// An edit that takes the digits 0 to 9 only, at most maxLength of them.
void MakeDigitsEdit(QLineEdit* edit, int maxLength);

// The typed whole number, 0 when empty.
int EditInt(const QLineEdit* edit);

// The user's name for the markup of the windows' labels.
QString MarkupName(const std::string& name);

}  // namespace zer
