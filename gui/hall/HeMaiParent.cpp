/*
 * Builds the hall's project list frame. From top to bottom it holds a title bar with the issue box
 * and search, the play tabs, a time bar, a filter bar, the grid and a bottom strip for the pager.
 * LoadList fetches the issue list or looks up the chosen issue, then fetches the project rows
 * through StartRequest, and its completion stores them in allRows_. Rebuild sorts the rows into
 * order_, filters them into shown_ and rebuilds the pager, whose page changes call ShowPage.
 * InitFrame must run once the frame is whole, since it creates the play tabs and starts the first
 * load.
 */
#include "gui/hall/HeMaiParent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/common/LotteryTables.h"
#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "core/hall/HallCommands.h"
#include "core/protocol/ecProtocol.h"
#include "gui/hall/PageSwap.h"
#include "gui/plugin/uFrmShowURL.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/HtmlMarkup.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

// These colours are numbers that ColorFromNumber turns into QColor wherever they are used.
constexpr int kBarColor = 16184299;
constexpr int kTextColor = 8862239;
// Where the pager sits inside pan_Bottom.
constexpr int kPagerLeft = 350;
constexpr int kPagerTop = 3;
constexpr int kSelfFollowPageKind = 5;
constexpr int kPlayTabColor = 7684900;
constexpr int kCurrentPlayTabColor = 27630;

// The current play's tab in its own colour, however the current tab was set
// (the hall often sets it with its signals blocked).
class TPlayTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  // Checked on every paint; a tab is given a colour only when its present colour differs.
  void paintEvent(QPaintEvent* event) override {
    for (int i = 0; i < count(); ++i) {
      const QColor wanted =
          ColorFromNumber(i == currentIndex() ? kCurrentPlayTabColor : kPlayTabColor);
      if (tabTextColor(i) != wanted) setTabTextColor(i, wanted);
    }
    QTabBar::paintEvent(event);
  }
};

// A fixed-height strip filled with the bar colour; autoFillBackground is needed for the palette's
// Window colour to be painted.
QWidget* Bar(QWidget* parent, const char* name, int height) {
  auto* bar = Named(new QWidget(parent), name);
  bar->setFixedHeight(height);
  bar->setAutoFillBackground(true);
  QPalette p = bar->palette();
  p.setColor(QPalette::Window, ColorFromNumber(kBarColor));
  bar->setPalette(p);
  return bar;
}

QHBoxLayout* Row(QWidget* bar) {
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(4);
  return row;
}

// Works for buttons and check boxes alike; both text roles get the colour, so it holds whichever
// role the widget paints its text with.
template <typename B>
B* HandButton(B* button) {
  button->setCursor(Qt::PointingHandCursor);
  QPalette p = button->palette();
  p.setColor(QPalette::ButtonText, ColorFromNumber(kTextColor));
  p.setColor(QPalette::WindowText, ColorFromNumber(kTextColor));
  button->setPalette(p);
  return button;
}

}  // namespace

// Shared between the request and its completion: send fills it and the completion reads it.
// issuesRead tells whether issues holds a freshly read list.
struct TFrmHeMaiParent::TLoaded {
  bool issuesRead = false;
  std::vector<std::string> issues;
  TExpectInfo expect;
  TProjectInfos rows;
};

TFrmHeMaiParent::TFrmHeMaiParent(QWidget* owner) : TAllFrameParent(owner) {
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(11);
  setFont(f);
  resize(780, 239);
  BuildLayout();
}

TFrmHeMaiParent::~TFrmHeMaiParent() = default;

