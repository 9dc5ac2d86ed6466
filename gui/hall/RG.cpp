/*
 * Builds the subscription window on TJointProjectWindow, then adds its own controls for buying
 * shares, adding a guarantee and cancelling. InitRG fills the shared parts, chooses the visible
 * controls from the project and the user, and recosts whatever is already typed. Each edit keeps a
 * share count and its cost in members. The buttons read those members, send a money request and,
 * on success, reload or close.
 */
#include "gui/hall/RG.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/hall/ProjectRules.h"
#include "core/protocol/UserInfo.h"
#include "core/protocol/ecProtocol.h"
#include "gui/lotto/FilterCommon.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/Named.h"

namespace zer {
namespace {

TJointLayout SubscriptionLayout() {
  constexpr int w = 148;
  // Three of the six shared label slots sit at y 22 to 66 and three at 194 to 238; the gap between
  // them holds the multiple and guarantee controls that BuildLayout adds at y 88 to 184.
  return {
      .size = {636, 489},
      .detailTitle = QString(),
      .detailBox = {4, 2, 461, 483},
      .tabs = {6, 10, 449, 467},
      .grids = {2, 2, 439, 432},
      .captions = {"方案发起人", "发起时间", "彩        种", "玩        法", "期        号",
                   "方案金额", "方案份数", "每份金额", "保底金额", "方案编号", "方案状态",
                   "方案标题", "方案描述", "出  票  号"},
      .captionWidth = 84,
      .valueWidth = 340,
      .matchFrame = TMatchFrame::Bets,
      .subscriptionWidths = {83, 102, 111, 82, 76},
      .jointBox = {470, 2, 162, 483},
      .labels = {{{8, 22, w, 18},
                  {8, 44, w, 18},
                  {8, 66, w, 18},
                  {8, 194, w, 18},
                  {8, 216, w, 18},
                  {8, 238, w, 18}}},
      .ticketAnchor = QStringLiteral("cph"),
  };
}

QString Markup(const std::string& text) {
  return QString::fromStdString(text);
}

// The height defaults to one 18-pixel text line; the taller status and notice labels pass their
// own height.
HtmlLabel* Label(QWidget* parent, const char* name, int x, int y, int w, int h = 18) {
  auto* label = Named(new HtmlLabel(parent), name);
  label->setGeometry(x, y, w, h);
  return label;
}

}  // namespace

TfRG::TfRG(QWidget* owner) : TJointProjectWindow(owner, SubscriptionLayout()) {
  setObjectName(QStringLiteral("fRG"));
  BuildLayout();
  // Both edits take digits only, up to kShareDigits, and the cost labels start at the cost of zero
  // shares.
  MakeDigitsEdit(Edit_SelfBuy, kShareDigits);
  MakeDigitsEdit(Edit_Baodi, kShareDigits);
  lb_BaodiSet->setText(Markup(SharesMoneyLabel(0)));
  HTMLStaticText_SelfBuy->setText(Markup(SharesMoneyLabel(0)));

  // Every text change recosts the count at once, so the buttons read figures that match the
  // current text.
  connect(Edit_SelfBuy, &QLineEdit::textChanged, this, &TfRG::Edit_SelfBuyChange);
  connect(Edit_Baodi, &QLineEdit::textChanged, this, &TfRG::Edit_BaodiChange);
  connect(RzButton1, &QPushButton::clicked, this, &TfRG::RzButton1Click);
  connect(But_BaoDi, &QPushButton::clicked, this, &TfRG::But_BaoDiClick);
  connect(But_CheDan, &QPushButton::clicked, this, &TfRG::But_CheDanClick);
}

void TfRG::BuildLayout() {
  const int w = 148;
  lb_Mul = Label(gb_HM, "lb_Mul", 8, 88, w);
  lb_Baodi = Label(gb_HM, "lb_Baodi", 8, 110, w);
  Edit_Baodi = Named(new QLineEdit(gb_HM), "Edit_Baodi");
  Edit_Baodi->setGeometry(8, 134, 56, 22);
  lb_BaodiSet = Label(gb_HM, "lb_BaodiSet", 68, 137, 90);
  But_BaoDi = Named(new QPushButton(QStringLiteral("保底"), gb_HM), "But_BaoDi");
  But_BaoDi->setGeometry(8, 160, 64, 24);
  But_BaoDi->setAutoDefault(false);
  HTMLStaticText_Stata = Label(gb_HM, "HTMLStaticText_Stata", 8, 260, w, 36);
  st_chedan = Label(gb_HM, "st_chedan", 8, 298, w, 70);
  st_chedan->setText(
      QStringLiteral("该方案认购金额加保底金额进度已经超过50%，如需<br>"
                     "撤单则需提交客服。<br>请在网站“联系客服”页留言。"));
  // The notice that cancelling needs the service's staff starts hidden; InitRG shows it when
  // CancelView asks for it.
  st_chedan->hide();
  But_CheDan = Named(new QPushButton(QStringLiteral("撒消方案"), gb_HM), "But_CheDan");
  But_CheDan->setGeometry(8, 372, 80, 24);
  But_CheDan->setAutoDefault(false);
  lb_SelfBuy = Named(new QLabel(QStringLiteral("我要认购："), gb_HM), "lb_SelfBuy");
  lb_SelfBuy->setGeometry(8, 404, 80, 18);
  Edit_SelfBuy = Named(new QLineEdit(gb_HM), "Edit_SelfBuy");
  Edit_SelfBuy->setGeometry(8, 424, 56, 22);
  HTMLStaticText_SelfBuy = Label(gb_HM, "HTMLStaticText_SelfBuy", 68, 427, 90);
  RzButton1 = Named(new QPushButton(QStringLiteral("购买"), gb_HM), "RzButton1");
  RzButton1->setGeometry(8, 452, 80, 26);
  // Purchase is the default button and the other two are not auto-default, so Enter buys even when
  // one of them has focus.
  RzButton1->setDefault(true);
}

void TfRG::InitRG(const TSingleProjectInfo& project, const TMyBuyInfos& buys) {
  ShowJointProject(project, buys, SubscriptionDetailRows(project));
  shareMoney_ = ProjectShareMoney(project_);
  const std::string& user = UserInfo.UserName;

  const bool guarantee = GuaranteeOffered(project_, user);
  // The guarantee edit, its cost label and its button show or hide together, depending on whether
  // this user is offered a guarantee.
  for (QWidget* w : std::initializer_list<QWidget*>{Edit_Baodi, lb_BaodiSet, But_BaoDi})
    w->setVisible(guarantee);
  const TCancelView cancel = CancelView(project_, user);
  // The cancel button and the staff notice are set separately, as CancelView gives them.
  But_CheDan->setVisible(cancel.button);
  st_chedan->setVisible(cancel.notice);
  HTMLStaticText_Stata->setText(QStringLiteral("方案状态： <FONT color=\"#FF0000\">%1</FONT>")
                                    .arg(Markup(ProjectStatusText(project_))));
  setWindowTitle(QString::fromStdString(project_.lname + "--" + project_.pname + "认购"));

  const TProjectLabels labels = ProjectLabels(project_);
  lb_Baodi->setText(Markup(labels.guarantee));
  lb_Mul->setText(Markup(labels.multiple));
  // The figures typed so far follow the project's price.
  Edit_SelfBuyChange();
  Edit_BaodiChange();
}

void TfRG::Edit_SelfBuyChange() {
  selfBuyShares_ = EditInt(Edit_SelfBuy);
  selfBuyMoney_ = SharesCost(selfBuyShares_, shareMoney_);
  HTMLStaticText_SelfBuy->setText(Markup(SharesMoneyLabel(selfBuyMoney_)));
}

void TfRG::Edit_BaodiChange() {
  guaranteeShares_ = EditInt(Edit_Baodi);
  guaranteeMoney_ = SharesCost(guaranteeShares_, shareMoney_);
  lb_BaodiSet->setText(Markup(SharesMoneyLabel(guaranteeMoney_)));
}

void TfRG::RzButton1Click() {
  // The confirmation and the success text use the figures from the last edit, not a fresh read of
  // the field.
  const int shares = selfBuyShares_;
  const double money = selfBuyMoney_;
  if (!AskYesNo(
          this,
          QStringLiteral("请您确认:认购份数%1份,认购金额￥%2元").arg(shares).arg(Money(money))))
    return;
  // A copy of the project is taken before the request; the success text reads its lottery name
  // after ReloadProject.
  const TSingleProjectInfo p = project_;
  // The amount names the shares at the project's price; the service charges it in whole fen.
  const double amount = shares * shareMoney_;
  const TBalanceOutcome outcome = SendBalanceRequest(this, [&](TecProtocol& c, std::string& reply) {
    return c.JoinProject(p.lotid, p.pid, reply, amount, shares, p.id);
  });
  // A failed request has already shown its error; an unread reply is reported here as a failed
  // subscription.
  if (outcome == TBalanceOutcome::Failed) return;
  if (outcome == TBalanceOutcome::Unread) {
    ShowInfo(this, QStringLiteral("认购失败。"));
    return;
  }
  ReloadProject();
  ShowInfo(this, QStringLiteral("认购成功。\r您认购%1份%2,总金额为￥%3元。")
                     .arg(shares)
                     .arg(QString::fromStdString(p.lname))
                     .arg(Money(money)));
  // Clearing the edit fires textChanged, which recosts it from the now empty field.
  Edit_SelfBuy->clear();
  Changed();
}

void TfRG::But_BaoDiClick() {
  const int shares = guaranteeShares_;
  // CheckGuarantee checks the share count and its cost against the project. On failure its message
  // is shown and the edit gets focus for another try.
  const auto check = CheckGuarantee(project_, shares, guaranteeMoney_);
  if (!check.Passed()) {
    ShowInfo(this, QString::fromStdString(check.message));
    Edit_Baodi->setFocus();
    return;
  }
  const TSingleProjectInfo p = project_;
  const double amount = shares * shareMoney_;
  SendChange(
      [&](TecProtocol& c, std::string& reply) {
        return c.AddGuarantee(p.lotid, p.pid, reply, amount, shares, p.id);
      },
      QStringLiteral("保底成功。"));
}

void TfRG::But_CheDanClick() {
  const TSingleProjectInfo p = project_;
  // The window closes as accepted only when SendChange reports success; otherwise it stays open on
  // the project.
  if (SendChange([&](TecProtocol& c,
                     std::string& reply) { return c.CancelProject(p.lotid, p.pid, reply, p.id); },
                 QStringLiteral("撤单成功。")))
    accept();
}

int ShowSubscription(QWidget* owner, const TOpenArgs& args) {
  // InitRG is the initializer run on the fetched project and its buys.
  return ShowJointWindow(owner, args, &TfRG::InitRG);
}

}  // namespace zer
