/*
 * A dialog for a joint purchase of single bets sent as a file. The user types the money and the
 * share counts, and Recount turns them into share figures on every edit. InitFQ must run before
 * the window is shown. It sets lottery, play, caption, issue list and deadline, and shows the
 * additional-bet box only for Super Lotto play 3. On OK the inputs and the file choice are
 * checked, and the file is read when uploading now. The user then confirms and the record is sent.
 * OpenFileInitiation loads the issues, picks the caption and runs the dialog modally.
 */
#include "gui/lotto/DSFQ.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include "core/common/LotteryTables.h"
#include "core/protocol/ecProtocol.h"
#include "gui/lotto/FilterCommon.h"
#include "gui/lotto/InitiationCommon.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/FileChooser.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/RadioGroup.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

// The money edit and the three share edits each accept up to this many digits.
constexpr int kDigits = 7;
constexpr int kEditX = 94;

// Row caption 22 high, 80 wide unless a width is given. The parent owns it.
QLabel* Caption(const QString& text, QWidget* parent, int x, int y, int w = 80) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, w, 22);
  return label;
}

// Connects every radio button in the group, but calls the slot only for the one turning on. A
// switch emits off then on, and the slot runs once.
template <typename Slot>
void OnChoice(TRadioGroup* group, QObject* receiver, Slot slot) {
  for (QRadioButton* b : group->findChildren<QRadioButton*>())
    QObject::connect(b, &QRadioButton::toggled, receiver, [slot](bool on) {
      if (on) slot();
    });
}

}  // namespace