void TFrmHeMaiParent::BuildLayout() {
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  pan_Title = Bar(this, "pan_Title", 30);
  QHBoxLayout* title = Row(pan_Title);
  com_LottName = Named(new QComboBox(pan_Title), "com_LottName");
  com_LottName->setMaxVisibleItems(40);
  com_LottName->hide();
  pg_HM = Named(new QTabBar(pan_Title), "pg_HM");
  pg_HM->addTab(QStringLiteral("代购"));
  pg_HM->addTab(QStringLiteral("合买"));
  pg_HM->hide();
  lb_Exp = Named(new HtmlLabel(pan_Title), "lb_Exp");
  const QString before = QStringLiteral("第 "),
                blanks = QStringLiteral("                           ");
  const QString after = QStringLiteral("期");
  lb_Exp->setText(before + blanks + after);
  // The issue box sits in the label's blanks, between "第" and "期", in any font.
  const QFontMetrics metrics(lb_Exp->font());
  const int boxLeft = metrics.horizontalAdvance(before);
  const int boxRight = metrics.horizontalAdvance(before + blanks);
  // The label's width is the advances of the three parts plus 4 pixels, and the box covers exactly
  // the blanks, from boxLeft to boxRight.
  lb_Exp->setFixedWidth(boxRight + metrics.horizontalAdvance(after) + 4);
  com_Exp = Named(new QComboBox(lb_Exp), "com_Exp");
  com_Exp->setGeometry(boxLeft, 0, boxRight - boxLeft, 22);
  ed_Search = Named(new QLineEdit(pan_Title), "ed_Search");
  ed_Search->setFixedWidth(85);
  bt_Search = HandButton(Named(new QPushButton(QStringLiteral("搜索"), pan_Title), "bt_Search"));
  HTMLStaticText2 = Named(new QLabel(QStringLiteral("(可输入用户名或方案编号搜索)"), pan_Title),
                          "HTMLStaticText2");
  // Ignored lets the layout shrink the hint below its text width when the bar is narrow.
  HTMLStaticText2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bt_Refrush =
      HandButton(Named(new QPushButton(QStringLiteral("刷新列表"), pan_Title), "bt_Refrush"));
  title->addWidget(com_LottName);
  title->addWidget(pg_HM);
  title->addWidget(lb_Exp);
  title->addSpacing(8);
  title->addWidget(ed_Search);
  title->addWidget(bt_Search);
  title->addWidget(HTMLStaticText2);
  title->addStretch();
  title->addWidget(bt_Refrush);
  page->addWidget(pan_Title);

  auto* plays = Bar(this, "pan_Play", 24);
  QHBoxLayout* playRow = Row(plays);
  pg_Play = Named(new TPlayTabBar(plays), "pg_Play");
  pg_Play->setFixedHeight(22);
  pg_Play->setExpanding(false);
  pg_Play->setDrawBase(false);
  pg_Play->setCursor(Qt::PointingHandCursor);
  bt_FQ = HandButton(Named(new QPushButton(QStringLiteral("发起合买"), plays), "bt_FQ"));
  playRow->addWidget(pg_Play);
  playRow->addWidget(bt_FQ);
  playRow->addStretch();
  page->addWidget(plays);

  auto* times = Bar(this, "pan_Time", 27);
  QHBoxLayout* timeRow = Row(times);
  lb_stoptime = Named(new HtmlLabel(times), "lb_stoptime");
  lb_stoptime->setMinimumWidth(200);
  lb_stoptime->setFocusPolicy(Qt::StrongFocus);
  bt_SelfFollow =
      HandButton(Named(new QPushButton(QStringLiteral("自动跟单"), times), "bt_SelfFollow"));
  timeRow->addWidget(lb_stoptime, 1);
  timeRow->addWidget(bt_SelfFollow);
  page->addWidget(times);

  auto* filters = Bar(this, "pan_Filter", 24);
  QHBoxLayout* filterRow = Row(filters);
  lb_Filter = Named(new HtmlLabel(filters), "lb_Filter");
  QFont bold = font();
  bold.setBold(true);
  lb_Filter->setFont(bold);
  cb_1000down =
      HandButton(Named(new QCheckBox(QStringLiteral("千元以下"), filters), "cb_1000down"));
  cb_1000Up = HandButton(Named(new QCheckBox(QStringLiteral("千元以上"), filters), "cb_1000Up"));
  cb_1000down->setFont(bold);
  cb_1000Up->setFont(bold);
  filterRow->addWidget(lb_Filter, 1);
  filterRow->addWidget(cb_1000down);
  filterRow->addWidget(cb_1000Up);
  page->addWidget(filters);

  adv_List = Named(new HtmlGrid(this), "adv_List");
  adv_List->setFixedRows(1);
  adv_List->setSelectionBehavior(QAbstractItemView::SelectRows);
  adv_List->setSelectionMode(QAbstractItemView::SingleSelection);
  adv_List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  adv_List->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  adv_List->horizontalHeader()->setStretchLastSection(true);
  adv_List->verticalHeader()->setDefaultSectionSize(21);
  adv_List->verticalHeader()->setMinimumSectionSize(1);
  page->addWidget(adv_List, 1);

  pan_Bottom = Bar(this, "pan_Bottom", 23);
  page->addWidget(pan_Bottom);

  connect(com_Exp, &QComboBox::activated, this, &TFrmHeMaiParent::com_ExpSelect);
  connect(bt_Search, &QPushButton::clicked, this, &TFrmHeMaiParent::bt_SearchClick);
  connect(ed_Search, &QLineEdit::returnPressed, this, &TFrmHeMaiParent::bt_SearchClick);
  connect(bt_Refrush, &QPushButton::clicked, this, &TFrmHeMaiParent::ReloadList);
  connect(bt_FQ, &QPushButton::clicked, this, [this] { InitiateProject(); });
  connect(bt_SelfFollow, &QPushButton::clicked, this, &TFrmHeMaiParent::bt_SelfFollowClick);
  connect(lb_Filter, &HtmlLabel::anchorClicked, this, &TFrmHeMaiParent::lb_FilterAnchorClick);
  connect(cb_1000down, &QCheckBox::clicked, this,
          [this] { AmountBoxClick(cb_1000down, cb_1000Up); });
  connect(cb_1000Up, &QCheckBox::clicked, this, [this] { AmountBoxClick(cb_1000Up, cb_1000down); });
  connect(pg_Play, &QTabBar::currentChanged, this, [this](int index) {
    // Tabs carry the index given to AddPlayTab as data, not their position. A change to no tab, or
    // to the page already recorded in playTab_, is ignored.
    if (index < 0 || pg_Play->tabData(index).toInt() == playTab_) return;
    cb_1000down->setChecked(false);
    cb_1000Up->setChecked(false);
    const int page = pg_Play->tabData(index).toInt();
    // The amount boxes are cleared before PlayTabChanged runs, and playTab_ still holds the old
    // page while it runs.
    PlayTabChanged(page);
    playTab_ = page;
  });
  connect(adv_List, &HtmlGrid::anchorClicked, this,
          [this](int col, int row, const QString& anchor) {
            // The grid reports the column first; GridAnchor takes the row first.
            GridAnchor(row, col, anchor.toStdString());
          });
}

