/*
 * Dialog that sends a filter result as the codes of one of the user's own projects. InitFilter
 * stores the result, shows its codes and money, and loads the issues. The chosen issue then drives
 * three steps in order. ShowDeadline updates expectInfo_. LoadProjects fetches the projects of
 * expectInfo_.exp and keeps the user's candidates. ChooseProject copies the chosen candidate's id
 * and money. bt_UploadClick checks those values and uploads.
 */
#include "gui/lotto/UpFile_Filter.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/common/LotteryTables.h"
#include "core/protocol/UserInfo.h"
#include "core/protocol/ecProtocol.h"
#include "gui/lotto/CodeMemo.h"
#include "gui/lotto/FilterCommon.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/RadioGroup.h"
#include "gui/widgets/Requests.h"

namespace zer {

TfUpFile_Filter::TfUpFile_Filter(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("fUpFile_Filter"));
  setWindowTitle(QStringLiteral("方案上传"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  BuildLayout();
  // QComboBox::activated fires only on a user choice, not on setCurrentIndex. That is why
  // InitFilter and cb_ExpSelect call ChooseProject themselves after LoadProjects resets the box.
  connect(cb_Exp, &QComboBox::activated, this, &TfUpFile_Filter::cb_ExpSelect);
  connect(cb_Pro, &QComboBox::activated, this, &TfUpFile_Filter::ChooseProject);
  connect(bt_Upload, &QPushButton::clicked, this, &TfUpFile_Filter::bt_UploadClick);
  connect(bt_Cancal, &QPushButton::clicked, this, &TfUpFile_Filter::reject);
}

void TfUpFile_Filter::BuildLayout() {
  // The codes box fills the left side and the upload group box the right. Controls inside gb_Up
  // use coordinates relative to that box.
  setFixedSize(581, 298);
  const TCodeBox codes = NewCodeBox(this, QStringLiteral("上传内容"), {6, 4, 230, 288});
  gb_Code = codes.group;
  mm_Code = codes.memo;

  gb_Up = NamedAt(new QGroupBox(QStringLiteral("方案上传"), this), "gb_Up", 242, 4, 333, 288);
  const auto caption = [this](const QString& text, int y, int w = 70) {
    auto* label = new QLabel(text, gb_Up);
    label->setGeometry(12, y, w, 22);
  };
  st_User = NamedAt(new HtmlLabel(gb_Up), "st_User", 12, 26, 310, 20);
  st_User->setText(QStringLiteral("用户名："));
  st_num = NamedAt(new HtmlLabel(gb_Up), "st_num", 12, 50, 310, 20);
  caption(QStringLiteral("期号："), 76);
  cb_Exp = NamedAt(new QComboBox(gb_Up), "cb_Exp", 110, 76, 100, 22);
  st_Exp = NamedAt(new HtmlLabel(gb_Up), "st_Exp", 12, 104, 310, 18);
  caption(QStringLiteral("您的方案编号："), 128, 96);
  cb_Pro = NamedAt(new QComboBox(gb_Up), "cb_Pro", 110, 128, 150, 22);
  st_Money = NamedAt(new HtmlLabel(gb_Up), "st_Money", 12, 158, 310, 20);
  st_Money->setText(QStringLiteral("方案金额："));
  caption(QStringLiteral("是否公开："), 184);
  rg_IsShow =
      NamedAt(new TRadioGroup({QStringLiteral("上传即公开"), QStringLiteral("截止后公开")}, gb_Up),
              "rg_IsShow", 110, 184, 210, 22);
  bt_Upload =
      NamedAt(new QPushButton(QStringLiteral("上传"), gb_Up), "bt_Upload", 140, 246, 86, 28);
  bt_Upload->setDefault(true);
  bt_Cancal =
      NamedAt(new QPushButton(QStringLiteral("取消"), gb_Up), "bt_Cancal", 234, 246, 86, 28);
}

void TfUpFile_Filter::InitFilter(int lotteryId, int playId, int betCount, const QString& lotName,
                                 const QString& issue, std::string codes) {
  result_.LotteryId = lotteryId;
  result_.PlayId = playId;
  result_.BetCount = betCount;
  result_.LotName = lotName.toStdString();
  result_.Issue = issue.toStdString();
  result_.FilterCodes = std::move(codes);
  st_User->setText(QStringLiteral("用户名： <FONT color=\"#FF0000\">%1</FONT>")
                       .arg(MarkupName(UserInfo.UserName)));
  // The amount is multiplied as qint64 so a large bet count cannot overflow int.
  st_num->setText(QStringLiteral("方案注数： <FONT color=\"#FF0000\">%1</FONT> 注，金额： "
                                 "<FONT color=\"#FF0000\">%2</FONT> 元")
                      .arg(betCount)
                      .arg(static_cast<qint64>(betCount) * kFilterBetPrice));
  mm_Code->SetCodes(result_.FilterCodes);

  std::vector<std::string> issues;
  QString error;
  // When the issue fetch fails, the issue box stays empty and no projects load. ChooseProject
  // below then leaves projectId_ at -1, and that is the value CheckUpload receives.
  if (FetchIssues(this, lotteryId, playId, expectInfo_, issues, error)) {
    FillIssueBox(cb_Exp, issues, result_.Issue, expectInfo_.exp);
    ShowDeadline();
    LoadProjects();
  } else {
    ShowInfo(this, error);
  }
  ChooseProject();
}

void TfUpFile_Filter::ShowDeadline() {
  // Must run before LoadProjects, which reads the issue from expectInfo_.exp, the field
  // FindIssueFor updates here.
  FindIssueFor(this, result_.PlayId, cb_Exp->currentText().toStdString(), expectInfo_);
  st_Exp->setText(DeadlineText(expectInfo_));
}

void TfUpFile_Filter::LoadProjects() {
  // Cleared before the request, so a failed fetch leaves no stale candidates behind the combo box.
  projects_.clear();
  candidates_.clear();
  cb_Pro->clear();
  TecProtocol client;
  std::string reply;
  const int lottery = BaseLotteryId(result_.LotteryId);
  const int play = result_.PlayId;
  const std::string issue = expectInfo_.exp;
  TProjectInfos projects;
  if (!Request(this, client, [&](TecProtocol& c) {
        return c.GetProjectList(lottery, play, reply, issue) &&
               c.ReadProjectListReply(reply, projects);
      }))
    return;
  projects_ = std::move(projects);
  // Box rows are added in candidates_ order, so a row index is also an index into candidates_.
  candidates_ = UploadCandidates(projects_, UserInfo.UserName, result_.PlayId);
  for (const TProjectInfo& p : candidates_) cb_Pro->addItem(QString::fromStdString(p.proid));
  // An index of -1 selects nothing when there are no candidates.
  cb_Pro->setCurrentIndex(candidates_.empty() ? -1 : 0);
}

void TfUpFile_Filter::ChooseProject() {
  const int index = cb_Pro->currentIndex();
  // The bounds check covers the -1 of an empty box; any other index maps straight into
  // candidates_.
  if (index >= 0 && index < static_cast<int>(candidates_.size())) {
    const TProjectInfo& p = candidates_[static_cast<size_t>(index)];
    projectId_ = p.id;
    projectMoney_ = p.am;
    st_Money->setText(QStringLiteral("您的方案金额为：<FONT color=\"#FF0000\">%1</FONT> 元")
                          .arg(QString::number(p.am, 'f', 2)));
  } else {
    // A project id of -1 and zero money mark that no project is chosen.
    projectId_ = -1;
    projectMoney_ = 0;
    st_Money->setText(QStringLiteral("您的方案金额为："));
  }
}

void TfUpFile_Filter::cb_ExpSelect() {
  ShowDeadline();
  LoadProjects();
  ChooseProject();
}

void TfUpFile_Filter::bt_UploadClick() {
  // CheckUpload gets the codes, the bet count, the chosen project id and its money. On failure its
  // message is shown and nothing is sent.
  const auto check = CheckUpload(result_.FilterCodes, result_.BetCount, projectId_, projectMoney_);
  if (!check.Passed()) {
    ShowError(this, QString::fromStdString(check.message));
    return;
  }
  TecProtocol client;
  std::string reply;
  // Copied into locals that the request lambda captures by reference.
  const int projectId = projectId_;
  const int isShow = rg_IsShow->ItemIndex();
  if (!Request(this, client, [&](TecProtocol& c) {
        // UploadRequest builds the fields from the stored filter result, the project id and the
        // show choice.
        const TUploadRequest r = UploadRequest(result_, projectId, isShow);
        return c.UploadCodes(r.lotid, r.pid, reply, r.isys, r.isshow, r.code, r.id);
      }))
    return;
  ShowInfo(this, QStringLiteral("上传成功。"));
  accept();
}

void TfUpFile_Filter::reject() {
  // Escape and the title-bar close reach reject, so they do nothing while input is locked.
  if (!IsInputLocked(this)) QDialog::reject();
}

}  // namespace zer
