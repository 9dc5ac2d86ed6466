#pragma once
// The Super Lotto hall: its play tabs, the columns of single-bet and compound
// lists, how a project row is drawn, and what each link of the grid does.

#include <functional>

#include "gui/hall/HeMaiParent.h"

namespace zer {

class TfZERAvadid_HM : public TFrmHeMaiParent {
  Q_OBJECT
 public:
  explicit TfZERAvadid_HM(QWidget* owner = nullptr);

  // Set by the application window: repaints its user display (balances).
  std::function<void()> OnRefreshUser;

 protected:
  void ShowPage() override;
  void SetupGrid() override;
  void IssueChanged() override;
  void InitiateProject() override;
  void PlayTabChanged(int tabIndex) override;
  void CreatePlayTabs() override;
  void AdjustColumns() override;
  void GridAnchor(int row, int column, const std::string& anchor) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DrawRow(const TProjectInfo& row, int gridRow);
  // 发起合买 shows while the window of the current play's initiation exists.
  void ShowInitiateButton();
};

}  // namespace zer
