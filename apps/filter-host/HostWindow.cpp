/*
 * Builds the host's main window, which loads a plug-in module, hands it a C-style host interface
 * whose function table calls back into the window, and turns button clicks into calls through the
 * plug-in's own function table. The window keeps one user record, record_, whose texts come from
 * the plug-in's allocator. Each time the record is replaced, the old one is first released with
 * UserInfoClear and then overwritten with a deep copy or a freshly filled record. LoadPlugin must
 * succeed before the buttons are enabled, and FreePlugin releases the plug-in object before it
 * closes the module. The filter-result box holds the play, issue, codes and bet count that
 * CallSlot passes to the plug-in's purchase and upload windows.
 */
#include "apps/filter-host/HostWindow.h"

#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QUuid>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/common/LotteryTables.h"
#include "core/common/velFunctions.h"
#include "core/lotto/BetCount.h"
#include "core/lotto/CodeFile.h"
#include "core/lotto/CodePieces.h"
#include "gui/lotto/CodeMemo.h"
#include "gui/plugin/PlugStrings.h"
#include "gui/plugin/WindowOpeners.h"
#include "gui/widgets/AsideCall.h"
#include "gui/widgets/HostWindows.h"
#include "gui/widgets/Openers.h"

namespace host {
namespace {

// Lottery id used in several places: the plug-in is initialised for it, the purchase windows
// receive it, the compound-or-single test checks plays against it, and its name is looked up in
// HostLotteries.
constexpr int kSuperLotto = 28;
// Only this message number makes the registered window handler react; every other message number
// is ignored.
constexpr int kChatLoginMessage = 1125;

// Works because base is the first member of HostHooks, so the interface pointer the plug-in holds
// is also the address of the HostHooks that carries the window.
HostWindow* Self(IHostBase_filter* hooks) {
  return reinterpret_cast<HostHooks*>(hooks)->self;
}

// Compares the requested id byte for byte with the host and base interface ids and returns the
// same interface pointer for either. A null id or any other id stores null and reports no
// interface. A null object pointer returns at once without writing anything.
int32_t QueryInterface(IHostBase_filter* self, const PlugGuid* iid, void** object) {
  static const PlugGuid hostIid = IID_IHostBase_filter_INIT;
  static const PlugGuid unknownIid = IID_IInterface_INIT;
  if (!object) return PLUG_E_NOINTERFACE;
  const auto same = [iid](const PlugGuid& g) { return iid && std::memcmp(iid, &g, sizeof g) == 0; };
  *object = same(hostIid) || same(unknownIid) ? self : nullptr;
  return *object ? PLUG_S_OK : PLUG_E_NOINTERFACE;
}
// Fills both reference-counting entries and always answers -1. The window owns hooks_, so the
// interface lives exactly as long as the window.
int32_t NoCount(IHostBase_filter*) {
  return -1;
}
// A null record from the plug-in is ignored; otherwise the window replaces its record with a copy
// of it.
void UserInfoChange(IHostBase_filter* self, const TUserInfo* info) {
  if (info) Self(self)->OnUserInfoChange(*info);
}
void GetUserInfo(IHostBase_filter* self, TUserInfo* result) {
  if (result) Self(self)->OnGetUserInfo(*result);
}
// The window fills the array with its own list; a null destination is ignored.
void GetLottArys(IHostBase_filter* self, TLottArys* result) {
  if (result) Self(self)->OnGetLottArys(*result);
}
// Filler for every table entry the host does not serve; calling it does nothing.
void Unused(IHostBase_filter*) {}

// The entries follow the field order of IHostBase_filterVtbl: query, two counting entries,
// user-info change, get user info, one unused, get lottery arrays, then seven unused.
const IHostBase_filterVtbl kHostVtbl = {
    QueryInterface, NoCount, NoCount, UserInfoChange, GetUserInfo, Unused, GetLottArys,
    Unused,         Unused,  Unused,  Unused,         Unused,      Unused, Unused,
};

// Indexes 0 to 3 pick one of four group names; any other index, such as 5 or -1, gives an empty
// string.
const char* GroupName(int group) {
  static const char* const names[] = {"即开", "竞技", "体彩", "福彩"};
  return group >= 0 && group < 4 ? names[group] : "";
}

}  // namespace

// Built on first use and then shared. Its order is both the order shown in the list widget and the
// order of the array handed to the plug-in.
const std::vector<Lottery>& HostLotteries() {
  static const std::vector<Lottery> list = {
      {1, QStringLiteral("胜负彩"), 1},
      {9, QStringLiteral("北京单场"), 1},
      {kSuperLotto, QStringLiteral("超级大乐透"), 2},
      {5, QStringLiteral("排列三"), 2},
      {3, QStringLiteral("双色球"), 3},
  };
  return list;
}

// hooks_ is filled with the table and this before any widget exists, so Self can recover the
// window as soon as the plug-in is given the interface.
HostWindow::HostWindow(QWidget* parent) : QMainWindow(parent), hooks_{{&kHostVtbl}, this} {
  setObjectName(QStringLiteral("FilterHost"));
  setWindowTitle(QStringLiteral("过滤软件 - 插件宿主"));

  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout(central);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);