TfDSFQ::TfDSFQ(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("fDSFQ"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  BuildLayout();
  for (QLineEdit* e : {Edit_Money, Edit_Set, Edit_Baodi, Edit_SelfBuy}) {
    MakeDigitsEdit(e, kDigits);
    // Every numeric edit recounts as it is typed, so the share labels always match the edits.
    connect(e, &QLineEdit::textChanged, this, &TfDSFQ::Recount);
  }
  // Hidden until InitFQ shows the additional bet for Super Lotto play 3.
  Label_Add->hide();
  Box_Add->hide();
  Check_Baodi->setChecked(false);
  // The toggled connection is made on the next lines, so this direct call hides the baodi caption,
  // edit and label at start.
  Check_BaodiClick();
  connect(Box_Add, &QCheckBox::clicked, this, &TfDSFQ::Box_AddClick);
  connect(Check_Baodi, &QCheckBox::toggled, this, &TfDSFQ::Check_BaodiClick);
  // Only the upload choice needs a live handler. The public choice is read when OK is pressed.
  OnChoice(RadioGroup_IsUp, this, [this] { RadioGroup_IsUpClick(); });
  // Choosing another issue only refreshes the deadline, because the figures do not depend on it.
  connect(Comb_Expect, &QComboBox::activated, this, &TfDSFQ::ShowDeadline);
  connect(But_Brower, &QPushButton::clicked, this, &TfDSFQ::But_BrowerClick);
  connect(But_OK, &QPushButton::clicked, this, &TfDSFQ::But_OKClick);
  connect(But_Close, &QPushButton::clicked, this, &TfDSFQ::reject);
  Recount();
}

void TfDSFQ::BuildLayout() {
  setFixedSize(432, 366);
  // The controls sit inside GroupBox1. OK and Cancel sit below it on the dialog itself.
  GroupBox1 = NamedAt(new QGroupBox(QStringLiteral("单式发起"), this), "GroupBox1", 6, 4, 420, 326);
  QWidget* g = GroupBox1;
  Label_Add = Named(Caption(QStringLiteral("是否追加投注:"), g, 12, 20), "Label_Add");
  Box_Add = NamedAt(new QCheckBox(QStringLiteral("是(追加投注每注3元)"), g), "Box_Add", kEditX, 20,
                    220, 22);
  Caption(QStringLiteral("期        号:"), g, 12, 46);
  Comb_Expect = NamedAt(new QComboBox(g), "Comb_Expect", kEditX, 46, 100, 22);
  Comb_Expect->setMaxVisibleItems(40);
  HTMLStaticText_Expect = NamedAt(new HtmlLabel(g), "HTMLStaticText_Expect", 198, 49, 214, 18);
  Caption(QStringLiteral("方案金额:"), g, 12, 72);
  Edit_Money = NamedAt(new QLineEdit(g), "Edit_Money", kEditX, 72, 100, 22);
  Caption(QStringLiteral("元"), g, 198, 72, 20);
  Caption(QStringLiteral("方案标题:"), g, 12, 98);
  Edit_Title = NamedAt(new QLineEdit(g), "Edit_Title", kEditX, 98, 310, 22);
  Caption(QStringLiteral("方案描述:"), g, 12, 124);
  Memo_Describe = NamedAt(new QPlainTextEdit(g), "Memo_Describe", kEditX, 124, 310, 40);
  Caption(QStringLiteral("设定份数:"), g, 12, 168);
  Edit_Set = NamedAt(new QLineEdit(g), "Edit_Set", kEditX, 168, 70, 22);
  HTMLStaticText_Set = NamedAt(new HtmlLabel(g), "HTMLStaticText_Set", 168, 171, 236, 18);
  Caption(QStringLiteral("是否保底:"), g, 12, 194);
  Check_Baodi = NamedAt(new QCheckBox(QStringLiteral("是"), g), "Check_Baodi", kEditX, 194, 40, 22);
  RzLabel10 = Named(Caption(QStringLiteral("保底份数:"), g, 136, 194, 62), "RzLabel10");
  Edit_Baodi = NamedAt(new QLineEdit(g), "Edit_Baodi", 200, 194, 60, 22);
  HTMLStaticText_Baodi = NamedAt(new HtmlLabel(g), "HTMLStaticText_Baodi", 264, 197, 150, 18);
  Caption(QStringLiteral("是否公开:"), g, 12, 220);
  RadioGroup_IsAvoW =
      NamedAt(new TRadioGroup({QStringLiteral("上传即公开"), QStringLiteral("截止后公开")}, g),
              "RadioGroup_IsAvoW", kEditX, 220, 260, 22);
  Caption(QStringLiteral("方案上传:"), g, 12, 246);
  RadioGroup_IsUp =
      NamedAt(new TRadioGroup({QStringLiteral("现在上传    "), QStringLiteral("稍后上传")}, g),
              "RadioGroup_IsUp", kEditX, 246, 260, 22);
  Edit_UpFile = NamedAt(new QLineEdit(g), "Edit_UpFile", kEditX, 272, 230, 22);
  But_Brower =
      NamedAt(new QPushButton(QStringLiteral("浏览..."), g), "But_Brower", 328, 271, 76, 24);
  But_Brower->setAutoDefault(false);
  Caption(QStringLiteral("自购份数:"), g, 12, 298);
  Edit_SelfBuy = NamedAt(new QLineEdit(g), "Edit_SelfBuy", kEditX, 298, 70, 22);
  HTMLStaticText_SelfBuy = NamedAt(new HtmlLabel(g), "HTMLStaticText_SelfBuy", 168, 301, 236, 18);
  But_OK = NamedAt(new QPushButton(QStringLiteral("我要发起"), this), "But_OK", 226, 334, 96, 28);
  But_OK->setDefault(true);
  But_Close = NamedAt(new QPushButton(QStringLiteral("取消"), this), "But_Close", 328, 334, 96, 28);
  But_Close->setAutoDefault(false);
}

void TfDSFQ::InitFQ(const QString& caption, int lotteryId, const std::vector<std::string>& issues,
                    const TExpectInfo& expect, int playId) {
  lotteryId_ = lotteryId;
  playId_ = playId;
  expectInfo_ = expect;
  setWindowTitle(caption);
  // For example, Super Lotto play 3 shows the box, and play 101 or another lottery hides it.
  const bool additional = lotteryId == kSuperLottoId && playId == 3;
  Label_Add->setVisible(additional);
  Box_Add->setVisible(additional);
  FillIssueBox(Comb_Expect, issues, expect.exp, expect.exp);
  ShowDeadline();
}

void TfDSFQ::ShowDeadline() {
  // FindIssueFor rewrites expectInfo_ with the chosen issue's record for playId_. The label then
  // shows that record's deadline.
  FindIssueFor(this, playId_, Comb_Expect->currentText().toStdString(), expectInfo_);
  HTMLStaticText_Expect->setText(InitiationDeadlineText(expectInfo_));
}

void TfDSFQ::Box_AddClick() {
  // No recount follows, because the money here is typed by the user and does not depend on the
  // play.
  playId_ = AdditionalBetPlay(playId_, Box_Add->isChecked());
}

void TfDSFQ::Check_BaodiClick() {
  const bool on = Check_Baodi->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_Baodi, HTMLStaticText_Baodi, RzLabel10})
    w->setVisible(on);
  Recount();
}

void TfDSFQ::RadioGroup_IsUpClick() {
  // Index 0 is upload now, which shows the file edit and the browse button. Upload later hides
  // both.
  const bool now = UploadNow();
  Edit_UpFile->setVisible(now);
  But_Brower->setVisible(now);
  Recount();
}

