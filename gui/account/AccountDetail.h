#pragma once
// The account statement: the user's transactions of a kind between two dates,
// twenty a page, with the bet, project or chase plan behind a row. The rows
// belong to the window: a failed query leaves none.

#include <QDialog>
#include <memory>

#include "core/account/StatementRules.h"
#include "core/protocol/ecDefine.h"

class QComboBox;
class QDateEdit;
class QPushButton;

namespace zer {

class HtmlGrid;
class TPageSwap;

class TFAccountDetail : public QDialog {
  Q_OBJECT
 public:
  explicit TFAccountDetail(QWidget* owner = nullptr);
  ~TFAccountDetail() override;

  // Today's rows of every kind, as the window opens.
  void QueryToday();
  // The frozen funds of the last 61 days.
  void ShowRecentFrozen();

  const TUserTradeInfos& Rows() const { return rows_; }
  // Closing waits for a running request.
  void reject() override;

 private:
  void Query(const TDateRange& range);
  void ShowPage(int page);
  void RzButton1Click();
  void adv_acDetailAnchorClick(const QString& anchor);
  void bt_ExportClick();

  TUserTradeInfos rows_;
  TDateRange queried_{};
  std::unique_ptr<TPageSwap> pager_;

  QComboBox* cb_Type;
  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  QPushButton* RzButton1;
  QPushButton* bt_Export;
  HtmlGrid* adv_acDetail;
  QWidget* pan_bottom;
};

// The statement over owner in its default view (today), modally.
int ShowAccountDetail(QWidget* owner);
// The statement over owner in its frozen-funds view, modally.
int ShowFrozenFunds(QWidget* owner);

}  // namespace zer
