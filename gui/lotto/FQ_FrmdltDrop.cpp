/*
 * Lets the user pick lottery balls under one of three play tabs and turns the picks into basket
 * codes. Switching tabs clears the basket, re-lays the shared number picture for the tab's play
 * and reports the change through OnPlayChanged and OnCodesChanged. playType_ records the laid-out
 * play and feeds code text, bet counts, clearing and the add and random buttons. Each add path
 * ends in AddToBasket, which shows any error and fires OnCodesChanged only when codes were added.
 */
#include "gui/lotto/FQ_FrmdltDrop.h"

#include <QFrame>
#include <QPushButton>
#include <QTabBar>

#include "core/lotto/PickModel.h"
#include "core/lotto/dltCodes.h"
#include "gui/lotto/FrmdltNumInput.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/Named.h"

namespace zer {
namespace {

constexpr int kTabHeight = 22;
constexpr int kBallsBaseLine = 325;
constexpr int kExtraBaseLine = 150;

// Legend shown under the balls in the banker play; its two swatches use the front set's banker and
// selected fills.
const char* const kLegend =
    "<FONT color=\"#FFFFFF\" bgcolor=\"#E93234\">   </FONT> <FONT color=\"#800000\">: 胆码 "
    "</FONT><FONT color=\"#FF8000\">  右键选胆 </FONT><BR><FONT color=\"#FFFFFF\" "
    "bgcolor=\"#7DCD0C\">   </FONT> <FONT color=\"#800000\">: 拖码 </FONT><FONT "
    "color=\"#FF8000\">  左键选拖 </FONT>";

// Fill, border and text colours per state: normal, hot, selected, banker, disabled.
struct TColourSet {
  QColor fill[kCellStates];
  QColor frame[kCellStates];
  QColor text[kCellStates];
};

// Each row is indexed by cell state, so column 3 is the selected look and column 4 the banker
// look, matching the indices PaintCell reads from TCellLook.
const TColourSet kFrontColours = {
    {{251, 251, 251}, {211, 248, 255}, {125, 205, 12}, {233, 50, 52}, {244, 247, 252}},
    {{144, 145, 140}, {144, 145, 140}, {125, 205, 12}, {233, 50, 52}, {144, 145, 139}},
    {{254, 175, 170}, {255, 34, 36}, Qt::black, Qt::white, {247, 201, 203}},
};
const TColourSet kBackColours = {
    {{251, 251, 251}, {211, 248, 255}, {81, 146, 230}, {125, 205, 12}, {244, 247, 252}},
    {{144, 145, 140}, {144, 145, 140}, {81, 146, 230}, {125, 205, 12}, {144, 145, 139}},
    {{147, 196, 254}, {43, 42, 255}, Qt::white, Qt::black, {185, 189, 192}},
};

// Every state gets the same bold 9-point default font; only the colours differ between states.
TCellLook LookOf(const TColourSet& set) {
  QFont font;  // the default face
  font.setPointSize(9);
  font.setBold(true);
  TCellLook look;
  for (int s = 0; s < kCellStates; ++s) {
    look.fonts[static_cast<size_t>(s)] = font;
    look.fillColors[static_cast<size_t>(s)] = set.fill[s];
    look.frameColors[static_cast<size_t>(s)] = set.frame[s];
    look.textColors[static_cast<size_t>(s)] = set.text[s];
  }
  return look;
}

// setAutoDefault(false) keeps these buttons from becoming an enclosing dialog's default button
// when focused.
QPushButton* HiddenButton(const QString& caption, QWidget* parent, const char* name) {
  auto* b = Named(new QPushButton(caption, parent), name);
  b->setAutoDefault(false);
  b->hide();
  return b;
}

}  // namespace

// The buttons and legend are children of the ball picture and start at the basic-play rows;
// LayoutPlay later moves them vertically for the extra play.
TFQ_FramedltDrop::TFQ_FramedltDrop(QWidget* owner) : TAllFrameParent(owner) {
  setFrameShape(QFrame::NoFrame);
  resize(400, 467);
  RzPanel1 = Named(new QFrame(this), "RzPanel1");
  PC_type = Named(new QTabBar(RzPanel1), "PC_type");
  PC_type->addTab(QStringLiteral("基本玩法"));
  PC_type->addTab(QStringLiteral(" 附加玩法"));
  PC_type->addTab(QStringLiteral("胆拖投注"));
  PC_type->setExpanding(false);
  PC_type->setDrawBase(true);
  FFrmNumInput = Named(new TFramedltNumInput(RzPanel1), "FFrmNumInput");
  FFrmNumInput->InitFrame();

  QWidget* picture = FFrmNumInput->Image();
  lb_LH = Named(new HtmlLabel(picture), "lb_LH");
  lb_LH->setText(QString::fromUtf8(kLegend));
  lb_LH->setGeometry(15, kBallsBaseLine + 5, 330, 34);
  bt_Rdm1 = HiddenButton(QStringLiteral("随机一注"), picture, "bt_Rdm1");
  bt_rdm5 = HiddenButton(QStringLiteral("随机五注"), picture, "bt_rdm5");
  bt_ddRdm1 = HiddenButton(QStringLiteral("定胆随机一注"), picture, "bt_ddRdm1");
  bt_ddRdm5 = HiddenButton(QStringLiteral("定胆随机五注"), picture, "bt_ddRdm5");
  bt_Add = HiddenButton(QStringLiteral("添加"), picture, "bt_Add");
  bt_Rdm1->setGeometry(15, kBallsBaseLine, 80, 26);
  bt_rdm5->setGeometry(100, kBallsBaseLine, 80, 26);
  bt_Add->setGeometry(262, kBallsBaseLine, 80, 26);
  bt_ddRdm1->setGeometry(15, kBallsBaseLine + 31, 100, 26);
  bt_ddRdm5->setGeometry(120, kBallsBaseLine + 31, 100, 26);

  // Changing tabs through the user or setCurrentIndex runs PC_typePageChange through this
  // connection.
  connect(PC_type, &QTabBar::currentChanged, this, &TFQ_FramedltDrop::PC_typePageChange);
  connect(FFrmNumInput->bt_ClearRed, &QPushButton::clicked, this,
          &TFQ_FramedltDrop::FFrmNumInputbt_ClearRedClick);
  connect(FFrmNumInput->bt_ClearBlue, &QPushButton::clicked, this,
          &TFQ_FramedltDrop::FFrmNumInputbt_ClearBlueClick);
  connect(bt_Add, &QPushButton::clicked, this, &TFQ_FramedltDrop::bt_AddClick);
  connect(bt_Rdm1, &QPushButton::clicked, this, [this] { AddRandomCodes(1); });
  connect(bt_rdm5, &QPushButton::clicked, this, [this] { AddRandomCodes(5); });
  connect(bt_ddRdm1, &QPushButton::clicked, this, [this] { AddBankerRandomCodes(1); });
  connect(bt_ddRdm5, &QPushButton::clicked, this, [this] { AddBankerRandomCodes(5); });
}

// The tab strip keeps a fixed 22-pixel height at the top and the number input takes the remaining
// height below it.
void TFQ_FramedltDrop::resizeEvent(QResizeEvent* event) {
  TAllFrameParent::resizeEvent(event);
  RzPanel1->setGeometry(rect());
  PC_type->setGeometry(0, 0, width(), kTabHeight);
  FFrmNumInput->setGeometry(0, kTabHeight, width(), height() - kTabHeight);
}

// PC_typePageChange reports the current tab and clears the basket, then the basic layout replaces
// whatever layout that tab chose.
void TFQ_FramedltDrop::InitFrame() {
  TAllFrameParent::InitFrame();
  PC_typePageChange();
  LayoutPlay(kBasicPlay);
}

std::string TFQ_FramedltDrop::GetCodeText() const {
  return PickCodeText(FFrmNumInput->Picks(), playType_);
}

int TFQ_FramedltDrop::GetBetCount(const std::string& code) const {
  return PickBetCount(playType_, code);
}

// Clears every cell first, so cells, picks and the hot ball of the previous play are gone before
// the new balls are added.
void TFQ_FramedltDrop::LayoutPlay(int play) {
  FFrmNumInput->ClearCells();
  playType_ = play;
  const TCellLook front = LookOf(kFrontColours), back = LookOf(kBackColours);
  // Only in the banker play does a right click mark a banker; elsewhere it toggles selection like
  // a left click.
  FFrmNumInput->SetDanMode(play == kBankerPlay);
  for (const TBallPlace& p : BallLayout(play))
    FFrmNumInput->AddCell(p.number, p.x, p.y, p.group, p.column,
                          p.colours == TBallColours::Front ? front : back);
  // The extra play has no front area, so its label and clear button hide and the back-area ones
  // move up to the top rows.
  const bool extra = play == kExtraPlay;
  FFrmNumInput->lb_1->setVisible(!extra);
  FFrmNumInput->lb_2->move(FFrmNumInput->lb_2->x(), extra ? 9 : 198);
  FFrmNumInput->bt_ClearRed->setVisible(!extra);
  FFrmNumInput->bt_ClearBlue->move(FFrmNumInput->bt_ClearBlue->x(), extra ? 6 : 196);
  lb_LH->setVisible(play == kBankerPlay);
  // For example, in the extra play the random and add row sits at 150 and the banker-random row at
  // 181; otherwise at 325 and 356.
  const int base = extra ? kExtraBaseLine : kBallsBaseLine;
  lb_LH->move(lb_LH->x(), base + 5);
  for (QPushButton* b : {bt_Rdm1, bt_rdm5, bt_Add}) b->move(b->x(), base);
  for (QPushButton* b : {bt_ddRdm1, bt_ddRdm5}) b->move(b->x(), base + 31);
}

// Records whether the index differs now, since setCurrentIndex below changes currentIndex.
void TFQ_FramedltDrop::ShowOnlyTab(int index) {
  const bool changes = PC_type->currentIndex() != index;
  // Chosen before the others hide: hiding the current tab would move to a neighbour.
  PC_type->setTabVisible(index, true);
  PC_type->setCurrentIndex(index);
  for (int t = 0; t < PC_type->count(); ++t)
    if (t != index) PC_type->setTabVisible(t, false);
  // When the tab was already current, currentChanged does not fire, so the page change is run
  // directly to lay it out at once.
  if (!changes) PC_typePageChange();
}

// Listeners hear the new play before the basket is cleared and the balls re-laid; isBasic is true
// only for the first tab.
void TFQ_FramedltDrop::PC_typePageChange() {
  const int index = PC_type->currentIndex();
  const int play = TabPlay(index);
  if (OnPlayChanged) OnPlayChanged(this, index == 0, play);
  BaseCodes().ClearCodes();
  LayoutPlay(play);
  if (OnCodesChanged) OnCodesChanged(this);
}

// The model decides which balls count as front for the current play; the whole picture is then
// repainted.
void TFQ_FramedltDrop::FFrmNumInputbt_ClearRedClick() {
  ClearFrontPicks(FFrmNumInput->Picks(), playType_);
  FFrmNumInput->Image()->update();
}

void TFQ_FramedltDrop::FFrmNumInputbt_ClearBlueClick() {
  ClearBackPicks(FFrmNumInput->Picks(), playType_);
  FFrmNumInput->Image()->update();
}

std::string TFQ_FramedltDrop::TabCaption() const {
  return BasketCaption(PC_type->tabText(PC_type->currentIndex()).toStdString());
}

// An error is shown even when some codes were added; with no codes, OnCodesChanged is not fired.
void TFQ_FramedltDrop::AddToBasket(const TBasketAdd& add) {
  if (!add.error.empty()) ShowError(this, QString::fromStdString(add.error));
  if (add.codes.empty()) return;
  for (const TCode& c : add.codes) BaseCodes().AddCode(c);
  if (OnCodesChanged) OnCodesChanged(this);
}

void TFQ_FramedltDrop::bt_AddClick() {
  const TBasketAdd add = AddPick(playType_, GetCodeText(), TabCaption());
  AddToBasket(add);
  if (!add.codes.empty()) FFrmNumInput->ClearSelection();  // bankers stay
}

void TFQ_FramedltDrop::AddRandomCodes(int count) {
  const TBasketAdd add = RandomPicks(playType_, count, TabCaption());
  AddToBasket(add);
}

// Unlike AddRandomCodes, this passes the current picks so chosen bankers take part.
void TFQ_FramedltDrop::AddBankerRandomCodes(int count) {
  const TBasketAdd add = BankerRandomPicks(FFrmNumInput->Picks(), playType_, count, TabCaption());
  AddToBasket(add);
}

}  // namespace zer
