#pragma once
// The pick panel of the compound initiation: three play tabs (basic, extra
// play, banker/drag) over one ball picture, laid out for the chosen play.
// Its add and random buttons fill the process-wide basket; every layout of
// this program keeps them hidden.

#include <functional>
#include <string>

#include "gui/common/velFrameParent.h"

class QFrame;
class QPushButton;
class QTabBar;

namespace zer {

class HtmlLabel;
class TFramedltNumInput;
struct TBasketAdd;

class TFQ_FramedltDrop : public TAllFrameParent {
  Q_OBJECT
 public:
  explicit TFQ_FramedltDrop(QWidget* owner = nullptr);

  // Starts in the basic layout, whatever tab is active.
  void InitFrame() override;

  int PlayType() const { return playType_; }
  std::string GetCodeText() const;
  int GetBetCount(const std::string& code) const;
  void LayoutPlay(int play);
  // Leaves only that tab visible and makes it the active one (laid out at once).
  void ShowOnlyTab(int index);

  TFramedltNumInput* NumInput() const { return FFrmNumInput; }
  QTabBar* Tabs() const { return PC_type; }

  std::function<void(QWidget* sender)> OnCodesChanged;
  std::function<void(QWidget* sender, bool isBasic, int playType)> OnPlayChanged;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PC_typePageChange();
  void FFrmNumInputbt_ClearRedClick();
  void FFrmNumInputbt_ClearBlueClick();
  void bt_AddClick();
  void AddRandomCodes(int count);
  void AddBankerRandomCodes(int count);
  void AddToBasket(const TBasketAdd& add);
  std::string TabCaption() const;

  int playType_ = 0;

  QFrame* RzPanel1;
  QTabBar* PC_type;
  TFramedltNumInput* FFrmNumInput;
  HtmlLabel* lb_LH;
  QPushButton* bt_Rdm1;
  QPushButton* bt_rdm5;
  QPushButton* bt_ddRdm1;
  QPushButton* bt_ddRdm5;
  QPushButton* bt_Add;
};

}  // namespace zer
