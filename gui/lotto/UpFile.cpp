/*
 * A fixed-size dialog that uploads a bet file for an existing project. LoadProject fetches the
 * project and its issue, then Setup stores the lottery, play and project ids and fills the
 * deadline and money labels. The browse, sample-link and upload handlers read those stored ids
 * later, so Setup must run before the dialog is used. OpenLaterUpload ties these steps together
 * and runs the dialog modally.
 */
#include "gui/lotto/UpFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "core/common/LotteryTables.h"
#include "core/lotto/Initiation.h"
#include "core/protocol/ecProtocol.h"
#include "gui/plugin/uFrmShowURL.h"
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

// Page kind passed to GetWebUrl for the sample-format link.
constexpr int kSamplePage = 4;

}  // namespace

TfUpFile::TfUpFile(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("fUpFile"));
  setWindowTitle(QStringLiteral("方案上传"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  BuildLayout();
  connect(But_BaoDi, &QPushButton::clicked, this, &TfUpFile::But_BaoDiClick);
  connect(RzLabel1, &HtmlLabel::anchorClicked, this, &TfUpFile::RzLabel1Click);
  connect(RzButton1, &QPushButton::clicked, this, &TfUpFile::RzButton1Click);
  // Cancel goes through the reject override, so it is refused while input is locked.
  connect(bt_Cancal, &QPushButton::clicked, this, &TfUpFile::reject);
}

void TfUpFile::BuildLayout() {
  // Every child is placed with absolute geometry inside this fixed size; no layout manager is
  // used.
  setFixedSize(397, 173);
  const auto caption = [this](const QString& text, int y) {
    auto* label = new QLabel(text, this);
    label->setGeometry(16, y, 74, 22);
  };
  HTMLStaticText_time = Named(new HtmlLabel(this), "HTMLStaticText_time");
  HTMLStaticText_time->setGeometry(16, 12, 370, 18);
  lb_AllMoney = Named(new HtmlLabel(this), "lb_AllMoney");
  lb_AllMoney->setGeometry(16, 36, 370, 18);
  caption(QStringLiteral("是否公开："), 60);
  RadioGroup_IsAvoW =
      Named(new TRadioGroup({QStringLiteral("上传即公开"), QStringLiteral("截止后公开")}, this),
            "RadioGroup_IsAvoW");
  RadioGroup_IsAvoW->setGeometry(92, 60, 260, 22);
  caption(QStringLiteral("方案上传："), 88);
  Edit_UpFile = Named(new QLineEdit(this), "Edit_UpFile");
  Edit_UpFile->setGeometry(92, 88, 210, 22);
  But_BaoDi = Named(new QPushButton(QStringLiteral("浏览..."), this), "But_BaoDi");
  But_BaoDi->setGeometry(306, 87, 76, 24);
  But_BaoDi->setAutoDefault(false);
  RzLabel1 = Named(new HtmlLabel(this), "RzLabel1");
  RzLabel1->setText(QStringLiteral("<A href=\"sample\">查看标准格式样本</A>"));
  RzLabel1->setGeometry(16, 138, 120, 18);
  RzLabel1->setCursor(Qt::PointingHandCursor);
  RzButton1 = Named(new QPushButton(QStringLiteral("上传"), this), "RzButton1");
  RzButton1->setGeometry(200, 134, 86, 28);
  RzButton1->setDefault(true);
  bt_Cancal = Named(new QPushButton(QStringLiteral("取消"), this), "bt_Cancal");
  bt_Cancal->setGeometry(296, 134, 86, 28);
  bt_Cancal->setAutoDefault(false);
}

void TfUpFile::Setup(const QString& caption, const QString& deadline, int lotteryId, int playId,
                     int projectId, double projectMoney) {
  setWindowTitle(caption);
  lotteryId_ = lotteryId;
  playId_ = playId;
  projectId_ = projectId;
  // The deadline is escaped because it lands in markup. The money shows two decimals, so 12.5
  // becomes 12.50.
  HTMLStaticText_time->setText(QStringLiteral("方案截止时间： <FONT color=\"#FF0000\">%1</FONT>")
                                   .arg(deadline.toHtmlEscaped()));
  lb_AllMoney->setText(QStringLiteral("方案金额： <FONT color=\"#FF0000\">%1 元</FONT>")
                           .arg(QString::number(projectMoney, 'f', 2)));
}

bool TfUpFile::LoadProject(int lotteryId, int playId, int projectId, const QString& caption) {
  TecProtocol client;
  std::string reply;
  TSingleProjectInfo project;
  TMyBuyInfos buyers;
  TExpectInfo expect;
  // If GetProjectDetail or ReadProjectDetailReply fails, the lambda returns false and so does
  // LoadProject.
  if (!Request(this, client, [&](TecProtocol& c) {
        if (!c.GetProjectDetail(lotteryId, playId, reply, projectId) ||
            !c.ReadProjectDetailReply(reply, project, buyers))
          return false;
        // The deadline of the project's own issue; without it the window still opens.
        std::string issues;
        std::vector<std::string> list;
        // The current issue is read first. FindIssue runs only when that issue is not the
        // project's own, and it searches for project.exp under the play.
        if (c.GetIssueList(lotteryId, 0, issues) &&
            c.ReadIssueListReply(playId, issues, expect, list) && expect.exp != project.exp)
          c.FindIssue(playId, project.exp, expect);
        return true;
      }))
    return false;
  // The deadline is shown only when expect ended on the project's own, non-empty issue. For
  // example, if the search left expect on another issue, the label gets an empty deadline.
  const QString deadline = expect.exp == project.exp && !project.exp.empty()
                               ? QString::fromStdString(expect.CloseTime.u)
                               : QString();
  Setup(caption, deadline, lotteryId, playId, projectId, project.am);
  return true;
}

void TfUpFile::But_BaoDiClick() {
  const QString file = ChooseFileToOpen(this, QStringLiteral("选择单式投注文件"));
  // An empty result, such as a cancelled chooser, keeps the current edit text.
  if (!file.isEmpty()) Edit_UpFile->setText(file);
}

void TfUpFile::RzLabel1Click() {
  TecProtocol client;
  std::string reply, url;
  // The stored ids are copied into locals that the request lambda captures by reference.
  const int lottery = lotteryId_, play = playId_;
  if (!Request(this, client, [&](TecProtocol& c) {
        return c.GetWebUrl(kSamplePage, lottery, reply, std::string(), std::string(), 0, play) &&
               c.ReadWebUrlReply(reply, url);
      }))
    return;
  ShowWebPage(this, QString::fromStdString(url));
}

void TfUpFile::RzButton1Click() {
  // Disabling the button keeps it from being pressed again while the upload runs. The scope guard
  // re-enables it on every return path, including the early error returns.
  RzButton1->setEnabled(false);
  const auto enableAgain = qScopeGuard([this] { RzButton1->setEnabled(true); });
  // The file named in the edit is the one sent, chosen or typed.
  const std::string fileName = Edit_UpFile->text().toStdString();
  if (fileName.empty()) {
    ShowError(this, QString::fromUtf8(kChooseUploadFile));
    return;
  }
  std::string text, error;
  // ReadUploadFile runs through RunAside. On false, the error text it filled is shown and nothing
  // is sent.
  if (!RunAside(this, [&] { return ReadUploadFile(fileName, text, error); })) {
    ShowError(this, QString::fromStdString(error));
    return;
  }
  TecProtocol client;
  std::string reply;
  const int lottery = lotteryId_, play = playId_, id = projectId_;
  // The radio group's item index is passed on unchanged as the show choice.
  const int isShow = RadioGroup_IsAvoW->ItemIndex();
  if (!Request(this, client, [&](TecProtocol& c) {
        // The request is built inside the lambda and takes the file text by move.
        const TUploadRequest r = LaterUploadRequest(lottery, play, id, std::move(text), isShow);
        return c.UploadCodes(r.lotid, r.pid, reply, r.isys, r.isshow, r.code, r.id);
      }))
    return;
  ShowInfo(this, QStringLiteral("上传成功。"));
  // Success closes the dialog as accepted. A failed request leaves it open with the file still
  // named in the edit.
  accept();
}

void TfUpFile::reject() {
  // QDialog sends Escape and the title-bar close through reject, so while input is locked those
  // are ignored and the dialog stays open.
  if (!IsInputLocked(this)) QDialog::reject();
}

int OpenLaterUpload(QWidget* owner, int lottery, int play, int projectId, const QString& caption) {
  TfUpFile window(owner);
  // A lottery of 0 falls back to kSuperLottoId before BaseLotteryId maps it.
  const int lotteryId = BaseLotteryId(lottery != 0 ? lottery : kSuperLottoId);
  if (!window.LoadProject(lotteryId, play, projectId,
                          caption.isEmpty() ? QStringLiteral("大乐透文件上传") : caption))
    return -1;
  // Returns 1 whether the dialog was accepted or cancelled; -1 means only that LoadProject failed.
  ShowModal(window);
  return 1;
}

}  // namespace zer
