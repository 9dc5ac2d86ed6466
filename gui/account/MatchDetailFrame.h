#pragma once
// The frame that shows a football single-match project: the summary line with
// its links to the split and prize windows, and one grid row per chosen match
// with the result, the odds and the choices that hit. The period's results
// and match names are fetched aside; the rows show the choices until they come.

#include <memory>

#include "core/account/MatchCoding.h"
#include "core/protocol/ecDefine.h"
#include "gui/common/velFrameParent.h"

namespace zer {

class HtmlGrid;
class HtmlLabel;

class TMatchDetailFrame : public TAllFrameParent {
  Q_OBJECT
 public:
  TMatchDetailFrame(TMatchFrame kind, QWidget* owner);

  // Shows the project at once and fills in the matches when they arrive.
  void ShowProject(const TSingleProjectInfo& project);

  const TSingleProjectInfo& Project() const { return project_; }
  const TBdPurchase& Purchase() const { return purchase_; }
  // The period's results and names have arrived for the project shown.
  bool MatchesLoaded() const { return loaded_; }

 private:
  void Fill();
  void st_descAnchorClick(const QString& anchor);

  TMatchFrame kind_;
  TSingleProjectInfo project_;
  TBdPurchase purchase_;
  bool loaded_ = false;
  // Answers for a project shown before the current one are dropped.
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);

  HtmlLabel* st_desc;
  HtmlGrid* adv_Detail;
};

}  // namespace zer
