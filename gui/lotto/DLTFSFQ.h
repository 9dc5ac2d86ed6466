#pragma once
// A joint purchase (发起合买) of numbers picked on the balls: a basic compound
// (with or without the additional bet), an extra-play compound or a
// banker/drag pick. The figures follow every click and edit at once.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "core/lotto/Initiation.h"
#include "core/lotto/PickModel.h"
#include "core/protocol/ecDefine.h"
#include "gui/lotto/InitiationCommon.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zer {

class HtmlLabel;
class TFQ_FramedltDrop;
class TecProtocol;

class TfDLTFSFQ : public QDialog {
  Q_OBJECT
 public:
  explicit TfDLTFSFQ(QWidget* owner = nullptr);

  // The issue record and list to offer; tab 0 basic, 1 extra play, 2 banker/drag.
  void InitFQ(const TExpectInfo& expect, const std::vector<std::string>& issues, int tabIndex);

  int PlayId() const { return playId_; }
  const std::string& CodeText() const { return codeText_; }
  int BetCount() const { return betCount_; }
  const TShareFigures& Figures() const { return figures_; }
  // The project the service created, 0 before.
  int ProjectId() const { return projectId_; }
  TFQ_FramedltDrop* Frame() const { return FQ_FrameDLTDrop1; }
  // Closing is refused while a request runs.
  void reject() override;

  std::function<void(QWidget* sender, int projectId)> OnProjectCreated;
  // Handed to the protocol client whose reply carries the new balance.
  std::function<void(TecProtocol& sender)> OnBalanceChanged;

 private:
  void BuildLayout();
  void PickChanged();
  // pickChanged: the balls changed, so a banker rule broken now is told.
  void Recount(bool pickChanged = false);
  void ShowFigures();
  void ShowDeadline();
  void FQ_FrameDLTDrop1PC_typeChange();
  void Box_AddClick();
  void Check_BaodiClick();
  void Comb_ExpectChange();
  void But_OKClick();
  TInitiationEdits Edits() const;

  int playId_ = kBasicPlay;
  std::string codeText_;
  int betCount_ = 0;
  TShareFigures figures_;
  // The picks the figures belong to: a refused click goes back to them.
  TPickState shownPicks_;
  TExpectInfo expectInfo_;
  int multiple_ = 1;
  int projectId_ = 0;

  QWidget* Panel_Left;
  QComboBox* Comb_Expect;
  HtmlLabel* HTMLStaticText_Expect;
  TFQ_FramedltDrop* FQ_FrameDLTDrop1;
  QWidget* RzPanel1;
  QLabel* Lable_Add;
  QCheckBox* Box_Add;
  HtmlLabel* HTMLStaticText_Money;
  HtmlLabel* HTMLStaticText_Zhu;
  QLineEdit* Edit_BeiShu;
  QLineEdit* Edit_Title;
  QPlainTextEdit* Memo_Describe;
  QLineEdit* Edit_Set;
  HtmlLabel* HTMLStaticText_Set;
  QCheckBox* Check_Baodi;
  QLineEdit* Edit_Baodi;
  HtmlLabel* HTMLStaticText_Baodi;
  QLineEdit* Edit_SelfBuy;
  HtmlLabel* HTMLStaticText_SelfBuy;
  QPushButton* But_OK;
  QPushButton* But_Close;
};

// The compound initiation for args.play (1, 98, 100, 135 or 143) and args.issue
// (the current issue when empty): the new project's id, 0 when closed without
// one, -1 when the issues could not be fetched.
int OpenCompoundInitiation(QWidget* owner, int lottery, int play, const std::string& issue);

}  // namespace zer
