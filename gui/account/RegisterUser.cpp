/*
 * Implements the new-account registration dialog. The constructor lays out two group boxes of
 * labelled edits, fills the question box with the built-in list and reads the installation's
 * agent. ShowRegisterUser then swaps in the service's question list before showing the dialog.
 * Register runs the core's input checks, then asks the service whether the user name is free. It
 * builds the record from the input, the chosen question's identifier and the agent, and sends it;
 * only a successful send closes the dialog with accept. A separate button checks the name alone,
 * and a link opens the terms file.
 */
#include "gui/account/RegisterUser.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include "core/common/FileUtil.h"
#include "core/common/velFunctions.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/AccountForm.h"
#include "gui/widgets/Desktop.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

// Passed to GetWebUrl in LoadQuestions to ask for the address of the question list.
constexpr int kQuestionListKind = 7;
// The maximum length set on the user-name edit.
constexpr int kUserNameLength = 10;

// The questions offered when the service's list cannot be fetched; an item's
// identifier is its position.
const char* const kBuiltInQuestions[] = {
    "--请选择密码提示问题--",    "我的宠物名字?",           "我最喜爱的老师是谁?",
    "我最喜爱的颜色?",           "我最喜爱的电影?",         "我最喜爱的影星?",
    "我最喜爱的歌曲?",           "我最喜爱的食物?",         "我最大的爱好?",
    "我中学校名全称是什么?",     "我的座右铭是什么?",       "我最喜欢的小说的名字?",
    "我最喜欢的卡通人物的名字?", "我母亲/父亲的生日?",      "我最欣赏的一位名人的名字?",
    "我最喜欢的运动队全称?",     "我最喜欢的一句影视台词?", ""};

// Layout of a row: caption, input, star, note.
constexpr int kCaptionX = 8;
constexpr int kCaptionWidth = 100;
constexpr int kEditX = 112;
constexpr int kEditWidth = 160;
constexpr int kStarX = 276;
constexpr int kNoteX = 290;
constexpr int kNoteWidth = 390;

QString Text(const QLineEdit* edit) {
  return edit->text();
}

}  // namespace

std::string TFRegisterFrm::ProtocolPath() {
  // The terms file opened by the view link; RzLabel29Click checks that it exists first.
  return ExpandAppPath("System\\Data\\LottClient\\Protocol.txt");
}

