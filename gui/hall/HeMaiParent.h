#pragma once
// The joint-purchase hall of one lottery: the projects of an issue, filtered by
// state, amount or a search, sorted, and shown 50 rows a page. The lists load
// off the user-interface thread; the hall stays locked (and keeps painting)
// until a load has been applied. Lottery halls derive from it and supply the
// play tabs, the columns and the rows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/hall/HallRules.h"
#include "core/protocol/ecDefine.h"
#include "gui/common/velFrameParent.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace zer {

class HtmlGrid;
class HtmlLabel;
class TPageSwap;

class TFrmHeMaiParent : public TAllFrameParent {
  Q_OBJECT
 public:
  explicit TFrmHeMaiParent(QWidget* owner = nullptr);
  ~TFrmHeMaiParent() override;

  // Asks the owner to make sure a user is logged in.
  std::function<void(QObject& sender, bool& ok)> OnCheckLogin;
  // Asks the owner to run a command; its answer.
  std::function<int(QObject* sender, int cmd, const std::string& param)> OnCommand;

  void InitFrame() override;

  void SetLottArys(int hostLotteryId, const std::vector<hall::THallLottery>& lotteries);
  // The issue list and the current issue's record; selects issue in the box.
  void SetExpects(const std::string& issue, const std::vector<std::string>& issues,
                  const TExpectInfo& expect);
  void SetLottery(int lottery, int play);
  // Loads the list of the issue (first the issue list when none is known yet)
  // with the default filter and order.
  void RefreshList();
  // Loads the list again keeping filter, order and amount boxes, then brings
  // FocusProjectId into view; a failure keeps the rows and says why.
  void ReloadList();

  int LotteryId() const { return lotteryId_; }
  int PlayId() const { return playId_; }
  int SortKey() const { return sortKey_; }
  int FilterKind() const { return filterKind_; }
  const TExpectInfo& Expect() const { return expect_; }
  const TProjectInfos& AllRows() const { return allRows_; }
  int ShownCount() const { return static_cast<int>(shown_.size()); }
  const TProjectInfo& ShownRow(int index) const;
  TPageSwap* Pager() const { return pager_.get(); }
  int FocusProjectId = 0;
  double Threshold = hall::kAmountThreshold;

 protected:
  // The lottery hall's part.
  virtual void ShowPage() = 0;
  virtual void SetupGrid() = 0;
  // The issue record was looked up again: show its deadlines.
  virtual void IssueChanged() = 0;
  virtual void InitiateProject() = 0;
  virtual void PlayTabChanged(int tabIndex) = 0;
  virtual void CreatePlayTabs() = 0;
  virtual bool CanRefresh() { return lotteryId_ > 0; }
  virtual void AdjustColumns() = 0;
  virtual void GridAnchor(int row, int column, const std::string& anchor) = 0;

  // A tab for the page index; its data is the index, so tabs of hidden pages can be left out.
  void AddPlayTab(const QString& caption, int index);
  void SetPlayId(int play) { playId_ = play; }
  void SetSortKey(int key) { sortKey_ = key; }
  void SetPlayTab(int index) { playTab_ = index; }
  // Sorts (unless searching), filters, and shows the first page under a new pager.
  void Rebuild(bool searching);
  bool CheckLogin();
  int RaiseCommand(int cmd, const std::string& param);
  void ShowFilterLabel();

  QTabBar* pg_Play;
  QPushButton* bt_FQ;
  HtmlLabel* lb_stoptime;
  HtmlGrid* adv_List;
  QComboBox* com_Exp;

 private:
  // What a failed load does to the rows it would have replaced.
  enum class TOnFailure { KeepRows, ClearRows };
  struct TLoaded;
  // Loads the list of the issue chosen in com_Exp; then runs when applied.
  void LoadList(TOnFailure onFailure, bool tellFailure, std::function<void()> then);
  void FocusProject();
  void BuildLayout();
  void com_ExpSelect();
  void bt_SearchClick();
  void lb_FilterAnchorClick(const QString& anchor);
  void AmountBoxClick(QCheckBox* clicked, QCheckBox* other);
  void bt_SelfFollowClick();
  hall::THallFilter CurrentFilter(bool searching) const;

  int lotteryId_ = 0;
  int playId_ = 0;
  int sortKey_ = hall::kDefaultSortKey;
  int filterKind_ = hall::kFilterOpen;
  int playTab_ = 0;
  int hostLotteryId_ = 0;
  int lottIndex_ = -1;
  std::vector<hall::THallLottery> lottArys_;
  TExpectInfo expect_;
  TProjectInfos allRows_;   // as the service sent them
  std::vector<int> order_;  // allRows_ in the current sort order
  std::vector<int> shown_;  // the rows that pass the filters, in display order
  std::unique_ptr<TPageSwap> pager_;
  int loadSerial_ = 0;

  QWidget* pan_Title;
  QComboBox* com_LottName;
  QTabBar* pg_HM;
  HtmlLabel* lb_Exp;
  QLineEdit* ed_Search;
  QPushButton* bt_Search;
  QLabel* HTMLStaticText2;
  QPushButton* bt_Refrush;
  QPushButton* bt_SelfFollow;
  QCheckBox* cb_1000down;
  QCheckBox* cb_1000Up;
  HtmlLabel* lb_Filter;
  QWidget* pan_Bottom;
};

}  // namespace zer
