/*
 * Runs the login window: it reads and writes the remembered user names, asks the service to log
 * in, and offers an on-screen keyboard for the password. The constructor fills the name box from a
 * UTF-16 name list and takes the last user name from a user-info text read with a key from the
 * current settings. A login click checks the inputs and asks the service with a cancel flag that
 * the cancel button can set. It then verifies the reply and, on success, reports the version,
 * calls OnLogin, saves the name list and accepts. The keyboard window follows the dialog and is
 * closed when the dialog closes, finishes or is destroyed.
 */
#include "gui/account/ecLogin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "core/account/Session.h"
#include "core/common/FileUtil.h"
#include "core/common/ListFile.h"
#include "core/common/Settings.h"
#include "core/common/velEncrypt.h"
#include "core/common/velFunctions.h"
#include "core/common/velSimpleXml.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/velKeyBoard.h"
#include "gui/plugin/ClientCode.h"
#include "gui/widgets/HostWindows.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/Openers.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

constexpr int kHostLoginMessage = 1125;  // the first user message number plus 101
const QString kHostMainWindow = QStringLiteral("TfKolmClientMainForm");

// Null when no settings are current; callers then neither read nor write the user-info file.
const std::string* UserInfoKey() {
  const ServiceSettings* settings = CurrentSettings();
  return settings ? &settings->userInfoKey : nullptr;
}

}  // namespace

// Files starting with the bytes FF FE are read as little-endian UTF-16 after that mark, and any
// other file as UTF-8. Line ends of any kind become newlines and trailing empty lines are dropped,
// so a final line break gives no empty last name, while empty lines inside the file stay.
QStringList ReadNameList(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return {};
  QString text;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    // An odd trailing byte is ignored: a 7-byte file has 5 bytes after the mark and gives 2 units.
    std::u16string units((bytes.size() - 2) / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
      units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                       (static_cast<unsigned char>(bytes[3 + 2 * i]) << 8));
    text = QString::fromStdU16String(units);
  } else {
    text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList names = text.split(QLatin1Char('\n'));
  while (!names.isEmpty() && names.last().isEmpty()) names.removeLast();
  return names;
}

bool WriteNameList(const std::string& path, const QStringList& names) {
  // Written in the form ReadNameList reads first: the mark, then each UTF-16 unit low byte first,
  // with every name ended by CR LF.
  std::string bytes = "\xFF\xFE";
  for (const QString& name : names) {
    for (const QChar c : name + QStringLiteral("\r\n")) {
      bytes.push_back(static_cast<char>(c.unicode() & 0xFF));
      bytes.push_back(static_cast<char>(c.unicode() >> 8));
    }
  }
  const size_t slash = path.rfind('/');
  // The parent folder, everything before the last '/', is made before the write.
  if (slash != std::string::npos) MakeDirs(path.substr(0, slash));
  return WriteFileAtomic(path, bytes);
}

std::string TfecLogin::UserInfoPath() {
  return ExpandAppPath("System\\Data\\LottClient\\UserInfo.dat");
}

std::string TfecLogin::ListNamesPath() {
  return ExpandAppPath("UserSet\\LottClient\\ListNames.dat");
}

