/*
 * Adapts the joint-purchase hall TFrmHeMaiParent to one lottery. A table of five play tabs maps
 * each tab to a play id, and the hall's hooks build the grid columns, draw the current page of
 * project rows, keep the deadline label and initiate button current, and act on each kind of grid
 * link. Column sets, row text and command texts come from the hall helpers, keyed by PlayId(). Any
 * action that may change the list reloads it with FocusProjectId set to the project involved.
 */
#include "gui/hall/ZERAvadid_HM.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QTabBar>
#include <array>

#include "core/hall/HallCommands.h"
#include "core/protocol/UserInfo.h"
#include "gui/hall/HallPictures.h"
#include "gui/hall/PageSwap.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/HtmlMarkup.h"
#include "gui/widgets/Openers.h"

namespace zer {
namespace {

constexpr int kHeaderHeight = 24;
// Height of one text line of a project row. DrawRow multiplies it by the row's line count, so 2
// lines give 42 pixels.
constexpr int kRowHeight = 21;

struct TPlayTab {
  const char* caption;
  int play;
};
// CreatePlayTabs passes each entry's index in this table to AddPlayTab.
constexpr std::array<TPlayTab, 5> kPlayTabs = {{{"基本玩法单式合买", 3},
                                                {"基本玩法复式合买", 1},
                                                {"附加玩法单式合买", 101},
                                                {"附加玩法复式合买", 100},
                                                {"胆拖玩法复式合买", 135}}};
constexpr int kHiddenTab = 2;

}  // namespace

TfZERAvadid_HM::TfZERAvadid_HM(QWidget* owner) : TFrmHeMaiParent(owner) {
  setObjectName(QStringLiteral("fZERAvadid_HM1"));
  // Filtering the list's events lets a resize re-fit its name columns.
  adv_List->installEventFilter(this);
}

void TfZERAvadid_HM::CreatePlayTabs() {
  // The page of play 101 exists but is never offered: it gets no tab.
  for (size_t i = 0; i < kPlayTabs.size(); ++i)
    if (static_cast<int>(i) != kHiddenTab)
      AddPlayTab(QString::fromUtf8(kPlayTabs[i].caption), static_cast<int>(i));
  pg_Play->setCurrentIndex(0);
  SetPlayTab(0);
  ShowInitiateButton();
}

void TfZERAvadid_HM::PlayTabChanged(int tabIndex) {
  // An index outside the table keeps the current play id, and the list is refreshed either way.
  if (tabIndex >= 0 && tabIndex < static_cast<int>(kPlayTabs.size()))
    SetPlayId(kPlayTabs[static_cast<size_t>(tabIndex)].play);
  RefreshList();
}

void TfZERAvadid_HM::ShowInitiateButton() {
  const bool compound = hall::IsCompoundPlay(PlayId());
  // Compound plays look for the compound initiation window and other plays for the file one; if
  // that window is not registered, the button hides.
  bt_FQ->setVisible(HasOpener(compound ? window::kCompoundInitiation : window::kFileInitiation));
}

void TfZERAvadid_HM::SetupGrid() {
  ShowInitiateButton();
  const std::vector<hall::TColumn> columns = hall::Columns(PlayId());
  // A play with no columns leaves the grid as it was. Otherwise Columns must return at least
  // kColumns entries, because the loop reads that many.
  if (columns.empty()) return;
  adv_List->setColumnCount(hall::kColumns);
  if (adv_List->rowCount() < 2) adv_List->setRowCount(2);
  adv_List->setRowHeight(0, kHeaderHeight);
  for (int c = 0; c < hall::kColumns; ++c) {
    const hall::TColumn& column = columns[static_cast<size_t>(c)];
    adv_List->setColumnWidth(c, column.width);
    adv_List->setCells(c, 0, QString::fromStdString(hall::HeaderMarkup(column, c)));
    adv_List->setCellAlignment(c, 0, Qt::AlignCenter);
  }
  AdjustColumns();
}

void TfZERAvadid_HM::AdjustColumns() {
  const auto widths = hall::NameColumnWidths(PlayId(), adv_List->viewport()->width());
  // If the play has no widths or the grid has fewer than three columns, widths stay as they are;
  // otherwise columns 1 and 2 take the widths the helper derives from the viewport width.
  if (!widths || adv_List->columnCount() < 3) return;
  adv_List->setColumnWidth(1, widths->first);
  adv_List->setColumnWidth(2, widths->second);
}

bool TfZERAvadid_HM::eventFilter(QObject* watched, QEvent* event) {
  if (watched == adv_List && event->type() == QEvent::Resize) AdjustColumns();
  return TFrmHeMaiParent::eventFilter(watched, event);
}

void TfZERAvadid_HM::IssueChanged() {
  // With no current issue, the deadline label keeps its old text.
  if (Expect().exp.empty()) return;
  lb_stoptime->setText(QString::fromStdString(hall::DeadlineLine(Expect().CloseTime)));
}

void TfZERAvadid_HM::ShowPage() {
  adv_List->clearRows(1, adv_List->rowCount() - 1);
  const int count = ShownCount();
  // An empty list or a missing pager shows the header and one blank white row.
  if (count == 0 || !Pager()) {
    adv_List->setRowCount(2);
    adv_List->setRowHeight(1, kRowHeight);
    adv_List->setRowColor(1, QColor(Qt::white));
    return;
  }
  const int pages = Pager()->PageCount();
  const int page = std::clamp(Pager()->PageIndex(), 0, pages - 1);
  // Page p shows list rows from p * kPageRows to whichever comes first, the page's last row or the
  // list's last row. The grid gets those rows plus the header, so list row i lands on grid row i -
  // first + 1.
  const int first = page * hall::kPageRows;
  const int last = std::min(first + hall::kPageRows - 1, count - 1);
  // Updates are off while the rows are drawn, so the grid repaints once.
  adv_List->setUpdatesEnabled(false);
  adv_List->setRowCount(last - first + 2);
  for (int i = first; i <= last; ++i) DrawRow(ShownRow(i), i - first + 1);
  adv_List->setUpdatesEnabled(true);
  adv_List->scrollToTop();
}

void TfZERAvadid_HM::DrawRow(const TProjectInfo& row, int gridRow) {
  const hall::TRowView v = hall::RowView(row, gridRow, PlayId(), UserInfo.UserName);
  for (int c = 0; c < hall::kColumns; ++c) {
    adv_List->setCells(c, gridRow, QString::fromStdString(v.cells[static_cast<size_t>(c)]));
    adv_List->setCellAlignment(c, gridRow, Qt::AlignCenter);
  }
  adv_List->setRowColor(gridRow, ColorFromNumber(v.color));
  // Each badge picture is added to column 2 as many times as the row view counts it.
  for (int picture = 0; picture < kBadgePictures; ++picture)
    for (int n = 0; n < v.badges[static_cast<size_t>(picture)]; ++n)
      adv_List->addCellPicture(2, gridRow, BadgePicture(picture));
  adv_List->setRowHeight(gridRow, kRowHeight * v.lines);
}

void TfZERAvadid_HM::InitiateProject() {
  if (!CheckLogin()) return;
  if (hall::IsCompoundPlay(PlayId())) {
    TOpenArgs args;
    args.lottery = LotteryId();
    args.play = PlayId();
    args.issue = Expect().exp;
    const int answer = OpenWindow(window::kCompoundInitiation, this, args);
    // The user display is refreshed whatever the window answered.
    if (OnRefreshUser) OnRefreshUser();
    // Only a new project reloads: a cancelled window leaves the page as it was.
    if (answer > 0) {
      FocusProjectId = answer;
      ReloadList();
    }
    return;
  }
  // Apart from compound plays, only plays 3 and 101 have a file initiation; the others return
  // here.
  if (PlayId() != 3 && PlayId() != 101) return;
  const int answer = RaiseCommand(hall::kCmdFileInitiation,
                                  hall::FileInitiationText(LotteryId(), PlayId(), Expect().exp));
  if (answer > 0) {
    FocusProjectId = answer;
    ReloadList();
  }
}

void TfZERAvadid_HM::GridAnchor(int /*row*/, int /*column*/, const std::string& anchor) {
  const hall::TGridAnchor a = hall::ParseGridAnchor(anchor);
  const int id = a.value;
  switch (a.kind) {
    case hall::kAnchorHeader:
      // A header link derives the sort key from the current key, the clicked column's value and
      // whether the play is compound, then rebuilds the list.
      SetSortKey(hall::HeaderSortKey(SortKey(), a.value, hall::IsCompoundPlay(PlayId())));
      Rebuild(false);
      return;
    case hall::kAnchorProject:
      if (!CheckLogin()) return;
      // A result of 1 or more reloads the list with that project in focus; a lower result leaves
      // the list as it is.
      if (RaiseCommand(hall::kCmdSubscribe, hall::SubscribeText(LotteryId(), PlayId(), id)) >= 1) {
        FocusProjectId = id;
        ReloadList();
      }
      return;
    case hall::kAnchorInitiator:
    case hall::kAnchorBadges: {
      // The name comes from the row the id names, never from the link.
      const TProjectInfo* project = hall::FindProject(AllRows(), id);
      // An id with no row in the list does nothing.
      if (!project) return;
      const bool badges = a.kind == hall::kAnchorBadges;
      RaiseCommand(badges ? hall::kCmdBadgePage : hall::kCmdInitiatorPage,
                   hall::WebPageText(badges ? hall::kBadgePageKind : hall::kInitiatorPageKind,
                                     LotteryId(), PlayId(), id, project->fname));
      return;
    }
    case hall::kAnchorDownload:
      if (!CheckLogin()) return;
      RaiseCommand(hall::kCmdProjectPage, hall::ProjectPageText(LotteryId(), PlayId(), id));
      return;
    case hall::kAnchorUpload: {
      if (!CheckLogin()) return;
      const TProjectInfo* project = hall::FindProject(AllRows(), id);
      if (!project) return;
      // The upload text carries the issue's close time and the amount from the project's row.
      const std::string text =
          hall::LaterUploadText(Expect().CloseTime.u, LotteryId(), PlayId(), id, project->am);
      if (RaiseCommand(hall::kCmdLaterUpload, text) > 0) {
        FocusProjectId = id;
        ReloadList();
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace zer
