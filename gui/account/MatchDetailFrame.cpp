/*
 * Lays out a summary label over an eight-column grid with one header row. ShowProject stores the
 * project and fills at once from its choices alone, then fetches the period's match info and game
 * records in the background. When they arrive and no newer project has been shown, the purchase is
 * rebuilt from them and Fill redraws. Links in the summary open the split window, or, in award
 * frames, the prize window.
 */
#include "gui/account/MatchDetailFrame.h"

#include <QVBoxLayout>

#include "core/protocol/ecProtocol.h"
#include "core/protocol/uParseXml.h"
#include "gui/account/MatchPrizeDetail.h"
#include "gui/account/MatchSplitDetail.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

// Headers and widths are indexed by column and must each hold eight entries, the column count the
// grid is given.
constexpr const char* kHeaders[] = {"场次", "比赛",     "让球",     "半场",
                                    "全场", "最终赔率", "你的选择", "胆"};
constexpr int kWidths[] = {40, 150, 40, 44, 44, 60, 140, 28};

// Shared by the worker and the completion, so the fetched results outlive the request lambda.
struct TMatchData {
  TBdSearchInfos matches;
  ArrayGameRecord games;
};

}  // namespace

TMatchDetailFrame::TMatchDetailFrame(TMatchFrame kind, QWidget* owner)
    : TAllFrameParent(owner), kind_(kind) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  st_desc = Named(new HtmlLabel(this), "st_desc");
  // Award frames get a taller summary.
  st_desc->setFixedHeight(kind == TMatchFrame::Award ? 64 : 36);
  layout->addWidget(st_desc);
  adv_Detail = Named(new HtmlGrid(this), "adv_Detail");
  adv_Detail->setColumnCount(8);
  adv_Detail->setRowCount(2);
  adv_Detail->setFixedRows(1);
  adv_Detail->setSelectionMode(QAbstractItemView::NoSelection);
  for (int col = 0; col < 8; ++col) {
    adv_Detail->setColumnWidth(col, kWidths[col]);
    adv_Detail->setCells(col, 0, QString::fromUtf8(kHeaders[col]));
    adv_Detail->setCellAlignment(col, 0, Qt::AlignCenter);
  }
  layout->addWidget(adv_Detail, 1);
  connect(st_desc, &HtmlLabel::anchorClicked, this, &TMatchDetailFrame::st_descAnchorClick);
}

void TMatchDetailFrame::ShowProject(const TSingleProjectInfo& project) {
  project_ = project;
  loaded_ = false;
  // Each call bumps the counter; a completion carrying an older number is ignored, so a slow
  // answer cannot overwrite a newer project.
  const int generation = ++*generation_;
  purchase_ = BuildMatchPurchase(project_, {}, {});
  Fill();

  auto data = std::make_shared<TMatchData>();
  StartRequest(
      this, std::make_shared<TecProtocol>(),
      [project, data](TecProtocol& client) {
        // Without results or names the rows keep their choices; nobody is told.
        std::string reply;
        if (client.GetMatchInfo(project, reply)) client.ReadMatchInfoReply(reply, data->matches);
        // A negative index means no game records are built and games stays empty.
        const int index = MatchPlayIndex(project.pid);
        if (index >= 0) {
          TParseXml parser;
          BuildGameRecords(parser, project.exp, index, data->games);
        }
        return true;
      },
      [this, data, generation](bool) {
        if (generation != *generation_) return;
        purchase_ = BuildMatchPurchase(project_, data->matches, data->games);
        loaded_ = true;
        Fill();
      });
}

void TMatchDetailFrame::Fill() {
  st_desc->setText(QString::fromStdString(MatchSummaryLine(project_, kind_)));
  adv_Detail->clearRows(1, adv_Detail->rowCount() - 1);
  // The grid keeps the header plus at least one row: three matches give four grid rows, and none
  // gives two with an empty body row.
  adv_Detail->setRowCount(1 + std::max<int>(1, static_cast<int>(purchase_.rows.size())));
  for (size_t r = 0; r < purchase_.rows.size(); ++r) {
    const TMatchGridRow cells = MatchGridRow(purchase_.rows[r], project_, kind_);
    for (int col = 0; col < 8; ++col) {
      const int row = static_cast<int>(r) + 1;
      adv_Detail->setCells(col, row, QString::fromStdString(cells[static_cast<size_t>(col)]));
      adv_Detail->setCellAlignment(col, row,
                                   col == 1 || col == 6 ? Qt::AlignLeft : Qt::AlignCenter);
    }
  }
}

void TMatchDetailFrame::st_descAnchorClick(const QString& anchor) {
  // Anchor 1 opens the split window in either kind of frame; anchor 2 does something only in award
  // frames.
  if (anchor == QLatin1String("1"))
    ShowMatchSplit(this, project_, purchase_);
  else if (anchor == QLatin1String("2") && kind_ == TMatchFrame::Award)
    ShowMatchPrize(this, project_, purchase_);
}

}  // namespace zer
