/*
 * A dialog that turns balls picked on a drop frame into a joint-purchase project for a basic
 * compound, an extra-play compound or a banker/drag pick. The constructor wires each ball click,
 * clear button, tab change, additional-bet toggle and numeric edit to Recount. Recount counts the
 * bets under playId_ and refuses a pick that goes over kMaxPickBets; otherwise it stores the code
 * text, bet count, multiple and share figures, which ShowFigures renders. InitFQ must run before
 * the window is shown. It sets the issue list, the tab, the play id and the deadline. But_OKClick
 * checks the inputs against the stored figures, asks for confirmation, sends the record and keeps
 * the new project id.
 */
#include "gui/lotto/DLTFSFQ.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>

#include "core/common/LotteryTables.h"
#include "core/lotto/dltCodes.h"
#include "core/protocol/ecProtocol.h"
#include "gui/lotto/FQ_FrmdltDrop.h"
#include "gui/lotto/FilterCommon.h"
#include "gui/lotto/FrmdltNumInput.h"
#include "gui/lotto/InitiationCommon.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

// The three share edits take at most this many digits, and the multiple edit takes
// kMultipleDigits.
constexpr int kShareDigits = 7;
constexpr int kMultipleDigits = 4;
constexpr int kCaptionX = 8;
constexpr int kEditX = 94;

// Row captions sit at kCaptionX, 84 wide and 22 high, at the given y. The parent widget owns the
// label.
QLabel* Caption(const QString& text, QWidget* parent, int y) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(kCaptionX, y, 84, 22);
  return label;
}

// Wraps text in a red FONT tag for the HtmlLabel figures. The text is inserted as is, and the
// callers here pass only numbers and money text.
QString Red(const QString& text) {
  return QStringLiteral("<FONT color=\"#E00000\">%1</FONT>").arg(text);
}

}  // namespace

