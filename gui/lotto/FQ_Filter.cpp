/*
 * A dialog that turns a filter result (lottery, play, bet count and codes) into either a
 * joint-purchase project or a proxy purchase, each on its own tab. InitFilter must run first. It
 * stores the result in result_, decides whether the result is compound, trims the layout for
 * compound results, fills both issue boxes and sets the money. The share edits cache their counts
 * in members, and Recount renders the figures from FilterRecount. The money edit works backwards
 * and rederives the bet count. Both send buttons go through SendProject, which keeps the new
 * project id and redraws the balance lines.
 */
#include "gui/lotto/FQ_Filter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/common/LotteryTables.h"
#include "core/protocol/UserInfo.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/AddMoney.h"
#include "gui/lotto/CodeMemo.h"
#include "gui/lotto/FilterCommon.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/RadioGroup.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

// The lower part of the joint-purchase tab moves up by the height of the
// public/upload panel, which compound results do without.
constexpr int kPlayPanelHeight = 44;
// The share edits take up to seven digits and the money edit up to nine.
constexpr int kShareDigits = 7;
constexpr int kMoneyDigits = 9;

// Row caption 22 high, 70 wide unless a width is given. The parent owns it.
QLabel* Caption(const QString& text, QWidget* parent, int x, int y, int w = 70) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, w, 22);
  return label;
}

// MoveUp and Shrink are the two moves MoveUpForCompound applies to take out the play panel's
// height.
void MoveUp(QWidget* w, int by) {
  w->move(w->x(), w->y() - by);
}

void Shrink(QWidget* w, int by) {
  w->resize(w->width(), w->height() - by);
}

}  // namespace