TfecLogin::TfecLogin(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("fecLogin"));
  setWindowTitle(QStringLiteral("用户登录－澜星ZENLOT彩票代购客户端"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  Image_Title = Named(new QLabel(this), "Image_Title");
  Image_Title->setCursor(Qt::PointingHandCursor);
  const QPixmap banner(
      QString::fromStdString(ExpandAppPath("System\\Res\\LottClient\\_SoftWare.bmp")));
  // top is the banner's height, or 0 without a banner, and it pushes every control below it down.
  int top = 0;
  if (!banner.isNull()) {
    Image_Title->setPixmap(banner);
    Image_Title->setGeometry(0, 0, std::max(380, banner.width()), banner.height());
    top = banner.height();
  } else {
    Image_Title->hide();
  }
  // The window is at least 380 wide, and wider only for a wider banner.
  const int width = std::max(380, banner.isNull() ? 0 : banner.width());

  gpUserPwd = Named(new QGroupBox(QStringLiteral("请输入您的用户名和密码"), this), "gpUserPwd");
  gpUserPwd->setGeometry(10, top + 8, width - 20, 104);
  Label3 = Named(new QLabel(QStringLiteral("用 户 名："), gpUserPwd), "Label3");
  Label3->setGeometry(16, 30, 76, 24);
  Comb_UserName = Named(new QComboBox(gpUserPwd), "Comb_UserName");
  Comb_UserName->setEditable(true);
  Comb_UserName->setInsertPolicy(QComboBox::NoInsert);
  Comb_UserName->setGeometry(92, 30, 170, 24);
  Label4 = Named(new QLabel(QStringLiteral("登录密码："), gpUserPwd), "Label4");
  Label4->setGeometry(16, 66, 76, 24);
  ed_Pwd = Named(new QLineEdit(gpUserPwd), "ed_Pwd");
  ed_Pwd->setEchoMode(QLineEdit::Password);
  ed_Pwd->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  // Input methods are turned off for the password so that key presses go straight into the field.
  ed_Pwd->setAttribute(Qt::WA_InputMethodEnabled, false);
  ed_Pwd->setGeometry(92, 66, 170, 24);
  btKeyBoard = Named(new QPushButton(QStringLiteral("软 键 盘"), gpUserPwd), "btKeyBoard");
  // The keyboard button fills the group box up to 10 pixels from its right edge: at width 380 it
  // starts at 268 and is 82 wide.
  btKeyBoard->setGeometry(268, 66, width - 20 - 268 - 10, 24);
  cb_SavePwd = Named(new QCheckBox(QStringLiteral("保存密码"), gpUserPwd), "cb_SavePwd");
  cb_SavePwd->hide();
  lb_Alarm =
      Named(new QLabel(QStringLiteral("注:请不要在网吧或者非安全的电脑使用保存密码!!!"), this),
            "lb_Alarm");
  lb_Alarm->setStyleSheet(QStringLiteral("color: red;"));
  lb_Alarm->hide();

  const int y = top + 122;
  bt_QQLogin = Named(new QPushButton(this), "bt_QQLogin");
  bt_QQLogin->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
  bt_QQLogin->setGeometry(10, y, 36, 28);
  bt_RegNew = Named(new QPushButton(QStringLiteral("&R 新用户快速注册"), this), "bt_RegNew");
  bt_RegNew->setGeometry(52, y, 136, 28);
  ShowWhenOpenable(bt_RegNew, window::kRegister);
  bt_Login = Named(new QPushButton(QStringLiteral("&L 登录"), this), "bt_Login");
  // Login and Cancel sit against the right edge: at width 380 they start at 196 and 286, each 84
  // wide.
  bt_Login->setGeometry(width - 184, y, 84, 28);
  bt_Login->setDefault(true);
  bt_Close = Named(new QPushButton(QStringLiteral("&C 取消"), this), "bt_Close");
  bt_Close->setGeometry(width - 94, y, 84, 28);
  setFixedSize(width, y + 40);
  setTabOrder(Comb_UserName, ed_Pwd);
  setTabOrder(ed_Pwd, bt_Login);

  connect(bt_Login, &QPushButton::clicked, this, &TfecLogin::bt_LoginClick);
  connect(bt_Close, &QPushButton::clicked, this, &TfecLogin::bt_CloseClick);
  connect(bt_QQLogin, &QPushButton::clicked, this, &TfecLogin::bt_QQLoginClick);
  connect(btKeyBoard, &QPushButton::clicked, this, &TfecLogin::btKeyBoardClick);
  connect(bt_RegNew, &QPushButton::clicked, this, [this] { OpenWindow(window::kRegister, this); });
  // Cancel stays usable while the service is asked: it stops the login.
  KeepUnlocked(bt_Close);

  // The last user name and the remembered ones.
  const std::string* key = UserInfoKey();
  // The user-info text is kept only if a key exists, the file exists and loading succeeds.
  // userInfoLoaded_ keeps the loaded copy so that bt_CloseClick writes the file only when the text
  // has changed.
  if (key && FileExists(UserInfoPath()) && LoadListText(UserInfoPath(), userInfoText_, *key))
    userInfoLoaded_ = userInfoText_;
  else
    userInfoText_.clear();
  if (FileExists(ListNamesPath())) Comb_UserName->addItems(ReadNameList(ListNamesPath()));
  // The last user name, read from the UserName element, goes into the edit text without being
  // added to the list.
  Comb_UserName->setEditText(
      QString::fromStdString(TSimpleXml::ReadValue(userInfoText_, {"UserName"})));
  UserInfo.Guid = MachineIdentifier();
}

TfecLogin::~TfecLogin() {
  ForgetKeyBoard();
}

void TfecLogin::SetInputsEnabled(bool enabled) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{Comb_UserName, ed_Pwd, cb_SavePwd, bt_Login, bt_RegNew})
    w->setEnabled(enabled);
}

