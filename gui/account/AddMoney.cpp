/*
 * Builds the recharge dialog: an online-payment tab with the user's name, balance and amount
 * input, and three read-only tabs of paying-in instructions. ShowAddMoney constructs it and calls
 * LoadInstructions, which fetches a page address and then the bank list behind it, before showing
 * it modally. Typing an amount refreshes a hint in capitals. The pay button checks the amount and
 * the settings, fetches the payment page address and opens it in the browser with a member query
 * built with the settings' salt.
 */
#include "gui/account/AddMoney.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <cmath>
#include <cstdint>

#include "core/account/AccountRules.h"
#include "core/common/MoneyWords.h"
#include "core/common/Settings.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/protocol/ecProtocol.h"
#include "gui/widgets/Desktop.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

// Page kinds passed to GetWebUrl: one for the online payment page, one for the page that yields
// the bank list.
constexpr int kPaymentPageKind = 5;
constexpr int kBankListKind = 9;

// Unparsable or empty text reads as 0, so the capitals hint still has a value to show.
double TypedAmount(const QLineEdit* edit) {
  return StrToFloatDef(edit->text().toStdString(), 0);
}

// GetWebUrl of a kind with no lottery, play or id; shows the error on failure.
bool PageAddress(QWidget* window, int kind, std::string& url) {
  TecProtocol client;
  std::string reply;
  if (!Request(window, client, [&](TecProtocol& c) {
        return c.GetWebUrl(kind, 0, reply, std::string(), std::string(), 0, 0);
      }))
    return false;
  client.ReadWebUrlReply(reply, url);
  return true;
}

// The memo is created without a parent; addTab hands it to the tab widget, which then owns it.
QPlainTextEdit* InstructionMemo(QTabWidget* pages, const QString& title, const char* name) {
  auto* memo = Named(new QPlainTextEdit, name);
  memo->setReadOnly(true);
  pages->addTab(memo, title);
  return memo;
}

}  // namespace