TfFQ_Filter::TfFQ_Filter(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("fFQ_Filter"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  BuildLayout();
  for (QLineEdit* e : {Ed_Set, ed_Baodi, Ed_SelfBuy}) MakeDigitsEdit(e, kShareDigits);
  MakeDigitsEdit(ed_money, kMoneyDigits);
  // The filter catches the money edit losing focus, where an odd amount is warned about.
  ed_money->installEventFilter(this);

  connect(ed_money, &QLineEdit::textChanged, this, &TfFQ_Filter::ed_moneyChange);
  // Each share edit caches its parsed count. bt_FQClick sends these cached values and does not
  // read the edits again.
  connect(Ed_Set, &QLineEdit::textChanged, this, [this] {
    shares_ = EditInt(Ed_Set);
    Recount();
  });
  connect(ed_Baodi, &QLineEdit::textChanged, this, [this] {
    baodiShares_ = EditInt(ed_Baodi);
    Recount();
  });
  connect(Ed_SelfBuy, &QLineEdit::textChanged, this, [this] {
    selfBuyShares_ = EditInt(Ed_SelfBuy);
    Recount();
  });
  // Ck_Baodi starts checked in BuildLayout, so the baodi edit and label are visible until it is
  // unchecked.
  connect(Ck_Baodi, &QCheckBox::toggled, this, [this](bool on) {
    ed_Baodi->setVisible(on);
    st_Baodi->setVisible(on);
  });
  // Either issue box mirrors its index into the other, so both tabs always offer the same issue.
  connect(cb_hmExp, &QComboBox::activated, this, [this] { ChooseIssue(cb_hmExp); });
  connect(cb_Exp, &QComboBox::activated, this, [this] { ChooseIssue(cb_Exp); });
  // Every tab switch reapplies the play panel's compound/single state.
  connect(pg_Search, &QTabWidget::currentChanged, this, &TfFQ_Filter::ShowPlayPanel);
  connect(bt_daigou, &QPushButton::clicked, this, &TfFQ_Filter::bt_daigouClick);
  connect(bt_FQ, &QPushButton::clicked, this, &TfFQ_Filter::bt_FQClick);
  connect(bt_AddMoney, &QPushButton::clicked, this, &TfFQ_Filter::bt_AddMoneyClick);
  connect(bt_AddMoney2, &QPushButton::clicked, this, &TfFQ_Filter::bt_AddMoneyClick);
  connect(bt_Cancel, &QPushButton::clicked, this, &TfFQ_Filter::reject);
  connect(bt_Cancel2, &QPushButton::clicked, this, &TfFQ_Filter::reject);
}

TfFQ_Filter::~TfFQ_Filter() = default;

void TfFQ_Filter::BuildLayout() {
  setFixedSize(567, 484);

  // The code group and its memo take the left column. mm_Code later receives the result's codes.
  const TCodeBox codes = NewCodeBox(this, QStringLiteral("投注内容"), {6, 4, 214, 474});
  gb_Code = codes.group;
  mm_Code = codes.memo;

  gb_FQ = NamedAt(new QGroupBox(QStringLiteral("方案发起"), this), "gb_FQ", 226, 4, 335, 474);
  st_Play = NamedAt(new HtmlLabel(gb_FQ), "st_Play", 12, 24, 300, 20);
  st_Play->setText(QStringLiteral("玩法："));
  st_Money = NamedAt(new QLabel(QStringLiteral("方案金额："), gb_FQ), "st_Money", 12, 48, 70, 22);
  ed_money = NamedAt(new QLineEdit(gb_FQ), "ed_money", 82, 48, 100, 22);
  lb_yuan = NamedAt(new QLabel(QStringLiteral("元"), gb_FQ), "lb_yuan", 188, 48, 20, 22);
  st_num = NamedAt(new HtmlLabel(gb_FQ), "st_num", 12, 76, 300, 20);

  pg_Search = NamedAt(new QTabWidget(gb_FQ), "pg_Search", 8, 102, 319, 364);

  // 我要发起合买
  ts_hm = Named(new QWidget, "ts_hm");
  pg_Search->addTab(ts_hm, QStringLiteral("我要发起合买"));
  Caption(QStringLiteral("期号："), ts_hm, 8, 8);
  cb_hmExp = NamedAt(new QComboBox(ts_hm), "cb_hmExp", 78, 8, 88, 22);
  st_hmExp = NamedAt(new HtmlLabel(ts_hm), "st_hmExp", 8, 34, 300, 18);
  Caption(QStringLiteral("方案标题："), ts_hm, 8, 56);
  Ed_Title = NamedAt(new QLineEdit(ts_hm), "Ed_Title", 78, 56, 226, 22);
  Caption(QStringLiteral("方案描述："), ts_hm, 8, 84);
  mm_Describe = NamedAt(new QPlainTextEdit(ts_hm), "mm_Describe", 78, 84, 226, 44);
  Caption(QStringLiteral("设定份数："), ts_hm, 8, 134);
  Ed_Set = NamedAt(new QLineEdit(ts_hm), "Ed_Set", 78, 134, 64, 22);
  st_Set = NamedAt(new HtmlLabel(ts_hm), "st_Set", 148, 137, 160, 18);

  // The public/upload panel sits at y 160 and is kPlayPanelHeight tall. The rows below start after
  // it.
  pn_play = NamedAt(new QWidget(ts_hm), "pn_play", 0, 160, 313, kPlayPanelHeight);
  Caption(QStringLiteral("是否公开："), pn_play, 8, 0);
  rg_IsOpen = NamedAt(
      new TRadioGroup({QStringLiteral("上传即公开"), QStringLiteral("截止后公开")}, pn_play),
      "rg_IsOpen", 78, 0, 230, 22);
  Caption(QStringLiteral("是否上传："), pn_play, 8, 22);
  rg_IsUp = NamedAt(
      new TRadioGroup({QStringLiteral("现在上传    "), QStringLiteral("稍后上传")}, pn_play),
      "rg_IsUp", 78, 22, 230, 22);

  // With the panel 44 high, baodi sits at 208, self-buy at 236, the user line at 266 and the
  // buttons at 306.
  const int baodiTop = 160 + kPlayPanelHeight + 4;
  lb_baodi = Named(Caption(QStringLiteral("是否保底："), ts_hm, 8, baodiTop), "lb_baodi");
  Ck_Baodi = NamedAt(new QCheckBox(QStringLiteral("是"), ts_hm), "Ck_Baodi", 78, baodiTop, 40, 22);
  Ck_Baodi->setChecked(true);
  ed_Baodi = NamedAt(new QLineEdit(ts_hm), "ed_Baodi", 120, baodiTop, 54, 22);
  st_Baodi = NamedAt(new HtmlLabel(ts_hm), "st_Baodi", 178, baodiTop + 3, 130, 18);
  const int selfBuyTop = baodiTop + 28;
  lb_selfbuy = Named(Caption(QStringLiteral("自购份数："), ts_hm, 8, selfBuyTop), "lb_selfbuy");
  Ed_SelfBuy = NamedAt(new QLineEdit(ts_hm), "Ed_SelfBuy", 78, selfBuyTop, 64, 22);
  st_SelfBuy = NamedAt(new HtmlLabel(ts_hm), "st_SelfBuy", 148, selfBuyTop + 3, 160, 18);
  st_User = NamedAt(new HtmlLabel(ts_hm), "st_User", 8, selfBuyTop + 30, 300, 36);
  const int buttonTop = selfBuyTop + 70;
  bt_AddMoney = NamedAt(new QPushButton(QStringLiteral("账户充值"), ts_hm), "bt_AddMoney", 8,
                        buttonTop, 88, 28);
  bt_FQ =
      NamedAt(new QPushButton(QStringLiteral("发起合买"), ts_hm), "bt_FQ", 126, buttonTop, 88, 28);
  bt_Cancel =
      NamedAt(new QPushButton(QStringLiteral("取消"), ts_hm), "bt_Cancel", 220, buttonTop, 88, 28);

  // 我要代购
  ts_dg = Named(new QWidget, "ts_dg");
  pg_Search->addTab(ts_dg, QStringLiteral("我要代购"));
  Caption(QStringLiteral("期号："), ts_dg, 8, 8);
  cb_Exp = NamedAt(new QComboBox(ts_dg), "cb_Exp", 78, 8, 88, 22);
  st_Exp = NamedAt(new HtmlLabel(ts_dg), "st_Exp", 8, 34, 300, 18);
  st_User2 = NamedAt(new HtmlLabel(ts_dg), "st_User2", 8, 62, 300, 36);
  bt_AddMoney2 =
      NamedAt(new QPushButton(QStringLiteral("账户充值"), ts_dg), "bt_AddMoney2", 8, 108, 88, 28);
  bt_daigou =
      NamedAt(new QPushButton(QStringLiteral("代购"), ts_dg), "bt_daigou", 126, 108, 88, 28);
  bt_Cancel2 =
      NamedAt(new QPushButton(QStringLiteral("取消"), ts_dg), "bt_Cancel2", 220, 108, 88, 28);

  // Each tab's own button answers Enter.
  bt_FQ->setAutoDefault(true);
  bt_daigou->setAutoDefault(true);
  bt_FQ->setDefault(true);
  connect(pg_Search, &QTabWidget::currentChanged, this,
          [this](int index) { (index == 0 ? bt_FQ : bt_daigou)->setDefault(true); });
}

void TfFQ_Filter::InitFilter(int lotteryId, int playId, int betCount, const QString& lotName,
                             const QString& issue, std::string codes) {
  result_.LotteryId = lotteryId;
  result_.PlayId = playId;
  result_.BetCount = betCount;
  result_.LotName = lotName.toStdString();
  result_.Issue = issue.toStdString();
  // The codes are taken by value and moved in, so a large result is not copied again.
  result_.FilterCodes = std::move(codes);
  compound_ = IsCompoundResult(lotteryId, playId);
  setWindowTitle(lotName + QStringLiteral("发起方案"));
  // Run once per window, because each call takes kPlayPanelHeight off the layout again.
  if (compound_) MoveUpForCompound();
  st_Play->setText(QStringLiteral("玩法：<FONT color=\"#FF0000\">%1</FONT>")
                       .arg(compound_ ? QStringLiteral("复式") : QStringLiteral("单式")));

  std::vector<std::string> issues;
  QString error;
  // On failure the message is shown and both issue boxes stay empty, but the rest of the window is
  // still set up.
  if (!FetchIssues(this, lotteryId, playId, expectInfo_, issues, error)) {
    ShowInfo(this, error);
  } else {
    // Both boxes get the same list, so ChooseIssue can mirror them by index.
    FillIssueBox(cb_hmExp, issues, result_.Issue, expectInfo_.exp);
    FillIssueBox(cb_Exp, issues, result_.Issue, expectInfo_.exp);
    ShowDeadline();
  }

  // Compound results keep the money fixed. Single results let the user edit it.
  ed_money->setEnabled(!compound_);
  // Multiplied in qint64 so a large bet count does not overflow int. When the text changes,
  // ed_moneyChange rederives result_.BetCount from it.
  ed_money->setText(QString::number(static_cast<qint64>(betCount) * kFilterBetPrice));
  ShowPlayPanel();
  ShowUser();
  mm_Code->SetCodes(result_.FilterCodes);
  // The cached share counts restart at 0 before the first Recount.
  shares_ = baodiShares_ = selfBuyShares_ = 0;
  Recount();
}

void TfFQ_Filter::MoveUpForCompound() {
  // Every control below the play panel moves up 44. For example, bt_FQ goes from 306 to 262.
  for (QWidget* w : std::initializer_list<QWidget*>{lb_baodi, Ck_Baodi, ed_Baodi, st_Baodi,
                                                    lb_selfbuy, Ed_SelfBuy, st_SelfBuy, st_User,
                                                    bt_AddMoney, bt_FQ, bt_Cancel})
    MoveUp(w, kPlayPanelHeight);
  // The boxes keep their distance to the window's bottom edge.
  for (QWidget* w : std::initializer_list<QWidget*>{gb_Code, mm_Code, gb_FQ, pg_Search})
    Shrink(w, kPlayPanelHeight);
  // The window loses the same 44 pixels, so 484 becomes 440 high.
  setFixedSize(width(), height() - kPlayPanelHeight);
}

void TfFQ_Filter::ShowPlayPanel() {
  // For a compound result the panel is hidden and also moved left by its own width, off the tab.
  // Otherwise it goes back to x 0, is shown and is raised above its siblings.
  if (compound_) {
    pn_play->hide();
    pn_play->move(-pn_play->width(), pn_play->y());
  } else {
    pn_play->move(0, pn_play->y());
    pn_play->show();
    pn_play->raise();
  }
}

void TfFQ_Filter::ShowUser() {
  // Both tabs show the same line, built from the global UserInfo: the name through MarkupName and
  // the balance to two decimals.
  const QString text =
      QStringLiteral(
          "<FONT color=\"#FF0000\">%1</FONT>，目前您的账户余额是<FONT color=\"#FF0000\">%2</FONT> "
          "元")
          .arg(MarkupName(UserInfo.UserName), QString::number(UserInfo.Money, 'f', 2));
  st_User->setText(text);
  st_User2->setText(text);
}

void TfFQ_Filter::Recount() {
  // Figures come from the current bet count and the three cached share counts, shown to two
  // decimals.
  const TShareFigures f = FilterRecount(result_.BetCount, shares_, baodiShares_, selfBuyShares_);
  st_num->setText(
      QStringLiteral("方案注数：<FONT color=\"#FF0000\">%1</FONT> 注").arg(result_.BetCount));
  st_Set->setText(QStringLiteral("份　每份 <FONT color=\"#E00000\">%1</FONT> 元")
                      .arg(QString::number(f.shareMoney, 'f', 2)));
  st_Baodi->setText(QStringLiteral("份　共 <FONT color=\"#E00000\">%1</FONT> 元")
                        .arg(QString::number(f.baodiMoney, 'f', 2)));
  st_SelfBuy->setText(QStringLiteral("份　共<FONT color=\"#E00000\">%1</FONT> 元")
                          .arg(QString::number(f.selfBuyMoney, 'f', 2)));
}

void TfFQ_Filter::ChooseIssue(QComboBox* chosen) {
  // Only the other box is set, so the chosen box keeps its own index and setCurrentIndex does not
  // emit activated back.
  QComboBox* other = chosen == cb_hmExp ? cb_Exp : cb_hmExp;
  other->setCurrentIndex(chosen->currentIndex());
  ShowDeadline();
}

void TfFQ_Filter::ShowDeadline() {
  // Reads cb_Exp, which holds the same issue as cb_hmExp after mirroring.
  const std::string issue = cb_Exp->currentText().toStdString();
  // The joint tab's lookup runs on a copy, so expectInfo_ ends up holding only the proxy play's
  // record.
  TExpectInfo ofPlay = expectInfo_;
  FindIssueFor(this, result_.PlayId, issue, ofPlay);
  st_hmExp->setText(DeadlineText(ofPlay));
  // The proxy tab looks the issue up under MapPlayForLottery's play for this lottery.
  FindIssueFor(this, MapPlayForLottery(result_.LotteryId, result_.PlayId), issue, expectInfo_);
  st_Exp->setText(DeadlineText(expectInfo_));
}

void TfFQ_Filter::ed_moneyChange() {
  // The money is turned back into a bet count, so the figures follow what the user types.
  result_.BetCount = BetsForMoneyText(ed_money->text().toStdString());
  Recount();
}

bool TfFQ_Filter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ed_money && event->type() == QEvent::FocusOut) {
    // Only a move to another control of the window counts as leaving the edit.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus lost to window deactivation or a popup does not count as leaving. warningMoney_ stops
    // the message box's own focus change from warning a second time.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !warningMoney_ &&
        !MoneyLeft()) {
      warningMoney_ = true;
      ShowPlain(this, QStringLiteral("投注金额不正确！"));
      // Focus goes back to the money edit until an acceptable amount is typed.
      ed_money->setFocus();
      warningMoney_ = false;
    }
  }
  // The event is always passed on, so the edit still handles its own focus-out.
  return QDialog::eventFilter(watched, event);
}