  lb_Plugin = new QLabel(QStringLiteral("插件：未加载"), central);
  lb_Plugin->setObjectName(QStringLiteral("lb_Plugin"));
  lb_Plugin->setWordWrap(true);
  left->addWidget(lb_Plugin);

  auto* userBox = new QGroupBox(QStringLiteral("用户信息"), central);
  auto* userLayout = new QVBoxLayout(userBox);
  lb_User = new QLabel(userBox);
  lb_User->setObjectName(QStringLiteral("lb_User"));
  lb_User->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lb_Changes = new QLabel(userBox);
  lb_Changes->setObjectName(QStringLiteral("lb_Changes"));
  userLayout->addWidget(lb_User);
  userLayout->addWidget(lb_Changes);
  left->addWidget(userBox);

  auto* lotteryBox = new QGroupBox(QStringLiteral("彩种列表"), central);
  auto* lotteryLayout = new QVBoxLayout(lotteryBox);
  lst_Lotteries = new QListWidget(lotteryBox);
  lst_Lotteries->setObjectName(QStringLiteral("lst_Lotteries"));
  // Each row reads "[group] id name"; for example, id 28 in group 2 shows as "[体彩] 28 超级大乐透".
  for (const Lottery& l : HostLotteries())
    lst_Lotteries->addItem(QStringLiteral("[%1] %2  %3")
                               .arg(QString::fromUtf8(GroupName(l.group)))
                               .arg(l.id)
                               .arg(l.name));
  lotteryLayout->addWidget(lst_Lotteries);
  left->addWidget(lotteryBox);

