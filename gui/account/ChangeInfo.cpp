/*
 * Builds a three-tab dialog for changing the betting password, the contact data and the bank card.
 * ShowChangeInfo constructs it and calls LoadUserData to fill the fields from the user's profile,
 * then shows it modally. Each change button reads its tab and passes the input to a check function
 * that names a refused field and a message. If the input is accepted, Modify sends one
 * ModifyUserInfo request of that tab's kind. A password change also updates the global user
 * record.
 */
#include "gui/account/ChangeInfo.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/common/velFunctions.h"
#include "core/protocol/UserInfo.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/AccountForm.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

// Kind codes passed to ModifyUserInfo, one per tab.
enum ModifyKind { kModifyPassword = 1, kModifyContact = 2, kModifyCard = 3 };

// Layout grid shared by all three tabs: right-aligned captions end at x 120, inputs start at 126
// and notes at 334, with rows usually 30 pixels apart.
constexpr int kCaptionX = 10;
constexpr int kCaptionWidth = 110;
constexpr int kEditX = 126;
constexpr int kEditWidth = 200;
constexpr int kNoteX = 334;
constexpr int kRowStep = 30;

// Shown in red under the password input of the contact tab and of the card tab.
const QString kPasswordNote = QStringLiteral("为了您的帐户安全修改个人资料请输入投注密码");

std::string Text(const QLineEdit* edit) {
  return edit->text().toStdString();
}

// Holds values from the service that cannot be changed here, greyed to tell them apart from the
// inputs.
QLineEdit* ReadOnlyEdit(QWidget* page, const char* name, int y) {
  QLineEdit* edit = form::Edit(page, name, kEditX, y, kEditWidth);
  edit->setReadOnly(true);
  edit->setStyleSheet(QStringLiteral("background: #f0f0f0;"));
  return edit;
}

QPushButton* Button(QWidget* page, const QString& text, const char* name, int x, int y) {
  auto* button = Named(new QPushButton(text, page), name);
  button->setGeometry(x, y, 100, 28);
  // Push buttons in a QDialog are auto-default, so Enter in an input would press one; turning that
  // off keeps Enter from sending a change.
  button->setAutoDefault(false);
  return button;
}

QRadioButton* Radio(QWidget* page, QButtonGroup* group, int id, const QString& text,
                    const char* name, int x, int y, int width) {
  auto* radio = Named(new QRadioButton(text, page), name);
  radio->setGeometry(x, y, width, form::kRowHeight);
  // The group id is what checkedId returns and what LoadUserData looks up, so it carries the
  // service's code, not the visual position.
  group->addButton(radio, id);
  return radio;
}

}  // namespace

