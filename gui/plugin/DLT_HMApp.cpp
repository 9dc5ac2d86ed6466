/*
 * Main window of the hall. A toolbar of account items and logos sits on top, the TfZERAvadid_HM
 * frame fills the stretching middle, and a status bar shows the user, balance and frozen funds
 * from the global UserInfo. The frame calls back through three hooks set in the constructor: login
 * checks go to EnsureLogin, user refreshes to RefreshUserInfo, and commands to RunCommand, which
 * turns each one into a window or a web page. SetLottery must be called to give the frame its
 * lotteries and load the first list. Every login change passes through UserChanged, which
 * refreshes the bar and tells the host.
 */
#include "gui/plugin/DLT_HMApp.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/account/Session.h"
#include "core/common/Settings.h"
#include "core/hall/HallCommands.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/ecLogin.h"
#include "gui/hall/HallPictures.h"
#include "gui/hall/ZERAvadid_HM.h"
#include "gui/plugin/uFrmShowURL.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/HtmlMarkup.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/Openers.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

// Colours are kept as numbers and turned into QColor by ColorFromNumber. kItemWidth fixes the
// width of each toolbar item.
constexpr int kCaptionColor = 8862239;
constexpr int kStatusColor = 16447989;
constexpr int kItemWidth = 64;
constexpr const char* kForumPath = "/bbs/";
constexpr const char* kServiceCaption = "客服: 每天 9:00—22:00";

QFrame* Pane(QWidget* parent, const char* name, int width) {
  auto* pane = Named(new QFrame(parent), name);
  pane->setFrameShape(QFrame::StyledPanel);
  pane->setFrameShadow(QFrame::Sunken);
  // A width of 0 or less leaves the pane's width to the layout.
  if (width > 0) pane->setFixedWidth(width);
  return pane;
}

}  // namespace

TfDLT_HMApp::TfDLT_HMApp(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("fDLT_HMApp"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinMaxButtonsHint);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(11);
  setFont(f);
  resize(792, 566);
  setWindowTitle(QStringLiteral("大乐透合买"));

  // Widgets are added top to bottom in this order. Only the hall frame gets stretch 1, so it takes
  // all extra height while the toolbar and status bar keep their fixed heights.
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  BuildToolBar();
  page->addWidget(ToolBarDock);
  fZERAvadid_HM1 = TAllFrameParent::Create<TfZERAvadid_HM>(this);
  page->addWidget(fZERAvadid_HM1, 1);
  BuildStatusBar();
  page->addWidget(pan_Bottom);

  // A login check may open the login dialog through EnsureLogin; ok reports whether a user is
  // logged in afterwards.
  fZERAvadid_HM1->OnCheckLogin = [this](QObject&, bool& ok) { ok = EnsureLogin(); };
  fZERAvadid_HM1->OnRefreshUser = [this] { RefreshUserInfo(); };
  fZERAvadid_HM1->OnCommand = [this](QObject* sender, int cmd, const std::string& param) {
    return RunCommand(sender, cmd, param);
  };
}

// Adds the item to ToolBar's layout, so ToolBar and its layout must exist first. BuildToolBar sets
// both up before its first AddItem.
QToolButton* TfDLT_HMApp::AddItem(const char* name, const QString& caption, int image) {
  auto* item = Named(new QToolButton(ToolBar), name);
  item->setText(caption);
  item->setIcon(ToolbarIcon(image));
  item->setIconSize(QSize(16, 16));
  item->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  item->setAutoRaise(true);
  item->setFixedWidth(kItemWidth);
  item->setCursor(Qt::PointingHandCursor);
  QPalette p = item->palette();
  p.setColor(QPalette::ButtonText, ColorFromNumber(kCaptionColor));
  item->setPalette(p);
  ToolBar->layout()->addWidget(item);
  return item;
}

