/*
 * Shows a dialog listing every combination a football single-match purchase splits into. It also
 * provides the caption and grid helpers that the prize window uses. InitSplit calls
 * SplitMatchPurchase and writes a summary of pass type, duplicate removal and multiple. It adds
 * either a count line or a notice that the pass type is not recognised, then fills one grid row
 * per combination with its caption, choices, bets and money. ShowMatchSplit builds the dialog,
 * fills it and runs it modally.
 */
#include "gui/account/MatchSplitDetail.h"

#include <QPushButton>

#include "core/common/velFunctions.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Named.h"

namespace zer {
namespace {

// Service text is escaped before it goes into the HTML label or grid cells.
QString Text(const std::string& text) {
  return QString::fromStdString(text).toHtmlEscaped();
}

QString Red(const QString& text) {
  return QStringLiteral("<FONT color=\"#FF0000\">%1</FONT>").arg(text);
}

}  // namespace

QString GroupCaption(size_t matches) {
  return matches == 1 ? QStringLiteral("单关") : QStringLiteral("%1串1").arg(matches);
}

// Makes as many columns as there are headers and reads widths at the same indices, so widths needs
// an entry for every header. The grid starts with the header plus one data row and allows no
// selection.
HtmlGrid* NewListGrid(QWidget* parent, const char* name, const std::vector<const char*>& headers,
                      const std::vector<int>& widths) {
  auto* grid = Named(new HtmlGrid(parent), name);
  grid->setColumnCount(static_cast<int>(headers.size()));
  grid->setRowCount(2);
  grid->setFixedRows(1);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  for (int col = 0; col < grid->columnCount(); ++col) {
    grid->setColumnWidth(col, widths[static_cast<size_t>(col)]);
    grid->setCells(col, 0, QString::fromUtf8(headers[static_cast<size_t>(col)]));
    grid->setCellAlignment(col, 0, Qt::AlignCenter);
  }
  return grid;
}

TfMatchSplit::TfMatchSplit(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("fMatchSplit"));
  setWindowTitle(QStringLiteral("足球单场--拆分明细"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(620, 420);
  st_desc = Named(new HtmlLabel(this), "st_desc");
  st_desc->setGeometry(8, 6, 604, 40);
  adv_Split = NewListGrid(this, "adv_Split", {"序号", "过关", "投注选择", "注数", "金额"},
                          {44, 56, 360, 60, 70});
  adv_Split->setGeometry(8, 50, 604, 326);
  auto* close = Named(new QPushButton(QStringLiteral("关闭"), this), "bt_Close");
  close->setGeometry(524, 384, 88, 28);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TfMatchSplit::InitSplit(const TSingleProjectInfo& project, const TBdPurchase& purchase) {
  const TMatchSplit split = SplitMatchPurchase(purchase);
  // The money of one bet at this purchase's multiple; each amount below is bets times this. For
  // example, 3 bets at multiple 5 come to 3 × 5 × kBetPrice.
  const double stake = kBetPrice * purchase.multiple;
  QString desc = QStringLiteral("过关方式:%1 去除重复:%2 投注倍数:%3")
                     .arg(Red(Text(project.gname)),
                          Red(purchase.noDuplicates ? QStringLiteral("是") : QStringLiteral("否")),
                          Red(QStringLiteral("%1倍").arg(purchase.multiple)));
  // An unrecognised pass type gets no count line, but the grid is still filled from whatever
  // combinations the split returned.
  if (!split.pass) {
    desc += QStringLiteral("<br>无法识别的过关方式，不能拆分。");
  } else {
    desc += QStringLiteral("<br>共 %1 个组合，%2 注，金额 %3 元")
                .arg(Red(QString::number(split.combinations.size())),
                     Red(QString::number(split.bets, 'f', 0)),
                     Red(QString::fromStdString(FormatMoney(split.bets * stake))));
    // With truncation the count repeated here is how many combinations were kept and listed.
    if (split.truncated)
      desc += QStringLiteral("（组合过多，只列出前 %1 个）").arg(split.combinations.size());
  }
  st_desc->setText(desc);
  // Old data rows are cleared, and at least one data row stays so an empty split still shows a
  // blank line under the header.
  adv_Split->clearRows(1, adv_Split->rowCount() - 1);
  adv_Split->setRowCount(1 + std::max<int>(1, static_cast<int>(split.combinations.size())));
  for (size_t i = 0; i < split.combinations.size(); ++i) {
    const TMatchCombination& c = split.combinations[i];
    const int row = static_cast<int>(i) + 1;
    adv_Split->setCells(0, row, QString::number(row));
    adv_Split->setCells(1, row, GroupCaption(c.rows.size()));
    // Escaped like the other service text because cells are HTML.
    adv_Split->setCells(2, row, Text(CombinationText(purchase, c)));
    adv_Split->setCells(3, row, QString::number(c.bets, 'f', 0));
    adv_Split->setCells(4, row, QString::fromStdString(FormatMoney(c.bets * stake)));
  }
}

int ShowMatchSplit(QWidget* owner, const TSingleProjectInfo& project, const TBdPurchase& purchase) {
  TfMatchSplit form(owner);
  form.InitSplit(project, purchase);
  return ShowModal(form);
}

}  // namespace zer