void TfecLogin::bt_LoginClick() {
  const QString name = Comb_UserName->currentText().trimmed();
  // Both inputs are trimmed, so a name or password made only of spaces counts as empty.
  const QString password = ed_Pwd->text().trimmed();
  if (name.isEmpty()) {
    ShowInfo(this, QStringLiteral("请输入用户名。"));
    Comb_UserName->setFocus();
    return;
  }
  if (password.isEmpty()) {
    ShowInfo(this, QStringLiteral("请输入密码。"));
    ed_Pwd->setFocus();
    return;
  }
  // With a user already logged in, declining the switch closes the window without logging in.
  if (!UserInfo.UserName.empty() &&
      !AskYesNo(this, QStringLiteral("用户:") + QString::fromStdString(UserInfo.UserName) +
                          QStringLiteral(" 已登录,是否要切换成用户:") + name)) {
    reject();
    return;
  }
  SetInputsEnabled(false);
  const std::string userName = name.toStdString();
  const std::string pass = password.toStdString();
  // A fresh flag is made for each attempt and shared with the client; bt_CloseClick sets it to
  // stop the request.
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  TecProtocol client;
  client.SetCancelFlag(cancel_);
  std::string reply;
  const bool sent = RequestQuiet(
      this, client, [&](TecProtocol& c) { return SendLogin(c, userName, pass, reply); });
  // The flag is read and dropped at once, so a later cancel click has nothing to set.
  const bool canceled = cancel_->load();
  cancel_.reset();
  if (canceled) return;  // the window is already closing
  if (!sent) {
    ShowInfo(this, FailureText(client));
    // The machine identifier is set again after a failed send, before the user can retry.
    UserInfo.Guid = MachineIdentifier();
    SetInputsEnabled(true);
    return;
  }
  const bool verified = AcceptLogin(client, reply, pass, ProcessClientCode());
  // The user name is written into the user-info text whether or not AcceptLogin verified the
  // reply.
  TSimpleXml::WriteValue(userInfoText_, {"UserName"}, userName);
  SetInputsEnabled(true);
  if (!verified) return;

  const std::string machineId = UserInfo.Guid;
  // The version report's outcome is ignored: the lambda always returns true and the login goes on.
  RequestQuiet(this, client, [&](TecProtocol& c) {
    ReportVersion(c, machineId);
    return true;
  });
  // OnLogin runs before the name is saved and the window accepted.
  if (OnLogin) OnLogin(*this);
  SaveNames(name);
  accept();
}

void TfecLogin::SaveNames(const QString& name) {
  // The match is exact and case-sensitive, so a name differing only in case is added as a new
  // entry.
  if (Comb_UserName->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
    Comb_UserName->addItem(name);
  QStringList names;
  // The whole box, not just the new name, is written back and replaces the file.
  for (int i = 0; i < Comb_UserName->count(); ++i) names.append(Comb_UserName->itemText(i));
  WriteNameList(ListNamesPath(), names);
}

void TfecLogin::bt_CloseClick() {
  // Stops a login in progress; bt_LoginClick then returns at once.
  if (cancel_) cancel_->store(true);
  const std::string* key = UserInfoKey();
  // Written only when a key exists and the text differs from what was loaded.
  if (key && userInfoText_ != userInfoLoaded_) SaveListText(UserInfoPath(), userInfoText_, *key);
  reject();
}

void TfecLogin::bt_QQLoginClick() {
  // Asks the host's main window, found by its class name, to handle the login, and then closes
  // this one.
  SendHostMessage(kHostMainWindow, kHostLoginMessage, 0, 0);
  reject();
}

void TfecLogin::btKeyBoardClick() {
  // The button toggles, so a second click closes the keyboard.
  if (keyBoard_) {
    ForgetKeyBoard();
    return;
  }
  keyBoard_ = new TfKeyBoard(this);
  keyBoardShown_ = true;
  PlaceKeyBoard();
  // Every change on the keyboard replaces the password. Confirm keeps it, and cancel restores the
  // text from before the keyboard opened.
  keyBoard_->OnChange = [this](TfKeyBoard& k) { ed_Pwd->setText(k.Text); };
  keyBoard_->OnConfirm = [this](TfKeyBoard& k) {
    ed_Pwd->setText(k.Text);
    ForgetKeyBoard();
  };
  keyBoard_->OnCancel = [this](TfKeyBoard&) {
    ed_Pwd->setText(pwdBeforeKeyBoard_);
    ForgetKeyBoard();
  };
  // Taken after the callbacks are set and before show, so the keyboard starts from the current
  // password.
  pwdBeforeKeyBoard_ = ed_Pwd->text();
  keyBoard_->Text = pwdBeforeKeyBoard_;
  keyBoard_->show();
}

void TfecLogin::ForgetKeyBoard() {
  // Closing frees the keyboard later, so this may run inside one of its own events.
  if (keyBoard_) keyBoard_->close();
  keyBoard_ = nullptr;
  keyBoardShown_ = false;
}

void TfecLogin::PlaceKeyBoard() {
  if (!keyBoard_) return;
  // Docked at the dialog's right edge, level with the keyboard button; moveEvent calls this again
  // so the keyboard follows the dialog.
  const QPoint at = mapToGlobal(QPoint(width(), btKeyBoard->y() + gpUserPwd->y()));
  keyBoard_->move(at - QPoint(2, 2));
}

void TfecLogin::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  PlaceKeyBoard();
}

void TfecLogin::closeEvent(QCloseEvent* event) {
  ForgetKeyBoard();
  QDialog::closeEvent(event);
}

void TfecLogin::done(int result) {
  // Ending the dialog closes the keyboard too, as closeEvent and the destructor also do.
  ForgetKeyBoard();
  QDialog::done(result);
}

}  // namespace zer