bool TfFQ_Filter::MoneyLeft() {
  // Compound results always pass. Single ones pass unless IsOddMoneyText flags the typed amount.
  return compound_ || !IsOddMoneyText(ed_money->text().toStdString());
}

bool TfFQ_Filter::SendProject(const std::function<TNewProjectInfo()>& build) {
  TecProtocol client;
  std::string reply;
  // build runs inside the request, so the record is made from result_ as it is at send time.
  if (!Request(this, client, [&](TecProtocol& c) { return c.CreateProject(build(), reply); }))
    return false;
  int id = 0;
  // A reply that cannot be read shows the client's failure text and leaves projectId_ unchanged.
  if (!client.ReadCreateProjectReply(reply, id)) {
    ShowInfo(this, FailureText(client));
    return false;
  }
  projectId_ = id;
  // Redraws both balance lines from UserInfo after the project is created.
  ShowUser();
  return true;
}

void TfFQ_Filter::bt_daigouClick() {
  const std::string issue = cb_Exp->currentText().toStdString();
  // The proxy purchase uses the issue in cb_Exp.
  const bool done = SendProject([this, issue] { return BuyRecord(result_, issue); });
  if (done)
    ShowInfo(this, QStringLiteral("购买成功。\r您代购%1注%2,总金额为￥%3元。")
                       .arg(result_.BetCount)
                       .arg(QString::fromStdString(result_.LotName))
                       .arg(static_cast<qint64>(result_.BetCount) * kFilterBetPrice));
  if (done) accept();
}

