#pragma once
// Uploads the bet file of an own project that was started with "稍后上传".

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace zer {

class HtmlLabel;
class TRadioGroup;

class TfUpFile : public QDialog {
  Q_OBJECT
 public:
  explicit TfUpFile(QWidget* owner = nullptr);

  void Setup(const QString& caption, const QString& deadline, int lotteryId, int playId,
             int projectId, double projectMoney);
  // The project's money and upload deadline from the service, while the window
  // waits; false after telling the user why not.
  bool LoadProject(int lotteryId, int playId, int projectId, const QString& caption);

  int ProjectId() const { return projectId_; }
  void reject() override;

 private:
  void BuildLayout();
  void But_BaoDiClick();
  void RzLabel1Click();
  void RzButton1Click();

  int lotteryId_ = 0;
  int playId_ = 0;
  int projectId_ = 0;

  HtmlLabel* HTMLStaticText_time;
  HtmlLabel* lb_AllMoney;
  TRadioGroup* RadioGroup_IsAvoW;
  QLineEdit* Edit_UpFile;
  QPushButton* But_BaoDi;
  HtmlLabel* RzLabel1;
  QPushButton* RzButton1;
  QPushButton* bt_Cancal;
};

// The later upload of the hall's command 23 for an own project: 1 once the
// window closed, -1 when the project could not be fetched.
int OpenLaterUpload(QWidget* owner, int lottery, int play, int projectId, const QString& caption);

}  // namespace zer
