#pragma once
// My bets: the user's unsettled purchases and the settled ones of a recent
// period, one lottery at a time, eighteen a page with page and overall totals.
// A project number opens the project's window.

#include <QDialog>
#include <memory>
#include <vector>

#include "core/account/TradeRules.h"
#include "core/protocol/ecDefine.h"
#include "gui/plugin/PlugStrings.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace zer {

class HtmlGrid;
class HtmlLabel;
class TPageSwap;

class TfTradeSearch : public QDialog {
  Q_OBJECT
 public:
  explicit TfTradeSearch(QWidget* owner = nullptr);
  ~TfTradeSearch() override;

  // Fills both lottery boxes, selects the remembered lottery and asks for the
  // unsettled purchases.
  void SetLotteries(const std::vector<LotteryEntry>& lotteries);

  const TSearchBuyRecords& Rows(bool settled) const { return (settled ? yj_ : wj_).rows; }
  void reject() override;
  // Remembers the selected lottery.
  void done(int result) override;

 private:
  // One tab: its grid, its kept rows and totals, its pager.
  struct TTradePage {
    bool settled = false;
    HtmlGrid* grid = nullptr;
    QWidget* panel = nullptr;
    TSearchBuyRecords rows;
    TTradeTotals totals;
    std::unique_ptr<TPageSwap> pager;
  };

  void BuildPage(TTradePage& page, QWidget* tab);
  void LotterySelected(int index);
  void Query(TTradePage& page);
  void ShowPage(TTradePage& page, int pageIndex);
  void AnchorClicked(const QString& anchor);
  void bt_superAddClick();
  void ExportClick(const TTradePage& page);

  std::vector<LotteryEntry> lotteries_;
  TTradePage wj_;
  TTradePage yj_;

  QTabWidget* pg_Search;
  QWidget* ts_wj;
  QComboBox* cb_wjLott;
  QPushButton* bt_wjView;
  QPushButton* bt_superAdd;
  HtmlLabel* lb_superadd;
  QPushButton* bt_wjExport;
  QWidget* ts_yj;
  QLabel* lb_LottName;
  QComboBox* cb_yjLott;
  QComboBox* cb_selectDay;
  QPushButton* bt_yjView;
  QPushButton* bt_superAdd2;
  HtmlLabel* lb_superadd2;
  QPushButton* bt_yjExport;
};

// My bets over owner for the lotteries of the list, modally.
int ShowTradeSearch(QWidget* owner, const std::vector<LotteryEntry>& lotteries);

}  // namespace zer