  auto* plugBox = new QGroupBox(QStringLiteral("插件功能"), central);
  auto* plugLayout = new QVBoxLayout(plugBox);
  // Every plug-in button does nothing while no plug-in is loaded. Each button is also kept in
  // plugButtons_ so SetButtonsEnabled can switch all of them together.
  const auto addButton = [&](const char* name, const QString& caption, auto action) {
    auto* b = new QPushButton(caption, plugBox);
    b->setObjectName(QLatin1String(name));
    // plug_ is read when the button is clicked, not when it is connected, so a button connected
    // here reaches whichever plug-in is loaded later.
    connect(b, &QPushButton::clicked, this, [this, action] {
      if (plug_) action(plug_);
    });
    plugLayout->addWidget(b);
    plugButtons_.push_back(b);
  };
  addButton("bt_ShowLogin", QStringLiteral("会员登录"), [this](IPlugBase_filter* p) {
    const int result = p->lpVtbl->ShowLogin(p);
    statusBar()->showMessage(QStringLiteral("登录窗口返回 %1").arg(result));
  });
  addButton("bt_Logout", QStringLiteral("注销"), [](IPlugBase_filter* p) { p->lpVtbl->Logout(p); });
  addButton("bt_Register", QStringLiteral("注册"), [this](IPlugBase_filter* p) {
    const int result = p->lpVtbl->ShowRegister(p);
    statusBar()->showMessage(QStringLiteral("注册窗口返回 %1").arg(result));
  });
  addButton("bt_ChangeInfo", QStringLiteral("修改资料"),
            [](IPlugBase_filter* p) { p->lpVtbl->ShowChangeInfo(p); });
  addButton("bt_AccountIn", QStringLiteral("账户充值"),
            [](IPlugBase_filter* p) { p->lpVtbl->ShowAccountIn(p); });
  addButton("bt_AccountOut", QStringLiteral("提取现金"),
            [](IPlugBase_filter* p) { p->lpVtbl->ShowAccountOut(p); });
  // Goes through CallSlot rather than the function table, so it gets the same slot check; its
  // answer is dropped.
  addButton("bt_ShowHMApp", QStringLiteral("合买大厅"),
            [this](IPlugBase_filter*) { CallSlot(17); });
  addButton("bt_AccountDetail", QStringLiteral("账户明细"),
            [](IPlugBase_filter* p) { p->lpVtbl->ShowAccountDetail(p); });
  addButton("bt_MyTrade", QStringLiteral("我的投注"),
            [](IPlugBase_filter* p) { p->lpVtbl->ShowMyTrade(p); });
  // The plug-in fills a zeroed record. The old record's texts are released through the plug-in
  // before record_ takes over the new texts.
  addButton("bt_GetUserInfo", QStringLiteral("读取插件的用户信息"), [this](IPlugBase_filter* p) {
    TUserInfo fresh{};
    p->lpVtbl->GetUserInfo(p, &fresh);
    module_.UserInfoClear(&record_);
    record_ = fresh;
    ShowRecord();
  });
  addButton("bt_SetUserInfo", QStringLiteral("把宿主的用户信息交给插件"),
            [this](IPlugBase_filter* p) { p->lpVtbl->SetUserInfo(p, &record_); });
  addButton("bt_SetNetSetting", QStringLiteral("代理设置（不使用代理）"),
            [](IPlugBase_filter* p) { p->lpVtbl->SetNetSetting(p, 0, 0, "", "", ""); });
  // Runs FreePlugin from inside the click, which also disables this button.
  addButton("bt_FreePlug", QStringLiteral("释放插件"), [this](IPlugBase_filter*) { FreePlugin(); });
  right->addWidget(plugBox);

  auto* resultBox = new QGroupBox(QStringLiteral("过滤结果"), central);
  auto* form = new QFormLayout(resultBox);
  ed_Play = new QSpinBox(resultBox);
  ed_Play->setObjectName(QStringLiteral("ed_Play"));
  // Starts at 1; SetCodes and ResultCodes read this play to choose between compound and single
  // handling.
  ed_Play->setRange(0, 999);
  ed_Play->setValue(1);
  ed_Issue = new QLineEdit(resultBox);
  ed_Issue->setObjectName(QStringLiteral("ed_Issue"));
  mm_Codes = new zer::TCodeMemo(resultBox);
  mm_Codes->setObjectName(QStringLiteral("mm_Codes"));
  mm_Codes->setPlaceholderText(QStringLiteral("01,02,03,04,05|01,02$06,07,08,09,10|03,04"));
  auto* loadButton = new QPushButton(QStringLiteral("从文件读取..."), resultBox);
  loadButton->setObjectName(QStringLiteral("bt_LoadCodes"));
  connect(loadButton, &QPushButton::clicked, this, &HostWindow::LoadBetFile);
  ed_BetCount = new QSpinBox(resultBox);
  ed_BetCount->setObjectName(QStringLiteral("ed_BetCount"));
  // The upper bound is also the clamp SetCodes applies to counts that are too large.
  ed_BetCount->setRange(0, 10000000);
  form->addRow(QStringLiteral("玩法："), ed_Play);
  form->addRow(QStringLiteral("期号："), ed_Issue);
  form->addRow(QStringLiteral("投注内容："), mm_Codes);
  form->addRow(QString(), loadButton);
  form->addRow(QStringLiteral("注数："), ed_BetCount);
  auto* resultButtons = new QHBoxLayout;
  // Shows the plug-in's answer in the status bar; -1 means no plug-in is loaded or the slot is not
  // offered.
  const auto addResultButton = [&](const char* name, const QString& caption, int slot) {
    auto* b = new QPushButton(caption, resultBox);
    b->setObjectName(QLatin1String(name));
    connect(b, &QPushButton::clicked, this, [this, slot] {
      const int answer = CallSlot(slot);
      statusBar()->showMessage(QStringLiteral("插件返回 %1").arg(answer));
    });
    resultButtons->addWidget(b);
    plugButtons_.push_back(b);
  };
  addResultButton("bt_FilterFQ", QStringLiteral("代购 / 发起合买"), 15);
  addResultButton("bt_FilterUpFile", QStringLiteral("上传到已有方案"), 16);
  form->addRow(QString(), resultButtons);
  right->addWidget(resultBox);