void TFrmHeMaiParent::InitFrame() {
  TAllFrameParent::InitFrame();
  // Set before the first load, whose Rebuild reads it through CurrentFilter.
  Threshold = hall::kAmountThreshold;
  // The blocker lasts to the end of InitFrame, so adding the first tab, which makes it current,
  // does not reach the currentChanged handler.
  const QSignalBlocker quiet(pg_Play);
  CreatePlayTabs();
  RefreshList();
}

void TFrmHeMaiParent::AddPlayTab(const QString& caption, int index) {
  // Blocked here too, so tabs added outside InitFrame do not reach the handler either.
  const QSignalBlocker quiet(pg_Play);
  const int tab = pg_Play->addTab(caption);
  pg_Play->setTabData(tab, index);
}

void TFrmHeMaiParent::SetLottArys(int hostLotteryId,
                                  const std::vector<hall::THallLottery>& lotteries) {
  hostLotteryId_ = hostLotteryId;
  lottArys_ = lotteries;
  com_LottName->clear();
  for (const hall::TComboItem& item : hall::LotteryComboItems(lottArys_)) {
    com_LottName->addItem(QString::fromStdString(item.text), item.lotteryId);
    // Ids below 0 are never selected.
    if (item.lotteryId >= 0 && item.lotteryId == lotteryId_)
      com_LottName->setCurrentIndex(com_LottName->count() - 1);
  }
  // With lotteryId_ at 0 or less the box ends without a selection, and lottIndex_ then holds -1.
  if (lotteryId_ <= 0) com_LottName->setCurrentIndex(-1);
  lottIndex_ = com_LottName->currentIndex();
}

void TFrmHeMaiParent::SetExpects(const std::string& issue, const std::vector<std::string>& issues,
                                 const TExpectInfo& expect) {
  expect_ = expect;
  com_Exp->clear();
  for (const std::string& text : issues) com_Exp->addItem(QString::fromStdString(text));
  // findText gives -1 for an issue not in the list, which leaves the box without a selection.
  com_Exp->setCurrentIndex(com_Exp->findText(QString::fromStdString(issue), Qt::MatchExactly));
  IssueChanged();
}

