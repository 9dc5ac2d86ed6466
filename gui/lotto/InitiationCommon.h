#pragma once
// What the initiation windows share: the issues they offer, the deadline text
// and the share figures shown beside the share edits.

#include <QString>
#include <string>
#include <vector>

#include "core/lotto/FilterPurchase.h"
#include "core/protocol/ecDefine.h"

class QWidget;

namespace zer {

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

}  // namespace zer