void TfDLT_HMApp::BuildToolBar() {
  ToolBarDock = Named(new QWidget(this), "ToolBarDock");
  ToolBarDock->setFixedHeight(41);
  auto* dock = new QHBoxLayout(ToolBarDock);
  dock->setContentsMargins(2, 0, 4, 0);
  ToolBar = Named(new QWidget(ToolBarDock), "ToolBar");
  auto* items = new QHBoxLayout(ToolBar);
  items->setContentsMargins(0, 0, 0, 0);
  items->setSpacing(0);
  const auto separator = [this] {
    auto* line = new QFrame(ToolBar);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    ToolBar->layout()->addWidget(line);
  };
  tb_Login = AddItem("tb_Login", QStringLiteral("会员登录"), 70);
  tb_Register = AddItem("tb_Register", QStringLiteral("免费注册"), 71);
  separator();
  tb_AccountIn = AddItem("tb_AccountIn", QStringLiteral("账户充值"), 72);
  tb_AccountOut = AddItem("tb_AccountOut", QStringLiteral("提取现金"), 73);
  tb_AccountDetail = AddItem("tb_AccountDetail", QStringLiteral("账户明细"), 13);
  separator();
  tb_MyTrade = AddItem("tb_MyTrade", QStringLiteral("我的投注"), 74);
  tb_SuperAdd = AddItem("tb_SuperAdd", QStringLiteral("追号记录"), 75);
  separator();
  tb_Fillter = AddItem("tb_Fillter", QStringLiteral("过滤软件"), 78);
  tb_SuperAdd->hide();
  tb_Fillter->hide();
  // Items whose window is not part of the plug-in stay hidden.
  ShowWhenOpenable(tb_Register, window::kRegister);
  ShowWhenOpenable(tb_AccountIn, window::kRecharge);
  ShowWhenOpenable(tb_AccountOut, window::kWithdrawal);
  ShowWhenOpenable(tb_AccountDetail, window::kStatement);
  ShowWhenOpenable(tb_MyTrade, window::kMyBets);

  pan_log = Named(new QWidget(ToolBarDock), "pan_log");
  pan_log->setFixedWidth(280);
  auto* logos = new QHBoxLayout(pan_log);
  logos->setContentsMargins(0, 0, 0, 0);
  img_logo1 = Named(new QLabel(pan_log), "img_logo1");
  img_logo1->setPixmap(WideLogo());
  img_logo1->setFixedSize(222, 20);
  img_logo2 = Named(new QToolButton(pan_log), "img_logo2");
  img_logo2->setIcon(QIcon(ForumLogo()));
  img_logo2->setIconSize(QSize(50, 20));
  img_logo2->setFixedSize(50, 20);
  img_logo2->setAutoRaise(true);
  img_logo2->setCursor(Qt::PointingHandCursor);
  logos->addWidget(img_logo1);
  logos->addWidget(img_logo2);
  dock->addWidget(ToolBar);
  dock->addStretch();
  dock->addWidget(pan_log);

  connect(tb_Login, &QToolButton::clicked, this, &TfDLT_HMApp::tb_LoginClick);
  // Register opens without a login; the account items below go through EnsureLogin first.
  connect(tb_Register, &QToolButton::clicked, this,
          [this] { OpenWindow(window::kRegister, this); });
  // lotteryId_ is read when the item is clicked, so a later SetLottery changes the lottery passed.
  // name is captured as a pointer and must outlive the connection.
  const auto behindLogin = [this](QToolButton* item, const char* name) {
    connect(item, &QToolButton::clicked, this, [this, name] {
      TOpenArgs args;
      args.lottery = lotteryId_;
      if (EnsureLogin()) OpenWindow(name, this, args);
    });
  };
  behindLogin(tb_AccountIn, window::kRecharge);
  behindLogin(tb_AccountOut, window::kWithdrawal);
  behindLogin(tb_AccountDetail, window::kStatement);
  behindLogin(tb_MyTrade, window::kMyBets);
  connect(img_logo2, &QToolButton::clicked, this, &TfDLT_HMApp::img_logo2Click);
}

void TfDLT_HMApp::BuildStatusBar() {
  pan_Bottom = Named(new QWidget(this), "pan_Bottom");
  pan_Bottom->setFixedHeight(23);
  // autoFillBackground is needed for the Window colour set below to be painted.
  pan_Bottom->setAutoFillBackground(true);
  QPalette p = pan_Bottom->palette();
  p.setColor(QPalette::Window, ColorFromNumber(kStatusColor));
  pan_Bottom->setPalette(p);
  auto* bar = new QHBoxLayout(pan_Bottom);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(2);
  auto* user = Pane(pan_Bottom, "st_UserPane", 150);
  st_User = Named(new QLabel(user), "st_User");
  // Plain text, so the user caption is never read as markup.
  st_User->setTextFormat(Qt::PlainText);
  st_User->setGeometry(4, 3, 142, 15);
  auto* money = Pane(pan_Bottom, "st_Money", 290);
  lb_Money = Named(new HtmlLabel(money), "lb_Money");
  lb_Money->setGeometry(4, 4, 279, 13);
  auto* frozen = Pane(pan_Bottom, "st_DMoney", 220);
  lb_DMoney = Named(new HtmlLabel(frozen), "lb_DMoney");
  lb_DMoney->setGeometry(4, 4, 211, 13);
  st_phone = Named(new QLabel(QString::fromUtf8(kServiceCaption), pan_Bottom), "st_phone");
  // The Ignored horizontal policy lets the service caption take the remaining width and be cut off
  // instead of forcing a wider window.
  st_phone->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  bar->addWidget(user);
  bar->addWidget(money);
  bar->addWidget(frozen);
  bar->addWidget(st_phone, 1);
  connect(lb_Money, &HtmlLabel::anchorClicked, this, &TfDLT_HMApp::lb_MoneyAnchorClick);
  connect(lb_DMoney, &HtmlLabel::anchorClicked, this, &TfDLT_HMApp::lb_DMoneyAnchorClick);
}