void TFrmHeMaiParent::SetLottery(int lottery, int play) {
  lotteryId_ = lottery;
  playId_ = play;
  const QSignalBlocker quiet(pg_Play);
  // Signals are blocked so the reset to the first tab runs no PlayTabChanged; playTab_ is set to 0
  // by hand to match.
  pg_Play->setCurrentIndex(0);
  playTab_ = 0;
}

void TFrmHeMaiParent::RefreshList() {
  if (!CanRefresh()) return;
  // A failed load shows no rows: those of another issue or play would pass for these.
  LoadList(TOnFailure::ClearRows, false, [this] {
    SetupGrid();
    filterKind_ = hall::kFilterOpen;
    sortKey_ = hall::kDefaultSortKey;
    ShowFilterLabel();
    Rebuild(false);
  });
}

// Unlike RefreshList, this keeps the filter kind and sort key and keeps the old rows on failure.
// It reports the failure and then seeks FocusProjectId.
void TFrmHeMaiParent::ReloadList() {
  LoadList(TOnFailure::KeepRows, true, [this] {
    ShowFilterLabel();
    Rebuild(false);
    FocusProject();
  });
}

void TFrmHeMaiParent::LoadList(TOnFailure onFailure, bool tellFailure, std::function<void()> then) {
  auto client = std::make_shared<TecProtocol>();
  auto loaded = std::make_shared<TLoaded>();
  loaded->expect = expect_;
  // An empty issue box means the issue list itself must be fetched; otherwise the chosen issue is
  // looked up.
  const bool needIssues = com_Exp->count() == 0;
  const std::string issue = com_Exp->currentText().toStdString();
  const int lottery = BaseLotteryId(lotteryId_), play = playId_;
  // Every load takes a new serial, and the completion of an earlier load returns at once. So if
  // issue A is picked and then B, only B's rows are shown, whichever reply arrives first.
  const int serial = ++loadSerial_;
  // send touches only its copies and loaded, never the frame's widgets or members.
  auto send = [loaded, needIssues, issue, lottery, play](TecProtocol& c) {
    TLoaded& l = *loaded;
    if (needIssues) {
      std::string reply;
      if (!c.GetIssueList(lottery, 0, reply) ||
          !c.ReadIssueListReply(play, reply, l.expect, l.issues))
        return false;
      l.issuesRead = true;
    } else if (!issue.empty()) {
      // The lookup works on a copy, so a failed FindIssue leaves the expect as it was.
      TExpectInfo found = l.expect;
      if (c.FindIssue(play, issue, found)) l.expect = found;
    }
    std::string reply;
    // The project list is requested for the expect's issue, either the one just read or the one
    // found.
    return c.GetProjectList(lottery, play, reply, l.expect.exp) &&
           c.ReadProjectListReply(reply, l.rows);
  };
  StartRequest(this, client, send,
               [this, client, loaded, serial, onFailure, tellFailure, then](bool ok) {
                 if (serial != loadSerial_) return;  // a later load replaces this one
                 // Issue data is applied even when the project list failed, as long as the issue
                 // list itself was read.
                 if (loaded->issuesRead)
                   SetExpects(loaded->expect.exp, loaded->issues, loaded->expect);
                 else {
                   expect_ = loaded->expect;
                   IssueChanged();
                 }
                 if (ok)
                   allRows_ = std::move(loaded->rows);
                 else if (onFailure == TOnFailure::ClearRows)
                   allRows_.clear();
                 // Clearing order_ makes the next Rebuild sort afresh, searching or not.
                 order_.clear();
                 if (then) then();
                 // The failure message comes after then, so the rows are already shown or cleared;
                 // an empty text shows no message.
                 if (!ok && tellFailure) {
                   const QString text = FailureText(*client);
                   if (!text.isEmpty()) ShowInfo(this, text);
                 }
               });
}

void TFrmHeMaiParent::Rebuild(bool searching) {
  // A search keeps the current order when it still covers every row; otherwise the rows are sorted
  // by sortKey_ again.
  if (!searching || order_.size() != allRows_.size())
    order_ = hall::SortedOrder(allRows_, sortKey_);
  shown_ = hall::FilterRows(allRows_, order_, CurrentFilter(searching));
  // The old pager is destroyed before the new one is built in pan_Bottom, sized for shown_ in
  // pages of hall::kPageRows.
  pager_.reset();
  pager_ = std::make_unique<TPageSwap>(kPagerLeft, pan_Bottom, hall::kPageRows,
                                       static_cast<int>(shown_.size()), kPagerTop);
  pager_->OnPageChange = [this](TPageSwap&) { ShowPage(); };
  ShowPage();
}

