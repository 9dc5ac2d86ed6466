/*
 * Helpers shared by the initiation windows: loading issues, building HTML label texts with money
 * in red, reading and focusing the input controls, and sending a new project. Each function stands
 * alone and keeps no state between calls. SendNewProject builds its own TecProtocol client on each
 * call.
 */
#include "gui/lotto/InitiationCommon.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/protocol/ecProtocol.h"
#include "gui/lotto/FilterCommon.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

// Wraps MoneyText's formatting of the amount in a red FONT tag. The three share labels differ only
// in their lead text and in which TShareFigures field they show.
QString Red(double yuan) {
  return QStringLiteral("<FONT color=\"#E00000\">%1</FONT>")
      .arg(QString::fromStdString(MoneyText(yuan)));
}

}  // namespace

bool LoadInitiationIssues(QWidget* window, int lottery, int play, const std::string& issue,
                          TExpectInfo& expect, std::vector<std::string>& issues, QString& error) {
  // A failed fetch returns false at once, without searching for the issue.
  if (!FetchIssues(window, lottery, play, expect, issues, error)) return false;
  // An empty issue keeps the record that FetchIssues filled. Otherwise FindIssueFor looks the
  // issue up, and its outcome does not change the true that is returned.
  if (!issue.empty()) FindIssueFor(window, play, issue, expect);
  return true;
}

QString InitiationDeadlineText(const TExpectInfo& expect) {
  // The close time is HTML-escaped because the label renders markup.
  return QStringLiteral("期 <FONT color=\"#800000\">截止时间</FONT>%1")
      .arg(QString::fromStdString(expect.CloseTime.f).toHtmlEscaped());
}

QString ShareMoneyLabel(const TShareFigures& f) {
  return QStringLiteral("份　每份 %1 元").arg(Red(f.shareMoney));
}

QString BaodiMoneyLabel(const TShareFigures& f) {
  return QStringLiteral("份　共 %1 元").arg(Red(f.baodiMoney));
}

QString SelfBuyMoneyLabel(const TShareFigures& f) {
  return QStringLiteral("份　共%1 元").arg(Red(f.selfBuyMoney));
}

TInitiationInputs ReadInitiationInputs(const TInitiationEdits& edits) {
  TInitiationInputs in;
  in.title = edits.title->text().toStdString();
  in.description = edits.description->toPlainText().toStdString();
  in.shares = EditInt(edits.shares);
  in.baodiShares = EditInt(edits.baodiShares);
  in.selfBuyShares = EditInt(edits.selfBuyShares);
  in.baodi = edits.baodi->isChecked();
  return in;
}

void FocusInitiationField(const TInitiationEdits& edits, TInitiationField field) {
  QWidget* control = nullptr;
  switch (field) {
    case TInitiationField::Title:
      control = edits.title;
      break;
    case TInitiationField::Shares:
      control = edits.shares;
      break;
    case TInitiationField::Baodi:
      control = edits.baodiShares;
      break;
    case TInitiationField::SelfBuy:
      control = edits.selfBuyShares;
      break;
    case TInitiationField::File:
      control = edits.file;
      break;
    case TInitiationField::None:
      break;
  }
  // None, and a file control left at its nullptr default, leave the focus where it is.
  if (control != nullptr) control->setFocus();
}

TCreateOutcome SendNewProject(QWidget* window, const TNewProjectInfo& record,
                              const std::function<void(TecProtocol&)>& onBalanceChanged) {
  TCreateOutcome outcome;
  TecProtocol client;
  std::string reply;
  if (!Request(window, client, [&](TecProtocol& c) { return c.CreateProject(record, reply); })) {
    outcome.state = client.State;
    return outcome;
  }
  // Set only after the request went through and before ReadCreateProjectReply, so a balance
  // callback the client raises while reading the reply reaches the caller.
  client.OnBalanceChanged = onBalanceChanged;
  int id = 0;
  if (!client.ReadCreateProjectReply(reply, id)) {
    // A reply without an id returns created false with state 0. A failed request instead carries
    // client.State.
    ShowInfo(window, QStringLiteral("代购失败"));
    return outcome;
  }
  outcome.created = true;
  outcome.id = id;
  return outcome;
}

}  // namespace zer
