#pragma once
// The detail window of a purchase-on-behalf project: its data, draw, award,
// ticket state and bets.

#include <QDialog>

#include "core/protocol/ecDefine.h"

class QGroupBox;
class QTabWidget;

namespace zer {

class HtmlGrid;
class TBetsTab;
struct TOpenArgs;

class TfProjectDGDetail : public QDialog {
  Q_OBJECT
 public:
  explicit TfProjectDGDetail(QWidget* owner = nullptr);

  void InitDGDetail(const TSingleProjectInfo& project);
  const TSingleProjectInfo& Project() const { return project_; }

 private:
  void adv_DetailAnchorClick(int col, int row, const QString& anchor);

  TSingleProjectInfo project_;
  QGroupBox* gb_Detail;
  QTabWidget* pc_Detail;
  HtmlGrid* adv_Detail;
  TBetsTab* pnl_IE;
};

// Fetches the project of args (lottery, play, id) and opens its window; 1
// after the fetch, -1 when it failed (the error shown).
int ShowBehalfDetail(QWidget* owner, const TOpenArgs& args);

}  // namespace zer
