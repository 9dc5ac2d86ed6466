#pragma once
// A joint purchase of single bets (单式) from a file: the user types the money
// and the shares, and sends the file with the project or uploads it later.
// Every value sent is read from its control when the button is pressed.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "core/lotto/Initiation.h"
#include "core/protocol/ecDefine.h"
#include "gui/lotto/InitiationCommon.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zer {

class HtmlLabel;
class TRadioGroup;
class TecProtocol;

class TfDSFQ : public QDialog {
  Q_OBJECT
 public:
  explicit TfDSFQ(QWidget* owner = nullptr);

  // Caption, lottery, the issues offered, the chosen issue's record, play (3 or 101).
  void InitFQ(const QString& caption, int lotteryId, const std::vector<std::string>& issues,
              const TExpectInfo& expect, int playId);

  int PlayId() const { return playId_; }
  const TShareFigures& Figures() const { return figures_; }
  // The project the service created; 0 before, and after a reply that closed
  // the window without one.
  int ProjectId() const { return projectId_; }
  void reject() override;

  std::function<void(TecProtocol& sender)> OnBalanceChanged;

 private:
  void BuildLayout();
  void Recount();
  void ShowDeadline();
  void Box_AddClick();
  void Check_BaodiClick();
  void RadioGroup_IsUpClick();
  void But_BrowerClick();
  void But_OKClick();
  TInitiationEdits Edits() const;
  bool UploadNow() const;

  int lotteryId_ = kSuperLottoId;
  int playId_ = 3;
  TExpectInfo expectInfo_;
  TShareFigures figures_;
  int projectId_ = 0;

  QGroupBox* GroupBox1;
  QLabel* Label_Add;
  QCheckBox* Box_Add;
  QComboBox* Comb_Expect;
  HtmlLabel* HTMLStaticText_Expect;
  QLineEdit* Edit_Money;
  QLineEdit* Edit_Title;
  QPlainTextEdit* Memo_Describe;
  QLineEdit* Edit_Set;
  HtmlLabel* HTMLStaticText_Set;
  QCheckBox* Check_Baodi;
  QLabel* RzLabel10;
  QLineEdit* Edit_Baodi;
  HtmlLabel* HTMLStaticText_Baodi;
  TRadioGroup* RadioGroup_IsAvoW;
  TRadioGroup* RadioGroup_IsUp;
  QLineEdit* Edit_UpFile;
  QPushButton* But_Brower;
  QLineEdit* Edit_SelfBuy;
  HtmlLabel* HTMLStaticText_SelfBuy;
  QPushButton* But_OK;
  QPushButton* But_Close;
};

// The single-bet initiation of the hall's command 21 for play 3 or 101 and an
// issue (the current one when empty); caption empty: the play's own. The new
// project's id, 0 when the window closed with OK but without one, -1 when it
// was cancelled or the issues could not be fetched.
int OpenFileInitiation(QWidget* owner, int lottery, int play, const std::string& issue,
                       const QString& caption);

}  // namespace zer