TfDLTFSFQ::TfDLTFSFQ(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("fDLTFSFQ"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  BaseCodes().ClearCodes();
  BuildLayout();
  // Gives every numeric edit its digit limit before the textChanged connections below, and seeds
  // the multiple with 1 so a fresh window counts one time.
  for (QLineEdit* e : {Edit_Set, Edit_Baodi, Edit_SelfBuy}) MakeDigitsEdit(e, kShareDigits);
  MakeDigitsEdit(Edit_BeiShu, kMultipleDigits);
  Edit_BeiShu->setText(QStringLiteral("1"));
  // The toggled connection is only made further down, and unchecking an already unchecked box
  // emits nothing, so Check_BaodiClick is called directly to hide the baodi edit and its label.
  Check_Baodi->setChecked(false);
  Check_BaodiClick();

  // Ball clicks recount with pickChanged true, so a broken banker rule is told only when the balls
  // change, not when a share edit is typed into.
  connect(FQ_FrameDLTDrop1->NumInput()->Image(), &TNumPicture::clicked, this,
          &TfDLTFSFQ::PickChanged);
  // After the frame's own handlers, so the figures follow what they cleared.
  connect(FQ_FrameDLTDrop1->NumInput()->bt_ClearRed, &QPushButton::clicked, this,
          &TfDLTFSFQ::PickChanged);
  connect(FQ_FrameDLTDrop1->NumInput()->bt_ClearBlue, &QPushButton::clicked, this,
          &TfDLTFSFQ::PickChanged);
  // A tab switch rederives playId_ from the new tab and the additional-bet box.
  connect(FQ_FrameDLTDrop1->Tabs(), &QTabBar::currentChanged, this,
          &TfDLTFSFQ::FQ_FrameDLTDrop1PC_typeChange);
  connect(Box_Add, &QCheckBox::clicked, this, &TfDLTFSFQ::Box_AddClick);
  connect(Check_Baodi, &QCheckBox::toggled, this, &TfDLTFSFQ::Check_BaodiClick);
  for (QLineEdit* e : {Edit_BeiShu, Edit_Set, Edit_Baodi, Edit_SelfBuy})
    connect(e, &QLineEdit::textChanged, this, [this] { Recount(); });
  connect(Comb_Expect, &QComboBox::activated, this, &TfDLTFSFQ::Comb_ExpectChange);
  connect(But_OK, &QPushButton::clicked, this, &TfDLTFSFQ::But_OKClick);
  connect(But_Close, &QPushButton::clicked, this, &TfDLTFSFQ::reject);
  // Fills the labels once with playId_ still kBasicPlay, before InitFQ picks the real tab.
  Recount();
}

void TfDLTFSFQ::BuildLayout() {
  // The left panel holds the issue box, the deadline and the pick frame. RzPanel1 on the right
  // holds the figures and the project inputs.
  setFixedSize(686, 415);
  Panel_Left = NamedAt(new QWidget(this), "Panel_Left", 0, 0, 360, 415);
  Comb_Expect = NamedAt(new QComboBox(Panel_Left), "Comb_Expect", 8, 5, 100, 22);
  HTMLStaticText_Expect =
      NamedAt(new HtmlLabel(Panel_Left), "HTMLStaticText_Expect", 112, 8, 244, 18);
  FQ_FrameDLTDrop1 = NamedAt(new TFQ_FramedltDrop(Panel_Left), "FQ_FrameDLTDrop1", 4, 30, 352, 385);
  // InitFrame runs after NamedAt has placed the frame, so the frame builds inside its final
  // geometry.
  FQ_FrameDLTDrop1->InitFrame();

  RzPanel1 = NamedAt(new QWidget(this), "RzPanel1", 362, 0, 324, 415);
  Lable_Add = Named(Caption(QStringLiteral("是否追加投注:"), RzPanel1, 10), "Lable_Add");
  Box_Add = NamedAt(new QCheckBox(QStringLiteral("是(追加投注每注3元)"), RzPanel1), "Box_Add",
                    kEditX, 10, 200, 22);
  Caption(QStringLiteral("方案金额:"), RzPanel1, 40);
  HTMLStaticText_Money =
      NamedAt(new HtmlLabel(RzPanel1), "HTMLStaticText_Money", kEditX, 43, 220, 18);
  Caption(QStringLiteral("方案注数:"), RzPanel1, 68);
  HTMLStaticText_Zhu = NamedAt(new HtmlLabel(RzPanel1), "HTMLStaticText_Zhu", kEditX, 71, 220, 18);
  Caption(QStringLiteral("方案倍数:"), RzPanel1, 96);
  Edit_BeiShu = NamedAt(new QLineEdit(RzPanel1), "Edit_BeiShu", kEditX, 96, 60, 22);
  Caption(QStringLiteral("方案标题:"), RzPanel1, 126);
  Edit_Title = NamedAt(new QLineEdit(RzPanel1), "Edit_Title", kEditX, 126, 218, 22);
  Caption(QStringLiteral("方案描述:"), RzPanel1, 156);
  Memo_Describe = NamedAt(new QPlainTextEdit(RzPanel1), "Memo_Describe", kEditX, 156, 218, 60);
  Caption(QStringLiteral("设定份数:"), RzPanel1, 224);
  Edit_Set = NamedAt(new QLineEdit(RzPanel1), "Edit_Set", kEditX, 224, 70, 22);
  HTMLStaticText_Set = NamedAt(new HtmlLabel(RzPanel1), "HTMLStaticText_Set", 168, 227, 150, 18);
  Caption(QStringLiteral("是否保底:"), RzPanel1, 254);
  Check_Baodi =
      NamedAt(new QCheckBox(QStringLiteral("是"), RzPanel1), "Check_Baodi", kEditX, 254, 40, 22);
  Edit_Baodi = NamedAt(new QLineEdit(RzPanel1), "Edit_Baodi", 136, 254, 56, 22);
  HTMLStaticText_Baodi =
      NamedAt(new HtmlLabel(RzPanel1), "HTMLStaticText_Baodi", 196, 257, 124, 18);
  Caption(QStringLiteral("自购份数:"), RzPanel1, 284);
  Edit_SelfBuy = NamedAt(new QLineEdit(RzPanel1), "Edit_SelfBuy", kEditX, 284, 70, 22);
  HTMLStaticText_SelfBuy =
      NamedAt(new HtmlLabel(RzPanel1), "HTMLStaticText_SelfBuy", 168, 287, 150, 18);
  But_OK = NamedAt(new QPushButton(QStringLiteral("我要发起"), RzPanel1), "But_OK", kEditX, 360,
                   100, 30);
  // OK answers Enter; Cancel has auto-default off so focusing it does not take Enter away from OK.
  But_OK->setDefault(true);
  But_Close =
      NamedAt(new QPushButton(QStringLiteral("取消"), RzPanel1), "But_Close", 206, 360, 100, 30);
  But_Close->setAutoDefault(false);
}

void TfDLTFSFQ::InitFQ(const TExpectInfo& expect, const std::vector<std::string>& issues,
                       int tabIndex) {
  expectInfo_ = expect;
  FillIssueBox(Comb_Expect, issues, expect.exp, expect.exp);
  static const char* const kCaptions[] = {"基本玩法复式", "附加玩法复式", "胆拖玩法复式"};
  // A tab index outside 0..2 falls back to the basic tab. For example, 5 gives the basic caption,
  // play and tab.
  if (tabIndex < 0 || tabIndex > 2) tabIndex = 0;
  setWindowTitle(QString::fromUtf8(kCaptions[tabIndex]));
  const bool extra = TabPlay(tabIndex) == kExtraPlay;
  // The box is unchecked before it is hidden, so the extra play never carries a leftover
  // additional bet into playId_.
  Box_Add->setChecked(false);
  Box_Add->setVisible(!extra);  // the extra play has no additional bet
  Lable_Add->setVisible(!extra);
  FQ_FrameDLTDrop1->ShowOnlyTab(tabIndex);
  // Called directly so playId_, the figures and then the deadline follow the shown tab.
  // ShowDeadline runs last because it looks the issue up by playId_.
  FQ_FrameDLTDrop1PC_typeChange();
  ShowDeadline();
}

void TfDLTFSFQ::FQ_FrameDLTDrop1PC_typeChange() {
  const int play = TabPlay(FQ_FrameDLTDrop1->Tabs()->currentIndex());
  // AdditionalBetPlay maps the tab's plain play and the box state to the play id that is sent.
  playId_ = AdditionalBetPlay(play, Box_Add->isChecked());
  Recount();
}

void TfDLTFSFQ::Box_AddClick() {
  // Starts from the current playId_ rather than the tab's play, and relies on AdditionalBetPlay to
  // switch the additional form on or off.
  playId_ = AdditionalBetPlay(playId_, Box_Add->isChecked());
  Recount();
}

void TfDLTFSFQ::Check_BaodiClick() {
  const bool on = Check_Baodi->isChecked();
  Edit_Baodi->setVisible(on);
  HTMLStaticText_Baodi->setVisible(on);
}

void TfDLTFSFQ::Comb_ExpectChange() {
  Recount();
  ShowDeadline();
}

void TfDLTFSFQ::ShowDeadline() {
  // FindIssueFor rewrites expectInfo_ with the record of the chosen issue for playId_, and the
  // deadline label is drawn from that record.
  FindIssueFor(this, playId_, Comb_Expect->currentText().toStdString(), expectInfo_);
  HTMLStaticText_Expect->setText(InitiationDeadlineText(expectInfo_));
}

void TfDLTFSFQ::PickChanged() {
  Recount(true);
}

void TfDLTFSFQ::Recount(bool pickChanged) {
  TFramedltNumInput* balls = FQ_FrameDLTDrop1->NumInput();
  const std::string text = FQ_FrameDLTDrop1->GetCodeText();
  const TPickBets counted = CountPickBets(playId_, text);
  // Nothing is stored on refusal, so figures_, codeText_ and shownPicks_ still describe the
  // restored picks that the labels show.
  if (counted.bets > kMaxPickBets) {
    // The click that went over goes back, whatever it turned on or off.
    balls->RestorePicks(shownPicks_);
    ShowError(this, QString::fromUtf8(kPickOverLimit));
    return;
  }
  // A counting error does not stop the update. The bets counted so far still become the shown
  // figures.
  if (pickChanged && !counted.error.empty()) ShowError(this, QString::fromStdString(counted.error));
  codeText_ = text;
  betCount_ = counted.bets;
  // Snapshot taken only after the count is accepted. It is the state a later refused click goes
  // back to.
  shownPicks_ = balls->Picks().State();
  multiple_ = MultipleOfText(Edit_BeiShu->text().toStdString());
  // Money comes from PickMoney(bets, play, multiple). The three share counts are read from their
  // edits on each recount.
  figures_ = ShareFigures(PickMoney(betCount_, playId_, multiple_), EditInt(Edit_Set),
                          EditInt(Edit_Baodi), EditInt(Edit_SelfBuy));
  ShowFigures();
}

void TfDLTFSFQ::ShowFigures() {
  HTMLStaticText_Money->setText(
      QStringLiteral("%1 元").arg(Red(QString::fromStdString(MoneyText(figures_.money)))));
  HTMLStaticText_Zhu->setText(QStringLiteral("%1 注 X %2倍")
                                  .arg(Red(QString::number(betCount_)))
                                  .arg(Red(QString::number(multiple_))));
  HTMLStaticText_Set->setText(ShareMoneyLabel(figures_));
  HTMLStaticText_Baodi->setText(BaodiMoneyLabel(figures_));
  HTMLStaticText_SelfBuy->setText(SelfBuyMoneyLabel(figures_));
  // What the picture shows, in words (snapshots, screen readers).
  FQ_FrameDLTDrop1->NumInput()->Image()->setAccessibleName(QString::fromStdString(codeText_));
}

TInitiationEdits TfDLTFSFQ::Edits() const {
  // The last slot stays nullptr because this dialog has no upload-file edit.
  return {Edit_Title, Memo_Describe, Edit_Set, Check_Baodi, Edit_Baodi, Edit_SelfBuy, nullptr};
}

void TfDLTFSFQ::But_OKClick() {
  But_OK->setEnabled(false);
  // The guard re-enables OK on every return path, refusal, a declined confirmation or a failed
  // send, as well as after accept.
  const auto enableAgain = qScopeGuard([this] { But_OK->setEnabled(true); });
  const TInitiationInputs in = ReadInitiationInputs(Edits());
  // Copied once so the check, the record and both message texts use one set of figures.
  const TShareFigures figures = figures_;
  if (const auto refusal = CheckInitiationInputs(in, static_cast<long long>(figures.money));
      !refusal.Passed()) {
    ShowPlain(this, QString::fromStdString(refusal.message));
    FocusInitiationField(Edits(), refusal.field);
    return;
  }
  // Play, code and multiple come from the last accepted Recount, not from the controls at this
  // moment.
  TPickProject project;
  project.play = playId_;
  project.issue = Comb_Expect->currentText().toStdString();
  project.code = codeText_;
  project.multiple = multiple_;
  project.inputs = in;
  const TNewProjectInfo record = PickRecord(project, figures);
  // Declining here returns before anything is sent, leaving the window open.
  if (!AskYesNo(this, QString::fromStdString(ConfirmText(figures, in.shares, in.selfBuyShares))))
    return;

  const TCreateOutcome outcome = SendNewProject(this, record, OnBalanceChanged);
  if (!outcome.created) return;
  projectId_ = outcome.id;
  // OnProjectCreated is optional, and the id is stored before it is called.
  if (OnProjectCreated) OnProjectCreated(this, outcome.id);
  ShowInfo(this, QString::fromStdString(SuccessText(figures, in.shares, in.selfBuyShares)));
  accept();
}

void TfDLTFSFQ::reject() {
  // Esc, the close box and the Cancel button all come here, and each is ignored while
  // IsInputLocked reports a running request.
  if (!IsInputLocked(this)) QDialog::reject();
}

int OpenCompoundInitiation(QWidget* owner, int lottery, int play, const std::string& issue) {
  // Tab choice: kExtraPlay gives tab 1, and a play whose non-additional form is kBankerPlay gives
  // tab 2. Everything else, including the basic play with or without the additional bet, gives tab
  // 0.
  const int tab = play == kExtraPlay ? 1 : AdditionalBetPlay(play, false) == kBankerPlay ? 2 : 0;
  TfDLTFSFQ window(owner);
  TExpectInfo expect;
  std::vector<std::string> issues;
  QString error;
  // A lottery of 0 means Super Lotto. The issues are loaded for the tab's play, not for the play
  // passed in.
  if (!LoadInitiationIssues(&window, BaseLotteryId(lottery != 0 ? lottery : kSuperLottoId),
                            TabPlay(tab), issue, expect, issues, error)) {
    ShowInfo(owner, error);
    return -1;
  }
  window.InitFQ(expect, issues, tab);
  // Returns 0 when the window closes without accepting, otherwise the id that But_OKClick stored.
  if (ShowModal(window) != QDialog::Accepted) return 0;
  return window.ProjectId();
}

}  // namespace zer