TFChangeInfo::TFChangeInfo(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FChangeInfo"));
  setWindowTitle(QStringLiteral("修改用户信息－澜星ZENLOT彩票代购客户端"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(560, 340);

  RzPageControl1 = Named(new QTabWidget(this), "RzPageControl1");
  RzPageControl1->setGeometry(8, 8, 544, 324);
  const auto caption = [](QWidget* page, const char* text, int y) {
    form::Caption(page, QString::fromUtf8(text), kCaptionX, y, kCaptionWidth);
  };

  // The betting password.
  PassWord = Named(new QWidget, "PassWord");
  RzPageControl1->addTab(PassWord, QStringLiteral("修改投注密码"));
  // Rows sit at y 20, 50, 80 and 110; the buttons sit 44 lower, at 154.
  int y = 20;
  caption(PassWord, "用户名:", y);
  UseNameEdit = ReadOnlyEdit(PassWord, "UseNameEdit", y);
  y += kRowStep;
  caption(PassWord, "原始投注密码:", y);
  OldPassWordEdit =
      form::PasswordEdit(PassWord, "OldPassWordEdit", kEditX, y, kEditWidth, kPasswordMaxLength);
  form::Note(PassWord, QStringLiteral("密码长度在6－15之间"), kNoteX, y, 190);
  y += kRowStep;
  caption(PassWord, "新投注密码:", y);
  NewPassWordEdit =
      form::PasswordEdit(PassWord, "NewPassWordEdit", kEditX, y, kEditWidth, kPasswordMaxLength);
  y += kRowStep;
  caption(PassWord, "新密码确认:", y);
  AgainPassWordEdit =
      form::PasswordEdit(PassWord, "AgainPassWordEdit", kEditX, y, kEditWidth, kPasswordMaxLength);
  y += kRowStep + 14;
  bt_MdPwd = Button(PassWord, QStringLiteral("修改密码"), "bt_MdPwd", kEditX, y);
  bt_close = Button(PassWord, QStringLiteral("取消"), "bt_close", kEditX + 110, y);

  // The contact data.
  UserInfo = Named(new QWidget, "UserInfo");
  RzPageControl1->addTab(UserInfo, QStringLiteral("修改用户信息"));
  y = 14;
  caption(UserInfo, "用户名:", y);
  UersEdit = ReadOnlyEdit(UserInfo, "UersEdit", y);
  // The two arrays run in parallel: entry i's caption and member pointer go with the object name
  // at the same index.
  const std::pair<const char*, QLineEdit**> contacts[] = {{"地址:", &AddressEdit},
                                                          {"邮编:", &MailNumEdit},
                                                          {"联系电话:", &TelEdit},
                                                          {"邮箱", &EMailEdit},
                                                          {"QQ:", &QQEdit}};
  const char* const contactNames[] = {"AddressEdit", "MailNumEdit", "TelEdit", "EMailEdit",
                                      "QQEdit"};
  // Each pass moves down a row first, so the five inputs land at y 44 to 164 below the user name
  // at 14; the address, index 0, is 190 pixels wider.
  for (size_t i = 0; i < std::size(contacts); ++i) {
    y += kRowStep;
    caption(UserInfo, contacts[i].first, y);
    *contacts[i].second =
        form::Edit(UserInfo, contactNames[i], kEditX, y, i == 0 ? kEditWidth + 190 : kEditWidth);
  }
  y += kRowStep;
  caption(UserInfo, "投注密码:", y);
  PassWordEdit1 =
      form::PasswordEdit(UserInfo, "PassWordEdit1", kEditX, y, kEditWidth, kPasswordMaxLength);
  y += 24;
  form::Note(UserInfo, kPasswordNote, kEditX, y, 390)->setStyleSheet(QStringLiteral("color: red;"));
  y += 32;
  bt_MdInfo = Button(UserInfo, QStringLiteral("修改基本信息"), "bt_MdInfo", kEditX, y);
  bt_Close2 = Button(UserInfo, QStringLiteral("取消"), "bt_Close2", kEditX + 110, y);

  // The bank card.
  CardInfo = Named(new QWidget, "CardInfo");
  RzPageControl1->addTab(CardInfo, QStringLiteral("修改银行卡号"));
  y = 12;
  caption(CardInfo, "银行卡发卡银行:", y);
  OldCardBankEdit = ReadOnlyEdit(CardInfo, "OldCardBankEdit", y);
  y += 28;
  caption(CardInfo, "银行卡号:", y);
  OldCardEdit = ReadOnlyEdit(CardInfo, "OldCardEdit", y);
  y += 34;
  caption(CardInfo, "银行卡发卡银行:", y);
  // The bank ids are not in visual order: the radios carry 0, 2 and 3 and the last one carries 1.
  cardBank_ = new QButtonGroup(this);
  rb_zs = Radio(CardInfo, cardBank_, 0, QStringLiteral("招商银行"), "rb_zs", kEditX, y, 90);
  rb_gh = Radio(CardInfo, cardBank_, 2, QStringLiteral("工商银行"), "rb_gh", kEditX + 92, y, 90);
  rb_js = Radio(CardInfo, cardBank_, 3, QStringLiteral("建设银行"), "rb_js", kEditX + 184, y, 90);
  rb_qt = Radio(CardInfo, cardBank_, 1, QStringLiteral("其它"), "rb_qt", kEditX + 276, y, 70);
  // These defaults stay checked when LoadUserData fails or the profile's code matches no radio.
  rb_zs->setChecked(true);
  y += 28;
  caption(CardInfo, "银行卡号码:", y);
  NewCardEdit = form::Edit(CardInfo, "NewCardEdit", kEditX, y, kEditWidth);
  y += 28;
  caption(CardInfo, "银行卡发卡地区:", y);
  cardRegion_ = new QButtonGroup(this);
  rb_sz = Radio(CardInfo, cardRegion_, 0, QStringLiteral("深圳本地"), "rb_sz", kEditX, y, 90);
  rb_other =
      Radio(CardInfo, cardRegion_, 1, QStringLiteral("其它"), "rb_other", kEditX + 92, y, 70);
  rb_sz->setChecked(true);
  y += 28;
  caption(CardInfo, "银行卡开户银行:", y);
  NewCardBankEdit = form::Edit(CardInfo, "NewCardBankEdit", kEditX, y, kEditWidth + 190);
  y += 28;
  caption(CardInfo, "投注密码:", y);
  PassWordEdit2 =
      form::PasswordEdit(CardInfo, "PassWordEdit2", kEditX, y, kEditWidth, kPasswordMaxLength);
  y += 24;
  form::Note(CardInfo, kPasswordNote, kEditX, y, 390)->setStyleSheet(QStringLiteral("color: red;"));
  y += 30;
  bt_MdCard = Button(CardInfo, QStringLiteral("修改银行卡"), "bt_MdCard", kEditX, y);
  bt_Close3 = Button(CardInfo, QStringLiteral("取消"), "bt_Close3", kEditX + 110, y);

  RzPageControl1->setCurrentWidget(UserInfo);

  connect(bt_MdPwd, &QPushButton::clicked, this, &TFChangeInfo::bt_MdPwdClick);
  connect(bt_MdInfo, &QPushButton::clicked, this, &TFChangeInfo::bt_MdInfoClick);
  connect(bt_MdCard, &QPushButton::clicked, this, &TFChangeInfo::bt_MdCardClick);
  // All three cancel buttons close the dialog without sending anything.
  for (QPushButton* close : {bt_close, bt_Close2, bt_Close3})
    connect(close, &QPushButton::clicked, this, &TFChangeInfo::reject);
}

void TFChangeInfo::LoadUserData() {
  TecProtocol client;
  std::string reply;
  TUserDetail detail;
  // Both the fetch and the parse must succeed; the profile lands in a local copy first, so a
  // failure leaves detail_ and every field unchanged.
  if (!Request(this, client, [&](TecProtocol& c) {
        return c.GetUserProfile(reply) && c.ReadUserProfileReply(reply, detail);
      }))
    return;
  detail_ = detail;
  const auto show = [](QLineEdit* edit, const std::string& text) {
    edit->setText(QString::fromStdString(text));
  };
  show(UseNameEdit, detail_.un);
  show(UersEdit, detail_.un);
  show(AddressEdit, detail_.ad);
  show(MailNumEdit, detail_.zc);
  show(TelEdit, detail_.tp);
  show(EMailEdit, detail_.em);
  show(QQEdit, detail_.qq);
  show(OldCardBankEdit, detail_.bn);
  // The card number is shown through MaskedCardNumber rather than as stored.
  show(OldCardEdit, MaskedCardNumber(detail_.bc));
  // button returns null for an id that has no radio, so an unknown code leaves the default choice
  // checked.
  if (QAbstractButton* bank = cardBank_->button(detail_.bt)) bank->setChecked(true);
  if (QAbstractButton* region = cardRegion_->button(detail_.bz)) region->setChecked(true);
}

QLineEdit* TFChangeInfo::FieldEdit(ChangeField field) const {
  switch (field) {
    case ChangeField::OldPassword:
      return OldPassWordEdit;
    case ChangeField::NewPassword:
      return NewPassWordEdit;
    case ChangeField::Confirm:
      return AgainPassWordEdit;
    case ChangeField::Postcode:
      return MailNumEdit;
    case ChangeField::Telephone:
      return TelEdit;
    case ChangeField::Email:
      return EMailEdit;
    case ChangeField::QQ:
      return QQEdit;
    case ChangeField::CardNumber:
      return NewCardEdit;
    case ChangeField::CardBank:
      return NewCardBankEdit;
    case ChangeField::Password:
      // The contact and card tabs each have their own password input; the one on the open tab is
      // the one the check refers to.
      return RzPageControl1->currentWidget() == CardInfo ? PassWordEdit2 : PassWordEdit1;
    case ChangeField::None:
      break;
  }
  // None, and any field not listed, gives null, and Accepted then skips the focus.
  return nullptr;
}

bool TFChangeInfo::Accepted(const TInputCheck<ChangeField>& check) {
  if (check.Passed()) return true;
  ShowPlain(this, QString::fromStdString(check.message));
  if (QLineEdit* edit = FieldEdit(check.field)) edit->setFocus();
  return false;
}

bool TFChangeInfo::Modify(int kind, const TUserRegist& record, const QString& success) {
  TecProtocol client;
  std::string reply;
  if (!Request(this, client, [&](TecProtocol& c) { return c.ModifyUserInfo(kind, record, reply); }))
    return false;
  ShowInfo(this, success);
  return true;
}

void TFChangeInfo::bt_MdPwdClick() {
  // Both passwords are read before the check may clear the inputs, because the record below needs
  // the typed values.
  const std::string oldPassword = Text(OldPassWordEdit);
  const std::string newPassword = Text(NewPassWordEdit);
  // The zer:: prefix is needed because this class has a page member named UserInfo that hides the
  // global user record.
  const TPasswordCheck check = CheckPasswordChange(oldPassword, newPassword,
                                                   Text(AgainPassWordEdit), zer::UserInfo.PassWord);
  // Clearing comes before Accepted, so when the check asks for it the inputs are emptied even on
  // refusal.
  if (check.clearPasswords)
    for (QLineEdit* edit : {NewPassWordEdit, AgainPassWordEdit, OldPassWordEdit}) edit->clear();
  if (!Accepted(check)) return;
  const TUserRegist record = PasswordChangeRecord(Text(UseNameEdit), oldPassword, newPassword);
  if (!Modify(kModifyPassword, record, QStringLiteral("修改投注密码成功"))) return;
  // Later requests sign with the new password.
  zer::UserInfo.PassWord = Trim(newPassword);
  zer::UserInfo.PassWordMd5 = record.pwf;
}

void TFChangeInfo::bt_MdInfoClick() {
  TContactInput in;
  in.address = Text(AddressEdit);
  in.postcode = Text(MailNumEdit);
  in.telephone = Text(TelEdit);
  in.email = Text(EMailEdit);
  in.qq = Text(QQEdit);
  in.password = Text(PassWordEdit1);
  if (!Accepted(CheckContactChange(in, zer::UserInfo.PassWord))) return;
  // The result is not used: on success or failure the dialog stays open and detail_ keeps the
  // loaded values.
  Modify(kModifyContact, ContactChangeRecord(Text(UersEdit), in),
         QStringLiteral("修改用户信息成功"));
}

void TFChangeInfo::bt_MdCardClick() {
  TCardInput in;
  in.number = Text(NewCardEdit);
  in.bankName = Text(NewCardBankEdit);
  // checkedId gives the group id of the chosen bank radio, which is the bank code; localRegion is
  // true only for the first region radio.
  in.bankCode = cardBank_->checkedId();
  in.localRegion = rb_sz->isChecked();
  in.password = Text(PassWordEdit2);
  if (!Accepted(CheckCardChange(in, zer::UserInfo.PassWord))) return;
  Modify(kModifyCard, CardChangeRecord(Text(UersEdit), in), QStringLiteral("修改银行卡号成功"));
}

int ShowChangeInfo(QWidget* owner) {
  // The profile loads before the window is shown; on failure the window opens with empty fields
  // and the default radios.
  TFChangeInfo window(owner);
  window.LoadUserData();
  return ShowModal(window);
}

}  // namespace zer