void TfDLT_HMApp::SetLottery(int lotteryId, const std::vector<LotteryEntry>& lottArys) {
  setWindowTitle(QStringLiteral("大乐透合买"));
  lotteryId_ = lotteryId;
  lottArys_ = lottArys;
  std::vector<hall::THallLottery> lotteries;
  // Entries are copied field by field into the hall's own lottery type.
  for (const LotteryEntry& e : lottArys_) lotteries.push_back({e.LotId, e.LotName, e.LotGroup});
  fZERAvadid_HM1->SetLottArys(lotteryId_, lotteries);
  // The hall reads the issue list of the lottery before its first project list.
  fZERAvadid_HM1->SetLottery(lotteryId_, 3);
  fZERAvadid_HM1->RefreshList();
  // UserChanged runs last, so the bar refresh and the host's OnUserChange come after the lottery
  // is already set.
  UserChanged();
}

bool TfDLT_HMApp::EnsureLogin() {
  // When no one is logged in, the login dialog runs modally. The result is UserInfo.IsLogin after
  // it closes, so a cancelled login returns false.
  if (UserInfo.IsLogin) return true;
  tb_LoginClick();
  return UserInfo.IsLogin;
}

void TfDLT_HMApp::tb_LoginClick() {
  TfecLogin login(this);
  // Each reported login goes through UserChanged.
  login.OnLogin = [this](QObject&) { UserChanged(); };
  ShowModal(login);
}

void TfDLT_HMApp::RefreshUserInfo() {
  st_User->setText(QString::fromStdString(hall::UserCaption(UserInfo)));
  // Each label is cleared before addLine so it holds a single line.
  lb_Money->clear();
  lb_Money->addLine(QString::fromStdString(hall::MoneyLine(UserInfo)));
  lb_DMoney->clear();
  lb_DMoney->addLine(QString::fromStdString(hall::FrozenLine(UserInfo)));
}

void TfDLT_HMApp::UserChanged() {
  RefreshUserInfo();
  // The host hook is optional and runs after the bar has been refreshed.
  if (OnUserChange) OnUserChange(*this);
}

void TfDLT_HMApp::RefreshMoney() {
  if (!EnsureLogin()) return;
  TecProtocol client;
  std::string reply;
  // Re-sends the login with the stored name and password and reads the reply before UserChanged
  // updates the bar. If RequestQuiet fails, it returns without refreshing.
  const std::string name = UserInfo.UserName, password = UserInfo.PassWord;
  if (!RequestQuiet(this, client,
                    [&](TecProtocol& c) { return SendLogin(c, name, password, reply); }))
    return;
  client.ReadLoginReply(reply);
  UserChanged();
}

void TfDLT_HMApp::lb_MoneyAnchorClick(const QString& anchor) {
  // Anchor "2" toggles whether money is shown. Any other anchor, such as "1", goes to
  // RefreshMoney.
  if (anchor != QLatin1String("2")) {
    RefreshMoney();
    return;
  }
  // Only the display changes: the host is not told.
  UserInfo.ShowMoney = !UserInfo.ShowMoney;
  RefreshUserInfo();
}

void TfDLT_HMApp::lb_DMoneyAnchorClick() {
  // Opens without EnsureLogin, unlike the toolbar account items.
  TOpenArgs args;
  args.lottery = lotteryId_;
  OpenWindow(window::kFrozenFunds, this, args);
}

void TfDLT_HMApp::img_logo2Click() {
  std::string error;
  const ServiceSettings* settings = CurrentSettings(&error);
  if (!settings) {
    ShowInfo(this, QString::fromStdString(error));
    return;
  }
  // The forum address is the configured main host followed by kForumPath. With no settings, the
  // error text is shown instead.
  ShowWebPage(this, QString::fromStdString(settings->mainHost + kForumPath));
}