  setCentralWidget(central);
  resize(820, 560);

  // Registers the window under a class name together with a message handler; the handler answers 0
  // to every message and only reports the chat-login one.
  zer::RegisterHostWindow(
      this, QStringLiteral("TfKolmClientMainForm"),
      [this](int message, long long, long long) -> long long {
        if (message == kChatLoginMessage)
          statusBar()->showMessage(QStringLiteral("收到聊天账号登录请求（消息 1125）"));
        return 0;
      });
  // Buttons stay disabled until a plug-in loads; ShowRecord shows the empty record with blank
  // texts.
  SetButtonsEnabled(false);
  ShowRecord();
}

HostWindow::~HostWindow() {
  // Releases the plug-in object and the record's texts while the module is still open; module_'s
  // own destructor closes it again afterwards.
  FreePlugin();
}

bool HostWindow::LoadPlugin(const QString& path) {
  // On failure the label shows the path and the loader's error, and record_ and plug_ are left
  // untouched.
  if (!module_.Open(path)) {
    lb_Plugin->setText(QStringLiteral("插件：无法加载 %1（%2）").arg(path, module_.error()));
    return false;
  }
  // The host's own record: its version check value and machine identifier.
  record_ = TUserInfo{};
  // Allocated through the plug-in so that UserInfoClear can later free them together with the
  // texts the plug-in supplies.
  record_.Vf = module_.NewStr(QStringLiteral("FH-1.0"));
  record_.Guid = module_.NewStr(QUuid::createUuid().toString());
  // LoadPlug writes the object into plug_. InitPlug then receives the base member of hooks_, so
  // later callbacks resolve to this window, along with the lottery id.
  module_.LoadPlug(&plug_);
  plug_->lpVtbl->InitPlug(plug_, &hooks_.base, kSuperLotto);
  lb_Plugin->setText(QStringLiteral("插件：%1").arg(path));
  SetButtonsEnabled(true);
  ShowRecord();
  return true;
}

void HostWindow::FreePlugin() {
  // Order matters: first the object is released, then the record's texts are freed while the
  // module's allocator is still mapped, and only then is the module closed. A second call finds
  // plug_ null and the module closed, so it only disables the buttons.
  if (plug_) plug_->lpVtbl->FreePlug(plug_);
  plug_ = nullptr;
  if (module_.isOpen()) {
    module_.UserInfoClear(&record_);
    module_.Close();
    lb_Plugin->setText(QStringLiteral("插件：已释放"));
  }
  SetButtonsEnabled(false);
}

void HostWindow::SetButtonsEnabled(bool enabled) {
  for (QPushButton* b : plugButtons_) b->setEnabled(enabled);
}

// Called by the plug-in through the hook. It counts each notification and keeps a deep copy, so
// the record never points at texts the plug-in still holds.
void HostWindow::OnUserInfoChange(const TUserInfo& info) {
  ++changes_;
  module_.UserInfoClear(&record_);
  record_ = module_.Copy(info);
  ShowRecord();
}

// The plug-in receives a fresh deep copy, and the copy's texts belong to it.
void HostWindow::OnGetUserInfo(TUserInfo& result) const {
  result = module_.Copy(record_);
}

