#include "gui/lotto/InitiationCommon.h"

#include "core/lotto/Initiation.h"
#include "gui/lotto/FilterCommon.h"

namespace zer {
namespace {

QString Red(double yuan) {
  return QStringLiteral("<FONT color=\"#E00000\">%1</FONT>")
      .arg(QString::fromStdString(MoneyText(yuan)));
}

}  // namespace

bool LoadInitiationIssues(QWidget* window, int lottery, int play, const std::string& issue,
                          TExpectInfo& expect, std::vector<std::string>& issues, QString& error) {
  if (!FetchIssues(window, lottery, play, expect, issues, error)) return false;
  if (!issue.empty()) FindIssueFor(window, play, issue, expect);
  return true;
}

QString InitiationDeadlineText(const TExpectInfo& expect) {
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

}  // namespace zer