void TfDSFQ::But_BrowerClick() {
  const QString file = ChooseFileToOpen(this, QStringLiteral("选择单式投注文件"));
  // An empty answer leaves the file already chosen in place.
  if (!file.isEmpty()) Edit_UpFile->setText(file);
}

bool TfDSFQ::UploadNow() const {
  return RadioGroup_IsUp->ItemIndex() == 0;
}

void TfDSFQ::Recount() {
  // The money is read straight from Edit_Money. The figures split it over the typed shares.
  figures_ = ShareFigures(EditInt(Edit_Money), EditInt(Edit_Set), EditInt(Edit_Baodi),
                          EditInt(Edit_SelfBuy));
  HTMLStaticText_Set->setText(ShareMoneyLabel(figures_));
  HTMLStaticText_Baodi->setText(BaodiMoneyLabel(figures_));
  HTMLStaticText_SelfBuy->setText(SelfBuyMoneyLabel(figures_));
}

TInitiationEdits TfDSFQ::Edits() const {
  // Edit_UpFile fills the upload slot of the shared initiation edits.
  return {Edit_Title, Memo_Describe, Edit_Set, Check_Baodi, Edit_Baodi, Edit_SelfBuy, Edit_UpFile};
}

void TfDSFQ::But_OKClick() {
  But_OK->setEnabled(false);
  const auto enableAgain = qScopeGuard([this] { But_OK->setEnabled(true); });
  // Recount first so figures_ reflects the edits as they are when OK is pressed.
  Recount();
  const TShareFigures figures = figures_;
  TFileProject project;
  project.lottery = lotteryId_;
  project.play = playId_;
  project.issue = Comb_Expect->currentText().toStdString();
  project.inputs = ReadInitiationInputs(Edits());
  project.uploadNow = UploadNow();
  project.openNow = RadioGroup_IsAvoW->ItemIndex() == 0;
  const std::string fileName = Edit_UpFile->text().toStdString();
  auto refusal = CheckInitiationInputs(project.inputs, static_cast<long long>(figures.money));
  // The file choice is checked only when the inputs pass, so the first refusal is the one shown
  // and focused.
  if (refusal.Passed()) refusal = CheckFileChoice(project.uploadNow, fileName);
  if (!refusal.Passed()) {
    ShowPlain(this, QString::fromStdString(refusal.message));
    FocusInitiationField(Edits(), refusal.field);
    return;
  }
  // File contents go into project.text only when uploading now. Upload later sends the project
  // without text.
  if (project.uploadNow) {
    std::string error;
    const bool read = RunAside(this, [&] { return ReadUploadFile(fileName, project.text, error); });
    if (!read) {
      ShowError(this, QString::fromStdString(error));
      return;
    }
  }
  const int shares = project.inputs.shares, selfBuy = project.inputs.selfBuyShares;
  // Declining returns before anything is sent, and the window stays open.
  if (!AskYesNo(this, QString::fromStdString(ConfirmText(figures, shares, selfBuy)))) return;

  const TCreateOutcome outcome =
      SendNewProject(this, FileRecord(project, figures), OnBalanceChanged);
  // A reply in kClosesWithoutProjectState accepts the window with project id 0.
  if (outcome.state == kClosesWithoutProjectState) {
    projectId_ = 0;
    accept();
  }
  if (!outcome.created) return;
  projectId_ = outcome.id;
  ShowInfo(this, QString::fromStdString(SuccessText(figures, shares, selfBuy)));
  accept();
}

void TfDSFQ::reject() {
  // Esc, the close box and the Cancel button are ignored while IsInputLocked reports a running
  // request.
  if (!IsInputLocked(this)) QDialog::reject();
}

int OpenFileInitiation(QWidget* owner, int lottery, int play, const std::string& issue,
                       const QString& caption) {
  // A lottery of 0 means Super Lotto. BaseLotteryId then maps it.
  const int lotteryId = BaseLotteryId(lottery != 0 ? lottery : kSuperLottoId);
  TfDSFQ window(owner);
  TExpectInfo expect;
  std::vector<std::string> issues;
  QString error;
  if (!LoadInitiationIssues(&window, lotteryId, play, issue, expect, issues, error)) {
    ShowInfo(owner, error);
    return -1;
  }
  // A given caption wins. Otherwise play 101 gets the additional-play caption and any other play
  // the basic one.
  const QString title = !caption.isEmpty() ? caption
                        : play == 101      ? QStringLiteral("大乐透附加玩法单式发起")
                                           : QStringLiteral("大乐透基本玩法单式发起");
  window.InitFQ(title, lotteryId, issues, expect, play);
  // A cancelled window returns -1, the same as a failed issue fetch.
  if (ShowModal(window) != QDialog::Accepted) return -1;
  return window.ProjectId();
}

}  // namespace zer