// The array and each lottery name come from the plug-in's allocator and are sized to the host's
// list, so the plug-in can free them.
void HostWindow::OnGetLottArys(TLottArys& result) const {
  const auto& list = HostLotteries();
  result = module_.LottArysAlloc(static_cast<int32_t>(list.size()));
  for (int32_t i = 0; i < result.Count; ++i) {
    const Lottery& l = list[static_cast<size_t>(i)];
    result.Items[i].LotId = l.id;
    result.Items[i].LotName = module_.NewStr(l.name);
    result.Items[i].LotGroup = l.group;
  }
}

// Texts are converted only while the module is open, because the conversion calls the plug-in's
// StrLen; after a release they show as empty. Amounts use two decimals, so 12.5 shows as "12.50".
void HostWindow::ShowRecord() {
  const bool loaded = module_.isOpen();
  const auto text = [&](const PlugChar* s) { return loaded ? module_.ToQString(s) : QString(); };
  lb_User->setText(
      QStringLiteral("用户名：%1\n可用余额：%2 元\n冻结资金：%3 元\n用户类型：%4\n"
                     "已登录：%5\n显示余额：%6\n客户端编号：%7\n会话：%8\nVf：%9\nGuid：%10")
          .arg(text(record_.UserName))
          .arg(QString::number(record_.Money, 'f', 2))
          .arg(QString::number(record_.DMoney, 'f', 2))
          .arg(record_.UserType)
          .arg(record_.IsLogin ? QStringLiteral("是") : QStringLiteral("否"))
          .arg(record_.ShowMoney ? QStringLiteral("是") : QStringLiteral("否"))
          .arg(record_.ClientCode)
          .arg(text(record_.Sid), text(record_.Vf), text(record_.Guid)));
  lb_Changes->setText(QStringLiteral("用户信息变更通知：%1 次").arg(changes_));
}

// Cancelling the dialog yields an empty path and nothing happens; read errors go to the status
// bar.
void HostWindow::LoadBetFile() {
  const QString path =
      QFileDialog::getOpenFileName(this, QStringLiteral("选择投注文件"), QString(),
                                   QStringLiteral("文本文件 (*.txt);;所有文件 (*)"));
  if (path.isEmpty()) return;
  QString error;
  if (!LoadCodesFile(path, error)) statusBar()->showMessage(error);
}

// Leaves the codes alone; call this before SetCodes or LoadCodesFile, because their count depends
// on the play set here.
void HostWindow::SetFilterResult(int play, const QString& issue, int betCount) {
  ed_Play->setValue(play);
  ed_Issue->setText(issue);
  ed_BetCount->setValue(betCount);
}

// When the file cannot be read, the box keeps its previous codes and count.
bool HostWindow::LoadCodesFile(const QString& path, QString& error) {
  std::string text;
  if (!zer::ReadCodeFile(path.toStdString(), text)) {
    error = QStringLiteral("无法读取 %1").arg(path);
    return false;
  }
  SetCodes(text);
  return true;
}

void HostWindow::SetCodes(const std::string& text) {
  // Compound results count their bets; single bets count one a code.
  const zer::TTextBets bets = zer::CountTextBets(ed_Play->value(), text);
  // The play decides the count. A compound play counts the bets its codes expand to, while any
  // other play counts one per code. The result is capped at the spin box's maximum, so 20,000,000
  // becomes 10,000,000.
  const bool compound = zer::IsPlayOfLottery(kSuperLotto, ed_Play->value());
  const int64_t count = compound ? bets.bets : bets.codes;
  ed_BetCount->setValue(static_cast<int>(std::min<int64_t>(count, ed_BetCount->maximum())));
  mm_Codes->SetCodes(text);
}

QString HostWindow::ResultCodes() const {
  const bool compound = zer::IsPlayOfLottery(kSuperLotto, ed_Play->value());
  // For example, two compound codes come out as "a$b", and two single bets come out as "a" and "b"
  // separated by CR LF.
  const QString separator = compound ? QStringLiteral("$") : QStringLiteral("\r\n");
  // Codes are separated by "$", CR or LF; empty pieces go.
  return QString::fromStdString(
      zer::JoinCodes(mm_Codes->toPlainText().toStdString(), separator.toStdString()));
}