void TfFQ_Filter::bt_FQClick() {
  TJointInputs in;
  in.title = Ed_Title->text().toStdString();
  in.description = mm_Describe->toPlainText().toStdString();
  in.shares = shares_;
  in.baodiShares = baodiShares_;
  in.selfBuyShares = selfBuyShares_;
  in.baodi = Ck_Baodi->isChecked();
  // Index 1 of the upload group means upload later. The public group's raw index is sent as it is.
  in.uploadLater = rg_IsUp->ItemIndex() == 1;
  in.isOpenIndex = rg_IsOpen->ItemIndex();
  // On refusal the matching edit takes focus. TJointField::None only shows the message.
  if (const auto refusal = CheckJointInputs(in, result_.BetCount); !refusal.Passed()) {
    ShowPlain(this, QString::fromStdString(refusal.message));
    switch (refusal.field) {
      case TJointField::Title:
        Ed_Title->setFocus();
        break;
      case TJointField::Shares:
        Ed_Set->setFocus();
        break;
      case TJointField::SelfBuy:
        Ed_SelfBuy->setFocus();
        break;
      case TJointField::Baodi:
        ed_Baodi->setFocus();
        break;
      case TJointField::None:
        break;
    }
    return;
  }
  const std::string issue = cb_Exp->currentText().toStdString();
  const bool done = SendProject([this, issue, in] { return JointRecord(result_, issue, in); });
  if (done) {
    const double money = FilterMoney(result_.BetCount);
    // Worked example: money 200 and 10 shares give 20.00 per share. Buying 3 of them costs 3 × 200
    // / 10 = 60.00.
    const double perShare = money / in.shares;
    ShowInfo(this, QStringLiteral("发起成功。\r您本次发起方案总金额为￥%1元，分为%2份，每份￥%3元，"
                                  "您认购了%4份，共￥%5元。")
                       .arg(QString::number(money, 'f', 2))
                       .arg(in.shares)
                       .arg(QString::number(perShare, 'f', 2))
                       .arg(in.selfBuyShares)
                       .arg(QString::number(in.selfBuyShares * money / in.shares, 'f', 2)));
  }
  if (done) accept();
}

void TfFQ_Filter::bt_AddMoneyClick() {
  // The same top-up window opens from either tab's button.
  ShowAddMoney(this);
}

void TfFQ_Filter::reject() {
  // Esc, the close box and both Cancel buttons are ignored while IsInputLocked reports a running
  // request.
  if (!IsInputLocked(this)) QDialog::reject();
}

}  // namespace zer
