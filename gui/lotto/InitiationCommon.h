#pragma once
// What the initiation windows share: the issues they offer, the deadline text,
// the share figures shown beside the share edits, the inputs read from those
// edits and the request that creates the project.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/lotto/FilterPurchase.h"
#include "core/lotto/Initiation.h"
#include "core/protocol/ecDefine.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace zer {

class TecProtocol;

// The issue list of the lottery for the play and the record of the wanted
// issue (the current one when it is not listed), while window waits; false
// with the client's error text.
bool LoadInitiationIssues(QWidget* window, int lottery, int play, const std::string& issue,
                          TExpectInfo& expect, std::vector<std::string>& issues, QString& error);

// "期 截止时间…" with the initiation deadline of the record.
QString InitiationDeadlineText(const TExpectInfo& expect);

// The texts beside the share, guarantee and self-buy edits.
QString ShareMoneyLabel(const TShareFigures& figures);
QString BaodiMoneyLabel(const TShareFigures& figures);
QString SelfBuyMoneyLabel(const TShareFigures& figures);

// The controls an initiation window reads its inputs from.
struct TInitiationEdits {
  QLineEdit* title;
  QPlainTextEdit* description;
  QLineEdit* shares;
  QCheckBox* baodi;
  QLineEdit* baodiShares;
  QLineEdit* selfBuyShares;
  QWidget* file = nullptr;  // none where the bets are picked in the window
};
TInitiationInputs ReadInitiationInputs(const TInitiationEdits& edits);
// Puts the focus on the control of a refused field.
void FocusInitiationField(const TInitiationEdits& edits, TInitiationField field);

// Sends record as a new project while window waits. A failed request has had
// its error shown; a reply without the project's id shows "代购失败". The
// client takes onBalanceChanged before its reply is read.
struct TCreateOutcome {
  bool created = false;
  int id = 0;     // the new project
  int state = 0;  // the reply state of a failed request
};
TCreateOutcome SendNewProject(QWidget* window, const TNewProjectInfo& record,
                              const std::function<void(TecProtocol&)>& onBalanceChanged);

}  // namespace zer