int HostWindow::ResultBetCount() const {
  return ed_BetCount->value();
}

// These are the only slots CallSlot serves; any other number, such as 8 or 12, makes it answer -1.
bool HostWindow::SlotOffered(int slot) {
  return slot == 7 || slot == 9 || slot == 10 || slot == 11 || slot == 13 || slot == 14 ||
         slot == 15 || slot == 16 || slot == 17;
}

// Login and registration return the plug-in's answer. Slots 10, 11, 13, 14 and 17 return 1 once
// the window call comes back. Only 15 and 16 reach the purchase code at the end.
int HostWindow::CallSlot(int slot) {
  if (!plug_ || !SlotOffered(slot)) return -1;
  const auto& v = *plug_->lpVtbl;
  if (slot == 7) return v.ShowLogin(plug_);
  if (slot == 9) return v.ShowRegister(plug_);
  if (slot == 10) {
    v.ShowChangeInfo(plug_);
    return 1;
  }
  if (slot == 11) {
    v.ShowAccountIn(plug_);
    return 1;
  }
  if (slot == 17) {
    v.ShowHMApp(plug_);
    return 1;
  }
  if (slot == 13 || slot == 14) {
    (slot == 13 ? v.ShowAccountDetail : v.ShowMyTrade)(plug_);
    return 1;
  }
  // Takes the name of the list entry whose id matches the lottery; if no entry matches, the name
  // stays empty.
  QString lotName;
  for (const Lottery& l : HostLotteries())
    if (l.id == kSuperLotto) lotName = l.name;
  // All three texts are made by the plug-in's allocator and freed right after the window call
  // returns, whatever it answers.
  PlugStr name = module_.NewStr(lotName);
  PlugStr issue = module_.NewStr(ed_Issue->text().trimmed());
  PlugStr codes = module_.NewStr(ResultCodes());
  // Only 15 and 16 get this far, so anything other than 15 means the upload window.
  const auto show = slot == 15 ? v.ShowFilterFQ : v.ShowFilterUpFile;
  const int answer =
      show(plug_, kSuperLotto, ed_Play->value(), ed_BetCount->value(), name, issue, codes);
  module_.StrFree(name);
  module_.StrFree(issue);
  module_.StrFree(codes);
  return answer;
}

int HostWindow::OpenHallWindow(const std::string& name, int play, const QString& issue,
                               int projectId) {
  if (!plug_) return -1;
  // Without a plug-in the answer is -1. When nobody is logged in, the login window is shown, and
  // any answer from it other than 1 ends the call with 0.
  if (!record_.IsLogin && plug_->lpVtbl->ShowLogin(plug_) != 1) return 0;
  // Runs only on the first call, through static initialisation. The app folder is set only when
  // the environment variable is present and non-empty.
  static const bool ready = [] {
    // The same program folder as the plug-in's.
    if (const char* dir = std::getenv("ZER_APP_DIR"); dir && *dir) zer::SetAppFolder(dir);
    zer::RegisterWindowOpeners();
    zer::InstallUiRequestGuard();
    return true;
  }();
  (void)ready;
  // zer::UserInfo is state shared with the opened window. It is filled from the record before the
  // window opens and read back afterwards.
  zer::UserInfo = zer::FromPlugUserInfo(record_);
  // The options carry the lottery, play, project id and trimmed issue, with the last field left
  // empty.
  const int answer = zer::OpenWindow(
      name, this, {kSuperLotto, play, projectId, issue.trimmed().toStdString(), {}});
  // The balances the window moved, for the plug-in and on screen.
  record_.Money = zer::UserInfo.Money;
  record_.DMoney = zer::UserInfo.DMoney;
  plug_->lpVtbl->SetUserInfo(plug_, &record_);
  ShowRecord();
  return answer;
}

}  // namespace host
