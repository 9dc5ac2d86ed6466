/*
 * Shows a dialog listing the winning combinations of a football single-match purchase. InitPrize
 * splits the purchase into combinations and hands them, with whether the project is drawn, to
 * MatchPrize. It then writes a summary above the grid and one row per winning combination.
 * ShowMatchPrize builds the dialog, fills it and runs it modally. The grid comes from NewListGrid
 * and the group captions from GroupCaption, both shared with the split window.
 */
#include "gui/account/MatchPrizeDetail.h"

#include <QPushButton>

#include "core/common/velFunctions.h"
#include "gui/account/MatchSplitDetail.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Named.h"

namespace zer {
namespace {

QString Money(double value) {
  return QString::fromStdString(FormatMoney(value));
}

// Callers pass only numbers and formatted money here, so no escaping is done.
QString Red(const QString& text) {
  return QStringLiteral("<FONT color=\"#FF0000\">%1</FONT>").arg(text);
}

}  // namespace

TfMatchPrize::TfMatchPrize(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("fMatchPrize"));
  setWindowTitle(QStringLiteral("足球单场--奖金明细"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(620, 420);
  st_desc = Named(new HtmlLabel(this), "st_desc");
  st_desc->setGeometry(8, 6, 604, 54);
  adv_Prize =
      NewListGrid(this, "adv_Prize", {"序号", "过关", "中奖选择", "中奖注数", "赔率", "奖金(元)"},
                  {44, 56, 290, 64, 70, 76});
  adv_Prize->setGeometry(8, 64, 604, 312);
  auto* close = Named(new QPushButton(QStringLiteral("关闭"), this), "bt_Close");
  close->setGeometry(524, 384, 88, 28);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TfMatchPrize::InitPrize(const TSingleProjectInfo& project, const TBdPurchase& purchase) {
  const bool drawn = IsMatchProjectDrawn(project);
  const TMatchSplit split = SplitMatchPurchase(purchase);
  const TMatchPrize prize = MatchPrize(purchase, split, drawn);
  QString desc;
  // An undrawn project gets only this notice; the grid below is still filled from whatever wins
  // MatchPrize returned.
  if (!drawn) {
    desc = QStringLiteral("方案尚未开奖。");
  } else {
    // Puts the total computed here beside project.gm so the two can be compared.
    desc = QStringLiteral("中奖组合 %1 个，按最终赔率计算奖金 %2 元，方案中奖金额 %3 元。")
               .arg(Red(QString::number(prize.wins.size())), Red(Money(prize.total)),
                    Red(Money(project.gm)));
    desc += QStringLiteral(
        "<br>单注奖金 = 2元 × 各场赔率之积 × 65%，再乘投注倍数；"
        "没有赔率的场次按 1 计。以实际派奖为准。");
    // After truncation the count shown is how many combinations were kept and priced.
    if (split.truncated)
      desc += QStringLiteral("<br>组合过多，只计算了前 %1 个组合。").arg(split.combinations.size());
  }
  st_desc->setText(desc);
  // Clears every data row under the header, then sizes the grid to the wins but never below one
  // data row: 3 wins give 4 rows, no wins give 2 rows with one blank line.
  adv_Prize->clearRows(1, adv_Prize->rowCount() - 1);
  adv_Prize->setRowCount(1 + std::max<int>(1, static_cast<int>(prize.wins.size())));
  for (size_t i = 0; i < prize.wins.size(); ++i) {
    const TWinningCombination& w = prize.wins[i];
    const int row = static_cast<int>(i) + 1;
    adv_Prize->setCells(0, row, QString::number(row));
    adv_Prize->setCells(1, row, GroupCaption(w.combination.rows.size()));
    // The winning text is escaped because the grid renders its cells as HTML.
    adv_Prize->setCells(2, row, QString::fromStdString(WinningText(purchase, w)).toHtmlEscaped());
    adv_Prize->setCells(3, row, QString::number(w.winningBets, 'f', 0));
    adv_Prize->setCells(4, row, QString::fromStdString(FloatToStr(w.odds)));
    adv_Prize->setCells(5, row, Money(w.prize));
  }
}

int ShowMatchPrize(QWidget* owner, const TSingleProjectInfo& project, const TBdPurchase& purchase) {
  TfMatchPrize form(owner);
  form.InitPrize(project, purchase);
  return ShowModal(form);
}

}  // namespace zer
