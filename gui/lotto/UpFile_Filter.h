#pragma once
// The filter's result as the bets of one of the user's own projects that was
// started with "稍后上传" and still waits for them.

#include <QDialog>
#include <string>

#include "core/lotto/FilterPurchase.h"
#include "core/protocol/ecDefine.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace zer {

class HtmlLabel;
class TCodeMemo;
class TRadioGroup;

class TfUpFile_Filter : public QDialog {
  Q_OBJECT
 public:
  explicit TfUpFile_Filter(QWidget* owner = nullptr);

  // The host's result; fetches the issues and the user's projects of the issue.
  void InitFilter(int lotteryId, int playId, int betCount, const QString& lotName,
                  const QString& issue, std::string codes);

  const TFilterResult& Result() const { return result_; }
  const TProjectInfos& Candidates() const { return candidates_; }
  int ProjectId() const { return projectId_; }
  // Closing is refused while a request runs.
  void reject() override;

 private:
  void BuildLayout();
  void ShowDeadline();
  void LoadProjects();
  void ChooseProject();
  void cb_ExpSelect();
  void bt_UploadClick();

  TFilterResult result_;
  TExpectInfo expectInfo_;
  TProjectInfos projects_;
  TProjectInfos candidates_;
  int projectId_ = -1;
  double projectMoney_ = 0;

  QGroupBox* gb_Code;
  TCodeMemo* mm_Code;
  QGroupBox* gb_Up;
  HtmlLabel* st_User;
  HtmlLabel* st_num;
  QComboBox* cb_Exp;
  HtmlLabel* st_Exp;
  QComboBox* cb_Pro;
  HtmlLabel* st_Money;
  TRadioGroup* rg_IsShow;
  QPushButton* bt_Upload;
  QPushButton* bt_Cancal;
};

}  // namespace zer