hall::THallFilter TFrmHeMaiParent::CurrentFilter(bool searching) const {
  hall::THallFilter f;
  f.kind = filterKind_;
  // Both box states are passed; clicking keeps at most one of them checked.
  f.over = cb_1000Up->isChecked();
  f.under = cb_1000down->isChecked();
  f.threshold = Threshold;
  f.userName = UserInfo.UserName;
  f.searching = searching;
  f.search = ed_Search->text().toStdString();
  return f;
}

const TProjectInfo& TFrmHeMaiParent::ShownRow(int index) const {
  // index counts within shown_, which holds indices into allRows_; it must be below shown_.size().
  return allRows_[static_cast<size_t>(shown_[static_cast<size_t>(index)])];
}

void TFrmHeMaiParent::FocusProject() {
  // An id of 0 or less means there is no project to seek.
  if (FocusProjectId <= 0) return;
  const hall::TFocusPosition p =
      hall::FocusPosition(hall::ShownIndexOf(allRows_, shown_, FocusProjectId));
  pager_->GoToPage(p.page);
  if (p.topRow > 0)
    adv_List->scrollTo(adv_List->model()->index(p.topRow, 0), QAbstractItemView::PositionAtTop);
  adv_List->selectRow(p.row);
}

void TFrmHeMaiParent::ShowFilterLabel() {
  lb_Filter->setText(QString::fromStdString(hall::FilterLabel(filterKind_)));
}

void TFrmHeMaiParent::com_ExpSelect() {
  // Focus moves off the issue box, the filter kind and amount boxes are reset, and the sort key is
  // kept. On failure the rows are cleared and the failure is reported.
  lb_stoptime->setFocus();
  filterKind_ = hall::kFilterOpen;
  cb_1000down->setChecked(false);
  cb_1000Up->setChecked(false);
  LoadList(TOnFailure::ClearRows, true, [this] {
    SetupGrid();
    ShowFilterLabel();
    Rebuild(false);
  });
}

void TFrmHeMaiParent::bt_SearchClick() {
  Rebuild(true);
}

void TFrmHeMaiParent::lb_FilterAnchorClick(const QString& anchor) {
  // A non-numeric anchor gives filter kind 0.
  filterKind_ = StrToIntDef(anchor.toStdString(), 0);
  ShowFilterLabel();
  Rebuild(false);
}

void TFrmHeMaiParent::AmountBoxClick(QCheckBox* clicked, QCheckBox* other) {
  // Checking one box unchecks the other; unchecking leaves both clear.
  if (clicked->isChecked()) other->setChecked(false);
  Rebuild(false);
}

bool TFrmHeMaiParent::CheckLogin() {
  // False unless an OnCheckLogin handler sets ok.
  bool ok = false;
  if (OnCheckLogin) OnCheckLogin(*this, ok);
  return ok;
}

int TFrmHeMaiParent::RaiseCommand(int cmd, const std::string& param) {
  // Returns 0 when no handler is installed; the sender is passed as null.
  return OnCommand ? OnCommand(nullptr, cmd, param) : 0;
}

void TFrmHeMaiParent::bt_SelfFollowClick() {
  if (!CheckLogin()) return;
  std::string url;
  {
    TecProtocol client;
    std::string reply;
    // A failed request ends the click without opening a page.
    if (!Request(this, client, [&](TecProtocol& c) {
          return c.GetWebUrl(kSelfFollowPageKind, 0, reply, std::string(), std::string(), 0, 0);
        }))
      return;
    client.ReadWebUrlReply(reply, url);
  }
  std::string error;
  // Without settings the error text is shown and no page opens.
  const ServiceSettings* settings = CurrentSettings(&error);
  if (!settings) {
    ShowInfo(this, QString::fromStdString(error));
    return;
  }
  const std::string query = hall::SelfFollowQuery(UserInfo, settings->webSalt, lotteryId_, playId_);
  // The query is appended, after a question mark, to the address the service returned.
  ShowWebPage(this, QString::fromStdString(url + "?" + query));
}

}  // namespace zer