int TfDLT_HMApp::RunCommand(QObject* /*sender*/, int cmd, const std::string& param) {
  // Returns 0 without running the command when no login is available. Otherwise the bar is
  // refreshed whatever the command returned.
  if (!EnsureLogin()) return 0;
  const int result = ExecCommand(cmd, param);
  RefreshUserInfo();
  return result;
}

int TfDLT_HMApp::ExecCommand(int cmd, const std::string& param) {
  // The parameter string is parsed once, and each case reads the parts it needs. A result of -1
  // reports a window that is not available or a request that failed.
  const hall::TCommandParts p = hall::ParseCommand(cmd, param);
  switch (cmd) {
    case hall::kCmdFileInitiation: {
      if (!HasOpener(window::kFileInitiation)) return -1;
      // The issue asked for, or the current one when the list lacks it.
      TExpectInfo expect;
      {
        // The client lives only in this block, so it is gone before the window opens.
        TecProtocol client;
        std::string reply;
        std::vector<std::string> issues;
        if (!Request(this, client, [&](TecProtocol& c) {
              if (!c.GetIssueList(p.lottery, 0, reply) ||
                  !c.ReadIssueListReply(4, reply, expect, issues))
                return false;
              c.FindIssue(p.play, p.issue, expect);
              return true;
            }))
          return -1;
      }
      TOpenArgs args;
      args.lottery = p.lottery;
      args.play = p.play;
      // The issue found, not necessarily the one asked for, is passed on. The opener's own return
      // value becomes the command's result.
      args.issue = expect.exp;
      args.text = p.title;
      return OpenWindow(window::kFileInitiation, this, args);
    }
    case hall::kCmdSubscribe: {
      // The subscription window fetches the project itself and says why when it cannot.
      if (!HasOpener(window::kSubscription)) return -1;
      TOpenArgs args;
      args.lottery = p.lottery;
      args.play = p.play;
      args.id = p.projectId;
      // Any negative opener result becomes -1; anything else becomes 1.
      return OpenWindow(window::kSubscription, this, args) < 0 ? -1 : 1;
    }
    case hall::kCmdLaterUpload: {
      if (!HasOpener(window::kLaterUpload)) return -1;
      TOpenArgs args;
      args.lottery = p.lottery;
      args.play = p.play;
      args.id = p.projectId;
      args.issue = p.deadline;
      // The money travels as text from std::to_string, so 12.5 becomes "12.500000". The command
      // returns 1 whatever the opener returned.
      args.text = std::to_string(p.money);
      OpenWindow(window::kLaterUpload, this, args);
      return 1;
    }
    case hall::kCmdInitiatorPage:
      // The initiator page reports 1 when shown and the badge page 0; both give -1 when the URL
      // request fails.
      return OpenPage(p.pageKind, p.lottery, p.play, p.projectId, p.function, false) ? 1 : -1;
    case hall::kCmdBadgePage:
      return OpenPage(p.pageKind, p.lottery, p.play, p.projectId, p.function, false) ? 0 : -1;
    case hall::kCmdProjectPage:
      OpenPage(p.pageKind, p.lottery, p.play, p.projectId, std::string(), true);
      return -1;
    default:
      return -1;
  }
}

bool TfDLT_HMApp::OpenPage(int pageKind, int lottery, int play, int projectId,
                           const std::string& function, bool signedQuery) {
  // The URL comes from the service; the client is scoped to the block below.
  std::string url;
  {
    TecProtocol client;
    std::string reply;
    if (!Request(this, client, [&](TecProtocol& c) {
          return c.GetWebUrl(pageKind, lottery, reply, function, std::string(), projectId, play);
        }))
      return false;
    client.ReadWebUrlReply(reply, url);
  }
  // Only project pages get a signed query. MemberPageQuery combines the user record and the
  // settings' webSalt with lotid, pid and id, and the result is appended after a question mark.
  if (signedQuery) {
    std::string error;
    const ServiceSettings* settings = CurrentSettings(&error);
    if (!settings) {
      ShowInfo(this, QString::fromStdString(error));
      return false;
    }
    // The page type is 5 whatever kind was asked for.
    url += "?" + MemberPageQuery(kProjectPage, UserInfo, settings->webSalt,
                                 {{"lotid", std::to_string(lottery)},
                                  {"pid", std::to_string(play)},
                                  {"id", std::to_string(projectId)}});
  }
  // Reached with the URL in both cases; false means no page was shown.
  ShowWebPage(this, QString::fromStdString(url));
  return true;
}

}  // namespace zer