TfAddMoney::TfAddMoney(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("fAddMoney"));
  setWindowTitle(QStringLiteral("账户充值－澜星ZENLOT彩票代购客户端"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(470, 310);

  lb_Title = Named(new QLabel(QStringLiteral("请您选择适合您的充值方式:"), this), "lb_Title");
  lb_Title->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
  lb_Title->setGeometry(12, 8, 440, 22);

  pg_AddMoney = Named(new QTabWidget(this), "pg_AddMoney");
  pg_AddMoney->setGeometry(12, 34, 446, 228);
  auto* online = Named(new QWidget, "ts_Online");
  pg_AddMoney->addTab(online, QStringLiteral("在线支付"));
  const auto caption = [online](const QString& text, int y) {
    auto* label = new QLabel(text, online);
    label->setGeometry(24, y, 76, 22);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  };
  caption(QStringLiteral("用户名:"), 16);
  lb_User = Named(new QLabel(online), "lb_User");
  lb_User->setGeometry(108, 16, 300, 22);
  caption(QStringLiteral("账户余额:"), 44);
  lb_Money = Named(new QLabel(online), "lb_Money");
  lb_Money->setGeometry(108, 44, 300, 22);
  caption(QStringLiteral("充值金额:"), 72);
  ed_Money = Named(new QLineEdit(QStringLiteral("0"), online), "ed_Money");
  ed_Money->setGeometry(108, 72, 100, 22);
  ed_Money->setMaxLength(10);
  // Allows digits with at most two decimals: "12.5" and "12." are accepted and "12.345" is
  // refused. The length cap of ten applies on top of this.
  static const QRegularExpression money(QStringLiteral("[0-9]*(\\.[0-9]{0,2})?"));
  ed_Money->setValidator(new QRegularExpressionValidator(money, ed_Money));
  lb_Least = Named(new HtmlLabel(online), "lb_Least");
  lb_Least->setGeometry(214, 75, 200, 18);
  lb_Least->setText(QStringLiteral("元(至少<FONT color=\"#804040\"><B>5元</B></FONT>)"));
  lb_MoneyInfo = Named(new HtmlLabel(online), "lb_MoneyInfo");
  lb_MoneyInfo->setGeometry(108, 102, 320, 18);
  bt_Add = Named(new QPushButton(QStringLiteral("在线支付"), online), "bt_Add");
  bt_Add->setGeometry(108, 132, 100, 28);
  mm_zhuanzhang = InstructionMemo(pg_AddMoney, QStringLiteral("银行转帐"), "mm_zhuanzhang");
  mm_feikuan = InstructionMemo(pg_AddMoney, QStringLiteral("邮局汇款"), "mm_feikuan");
  mm_xianjin = InstructionMemo(pg_AddMoney, QStringLiteral("现金支付"), "mm_xianjin");

  bt_Close = Named(new QPushButton(QStringLiteral("关闭"), this), "bt_Close");
  bt_Close->setGeometry(378, 272, 80, 28);

  // Name and balance are read from the global user record once, at construction; the balance shows
  // two decimals, so 12.5 becomes "12.50 元".
  lb_User->setText(QString::fromStdString(UserInfo.UserName));
  lb_Money->setText(QString::number(UserInfo.Money, 'f', 2) + QStringLiteral(" 元"));
  // Called once by hand so the hint matches the initial "0" before any typing.
  ed_MoneyChange();
  connect(ed_Money, &QLineEdit::textChanged, this, &TfAddMoney::ed_MoneyChange);
  connect(bt_Add, &QPushButton::clicked, this, &TfAddMoney::bt_AddClick);
  connect(bt_Close, &QPushButton::clicked, this, &TfAddMoney::reject);
}

void TfAddMoney::LoadInstructions() {
  std::string url;
  if (!PageAddress(this, kBankListKind, url)) return;
  TecProtocol client;
  std::string bank, cash, post;
  // The bank list comes from the address just obtained, so a failed first request stops before the
  // second is sent.
  if (!Request(this, client, [&](TecProtocol& c) { return c.GetBankList(url, bank, cash, post); }))
    return;
  // The reply arrives as bank, cash, post while the tabs run bank, post, cash, so each memo is set
  // by variable rather than by position.
  mm_zhuanzhang->setPlainText(QString::fromStdString(bank));
  mm_feikuan->setPlainText(QString::fromStdString(post));
  mm_xianjin->setPlainText(QString::fromStdString(cash));
}

void TfAddMoney::ed_MoneyChange() {
  lb_MoneyInfo->setText(QStringLiteral("<FONT color=\"#800000\">提示金额: %1</FONT>")
                            .arg(QString::fromStdString(MoneyInCapitals(TypedAmount(ed_Money)))));
}

void TfAddMoney::bt_AddClick() {
  // The local amount check comes first, so no request is sent for too small an amount; a refusal
  // puts focus back on the input.
  const int amount = RechargeAmount(ed_Money->text().toStdString());
  if (amount < kLeastRecharge) {
    ShowInfo(this, QStringLiteral("充值金额不能小于5元"));
    ed_Money->setFocus();
    return;
  }
  std::string settingsError;
  // The settings supply the salt for the query; without them, the error text they report is shown
  // and nothing opens.
  const ServiceSettings* settings = CurrentSettings(&settingsError);
  if (!settings) {
    ShowInfo(this, QString::fromStdString(settingsError));
    return;
  }
  std::string url;
  if (!PageAddress(this, kPaymentPageKind, url)) return;
  const std::string query = MemberPageQuery(kPaymentPage, UserInfo, settings->webSalt,
                                            {{"deposit", std::to_string(amount), true}});
  OpenUrl(QString::fromStdString(url + "?" + query));
}

int ShowAddMoney(QWidget* owner) {
  // Instructions load before the window is shown; if that fails, the window still opens with empty
  // memos.
  TfAddMoney window(owner);
  window.LoadInstructions();
  return ShowModal(window);
}

}  // namespace zer