TFRegisterFrm::TFRegisterFrm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FRegisterFrm"));
  setWindowTitle(QStringLiteral("注册新用户－澜星ZENLOT彩票代购客户端"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(700, 446);

  lb_Required = Named(new QLabel(this), "lb_Required");
  lb_Required->setText(
      QStringLiteral("(后面标注<span style=\"color:red; font-weight:bold\">*</span>为必填信息)"));
  lb_Required->setGeometry(12, 6, 400, 22);

  // Draws a row's caption, adds its star when required and its note when not empty, then returns
  // the edit it was given. This lets each field be created and assigned in one expression; the
  // edit's own position comes from the form::Edit call.
  const auto row = [](QWidget* box, const QString& caption, QLineEdit* edit, bool required,
                      const QString& note, int y) {
    form::Caption(box, caption, kCaptionX, y, kCaptionWidth);
    if (required) form::Star(box, kStarX, y);
    if (!note.isEmpty()) form::Note(box, note, kNoteX, y, kNoteWidth);
    return edit;
  };

  GroupBox1 = Named(new QGroupBox(QStringLiteral("普通会员登陆和密码"), this), "GroupBox1");
  GroupBox1->setGeometry(10, 30, 680, 126);
  RzMaskEdit1 = row(GroupBox1, QStringLiteral("用户名:"),
                    form::Edit(GroupBox1, "RzMaskEdit1", kEditX, 22, kEditWidth, kUserNameLength),
                    true, QString(), 22);
  // With auto-default off, the name-check button never becomes the default button when it has
  // focus, so RzButton2 stays the default.
  RzButton1 = Named(new QPushButton(QStringLiteral("检测用户名是否可用"), GroupBox1), "RzButton1");
  RzButton1->setGeometry(kNoteX, 21, 140, 24);
  RzButton1->setAutoDefault(false);
  form::Note(GroupBox1, QStringLiteral("(用户名长度不得超过10个字符,只能以中文,英文和数字组成)"),
             kEditX, 44, 560);
  RzMaskEdit2 =
      row(GroupBox1, QStringLiteral("普通密码:"),
          form::PasswordEdit(GroupBox1, "RzMaskEdit2", kEditX, 68, kEditWidth, kPasswordMaxLength),
          true, QStringLiteral("(密码长度应为6--15位)"), 68);
  RzMaskEdit3 =
      row(GroupBox1, QStringLiteral("确认密码:"),
          form::PasswordEdit(GroupBox1, "RzMaskEdit3", kEditX, 96, kEditWidth, kPasswordMaxLength),
          true, QStringLiteral("(请再输入一遍您上面填写的密码)"), 96);

  GroupBox2 = Named(new QGroupBox(QStringLiteral("投注信息及密码(以下是投注必需的信息)"), this),
                    "GroupBox2");
  GroupBox2->setGeometry(10, 164, 680, 214);
  RzMaskEdit10 =
      row(GroupBox2, QStringLiteral("投注密码:"),
          form::PasswordEdit(GroupBox2, "RzMaskEdit10", kEditX, 22, kEditWidth, kPasswordMaxLength),
          true, QStringLiteral("(密码长度应为6--15位)"), 22);
  RzMaskEdit11 =
      row(GroupBox2, QStringLiteral("确认密码:"),
          form::PasswordEdit(GroupBox2, "RzMaskEdit11", kEditX, 50, kEditWidth, kPasswordMaxLength),
          true, QStringLiteral("请再输入一遍您上面填写的密码"), 50);
  RzMaskEdit12 = row(GroupBox2, QStringLiteral("真实姓名:"),
                     form::Edit(GroupBox2, "RzMaskEdit12", kEditX, 78, kEditWidth), true,
                     QStringLiteral("非常重要，这是您提款的重要依据，提款时银行卡的户名必"), 78);
  // The real-name note runs over two lines; this second line is a separate note 20 pixels lower.
  form::Note(GroupBox2, QStringLiteral("须是这里填写的真实姓名。真实姓名一旦提交将不可更改"),
             kNoteX, 98, kNoteWidth);
  RzMaskEdit13 = row(GroupBox2, QStringLiteral("电子邮件:"),
                     form::Edit(GroupBox2, "RzMaskEdit13", kEditX, 124, kEditWidth), true,
                     QStringLiteral("推荐使用免费雅虎,网易,hotmail 邮箱"), 124);
  // The question row is laid out by hand because the row lambda handles only line edits.
  form::Caption(GroupBox2, QStringLiteral("密码提示问题:"), kCaptionX, 152, kCaptionWidth);
  RzComboBox1 = Named(new QComboBox(GroupBox2), "RzComboBox1");
  RzComboBox1->setGeometry(kEditX, 152, kEditWidth, form::kRowHeight);
  form::Star(GroupBox2, kStarX, 152);
  form::Note(GroupBox2, QStringLiteral("非常重要,当你要找回密码时候!"), kNoteX, 152, kNoteWidth);
  RzMaskEdit15 = row(GroupBox2, QStringLiteral("提示问题回答:"),
                     form::Edit(GroupBox2, "RzMaskEdit15", kEditX, 180, kEditWidth), true,
                     QStringLiteral("非常重要,当你要找回密码时候!"), 180);
  // The agent caption and name are laid out but hidden further down; the name is still filled from
  // agent_.
  lb_agent = Named(new QLabel(QStringLiteral("合作商:"), GroupBox2), "lb_agent");
  lb_agent->setGeometry(kCaptionX, 208, kCaptionWidth, form::kRowHeight);
  lb_agent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lb_agentname = Named(new QLabel(GroupBox2), "lb_agentname");
  lb_agentname->setGeometry(kEditX, 208, kEditWidth, form::kRowHeight);

  CheckBox1 = Named(new QCheckBox(QStringLiteral("接受会员服务条款"), this), "CheckBox1");
  CheckBox1->setGeometry(20, 396, 150, 24);
  // The terms box starts checked.
  CheckBox1->setChecked(true);
  RzLabel29 = Named(new HtmlLabel(this), "RzLabel29");
  RzLabel29->setText(QStringLiteral("<A href=\"protocol\">查看</A>"));
  RzLabel29->setGeometry(172, 400, 40, 18);
  RzButton3 = Named(new QPushButton(QStringLiteral("取消"), this), "RzButton3");
  RzButton3->setGeometry(500, 394, 88, 28);
  RzButton3->setAutoDefault(false);
  RzButton2 = Named(new QPushButton(QStringLiteral("注册"), this), "RzButton2");
  RzButton2->setGeometry(598, 394, 88, 28);
  // Register is the default button; keyPressEvent lets Enter reach the dialog's own handling only
  // while a button has focus.
  RzButton2->setDefault(true);

  // The item data is the question identifier that RzButton2Click sends, so each built-in item
  // sends its position.
  for (int i = 0; i < static_cast<int>(std::size(kBuiltInQuestions)); ++i)
    RzComboBox1->addItem(QString::fromUtf8(kBuiltInQuestions[i]), i);

  // agent_ is read once here and goes into the registration record unchanged.
  agent_ = ReadRegisterAgent();
  lb_agentname->setText(QString::fromStdString(agent_.name));
  lb_agent->hide();
  lb_agentname->hide();

  // Tab order runs down the fields, skipping the name-check button and the view link, and ends on
  // Register, then Cancel.
  setTabOrder(RzMaskEdit1, RzMaskEdit2);
  setTabOrder(RzMaskEdit2, RzMaskEdit3);
  setTabOrder(RzMaskEdit3, RzMaskEdit10);
  setTabOrder(RzMaskEdit10, RzMaskEdit11);
  setTabOrder(RzMaskEdit11, RzMaskEdit12);
  setTabOrder(RzMaskEdit12, RzMaskEdit13);
  setTabOrder(RzMaskEdit13, RzComboBox1);
  setTabOrder(RzComboBox1, RzMaskEdit15);
  setTabOrder(RzMaskEdit15, CheckBox1);
  setTabOrder(CheckBox1, RzButton2);
  setTabOrder(RzButton2, RzButton3);
  RzMaskEdit1->setFocus();

  connect(RzButton1, &QPushButton::clicked, this, &TFRegisterFrm::RzButton1Click);
  connect(RzButton2, &QPushButton::clicked, this, &TFRegisterFrm::RzButton2Click);
  connect(RzButton3, &QPushButton::clicked, this, &TFRegisterFrm::reject);
  connect(RzLabel29, &HtmlLabel::anchorClicked, this, &TFRegisterFrm::RzLabel29Click);
}

void TFRegisterFrm::LoadQuestions() {
  TecProtocol client;
  std::string reply, url;
  TRegQuestions questions;
  // Fetching the list takes three steps: get the service's address for it, parse that reply, then
  // fetch the questions. If any step fails, the built-in list stays.
  if (!Request(this, client, [&](TecProtocol& c) {
        return c.GetWebUrl(kQuestionListKind, 0, reply, std::string(), std::string(), 0, 0) &&
               c.ReadWebUrlReply(reply, url) && c.GetRegQuestions(url, questions);
      }))
    return;
  // On success the placeholder stays first with identifier 0, and the service's questions follow
  // with their own Id as item data. The placeholder is then selected.
  RzComboBox1->clear();
  RzComboBox1->addItem(QString::fromUtf8(kBuiltInQuestions[0]), 0);
  for (const TRegQuestion& q : questions) RzComboBox1->addItem(QString::fromStdString(q.Msg), q.Id);
  RzComboBox1->setCurrentIndex(0);
}

void TFRegisterFrm::keyPressEvent(QKeyEvent* event) {
  // Enter or Return, alone or from the keypad, moves focus to the next field unless a button has
  // focus, so typing through the form does not submit it. Other keys, and Enter on a button, go to
  // QDialog.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      !qobject_cast<QAbstractButton*>(focusWidget())) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Takes the raw, untrimmed text of every field; questionIndex is the combo position, not the
// question identifier.
TRegisterInput TFRegisterFrm::Input() const {
  TRegisterInput in;
  in.userName = Text(RzMaskEdit1).toStdString();
  in.loginPassword = Text(RzMaskEdit2).toStdString();
  in.loginConfirm = Text(RzMaskEdit3).toStdString();
  in.bettingPassword = Text(RzMaskEdit10).toStdString();
  in.bettingConfirm = Text(RzMaskEdit11).toStdString();
  in.realName = Text(RzMaskEdit12).toStdString();
  in.email = Text(RzMaskEdit13).toStdString();
  in.questionIndex = RzComboBox1->currentIndex();
  in.answer = Text(RzMaskEdit15).toStdString();
  in.termsAccepted = CheckBox1->isChecked();
  return in;
}

// Fields with no single edit, such as the terms and the question, give nullptr, so the caller
// moves no focus for them.
QLineEdit* TFRegisterFrm::FieldEdit(RegisterField field) const {
  switch (field) {
    case RegisterField::UserName:
      return RzMaskEdit1;
    case RegisterField::LoginPassword:
      return RzMaskEdit2;
    case RegisterField::BettingPassword:
      return RzMaskEdit10;
    case RegisterField::RealName:
      return RzMaskEdit12;
    case RegisterField::Email:
      return RzMaskEdit13;
    case RegisterField::Answer:
      return RzMaskEdit15;
    default:
      return nullptr;
  }
}

bool TFRegisterFrm::UserNameFree(const std::string& name, QString& refusal) {
  TecProtocol client;
  // The failure is not shown here. Any failed request counts as not free, and its failure text
  // becomes the refusal.
  if (RequestQuiet(this, client, [&](TecProtocol& c) { return c.CheckUserName(name); }))
    return true;
  refusal = FailureText(client);
  return false;
}

void TFRegisterFrm::RzButton1Click() {
  // The name is trimmed before the empty test and the check, so a name made only of spaces counts
  // as empty.
  const std::string name = Trim(Text(RzMaskEdit1).toStdString());
  if (name.empty()) {
    ShowPlain(this, QStringLiteral("用户名不能为空!"));
    return;
  }
  QString refusal;
  if (UserNameFree(name, refusal)) {
    ShowInfo(this, QStringLiteral("该用户名可以使用!"));
    return;
  }
  ShowInfo(this, refusal);
  // After a refusal, focus goes back to the name so it can be changed.
  RzMaskEdit1->setFocus();
}

void TFRegisterFrm::RzButton2Click() {
  const TRegisterInput input = Input();
  const TInputCheck<RegisterField> check = CheckRegisterInput(input);
  // When a check fails, the offending password pair is cleared so both must be typed again, and a
  // Terms failure checks the box again. The message is then shown, and focus goes to the field's
  // edit or to the question box.
  if (!check.Passed()) {
    switch (check.field) {
      case RegisterField::LoginPassword:
        RzMaskEdit2->clear();
        RzMaskEdit3->clear();
        break;
      case RegisterField::BettingPassword:
        RzMaskEdit10->clear();
        RzMaskEdit11->clear();
        break;
      case RegisterField::Terms:
        CheckBox1->setChecked(true);
        break;
      default:
        break;
    }
    ShowPlain(this, QString::fromStdString(check.message));
    if (QLineEdit* edit = FieldEdit(check.field)) edit->setFocus();
    if (check.field == RegisterField::Question) RzComboBox1->setFocus();
    return;
  }
  // The last of the input checks, told like the others in the plain box.
  if (QString refusal; !UserNameFree(Trim(input.userName), refusal)) {
    ShowPlain(this, refusal);
    RzMaskEdit1->setFocus();
    return;
  }
  // The question identifier comes from the combo's item data, while the check above saw its index;
  // with the service's list the two can differ.
  const TUserRegist record = RegisterRecord(input, RzComboBox1->currentData().toInt(), agent_);
  TecProtocol client;
  std::string reply;
  // A failed registration leaves the dialog open with all its input.
  if (!Request(this, client, [&](TecProtocol& c) { return c.Register(record, reply); })) return;
  ShowInfo(this, QStringLiteral("恭喜您,注册成功!"));
  // This is the only path that closes the dialog with accept.
  accept();
}

void TFRegisterFrm::RzLabel29Click() {
  const std::string path = ProtocolPath();
  // A missing file is reported with its full path; otherwise the path is passed to OpenUrl.
  if (!FileExists(path)) {
    ShowInfo(this, QStringLiteral("找不到会员服务条款文件:%1").arg(QString::fromStdString(path)));
    return;
  }
  OpenUrl(QString::fromStdString(path));
}

int ShowRegisterUser(QWidget* owner) {
  TFRegisterFrm window(owner);
  // Questions are loaded before the dialog appears, so the request runs while the dialog is still
  // hidden.
  window.LoadQuestions();
  return ShowModal(window);
}

}  // namespace zer
