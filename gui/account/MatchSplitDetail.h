#pragma once
// The split of a football single-match purchase: every combination of matches
// its pass type stands for, with the choices, bets and money of each.

#include <QDialog>

#include "core/account/MatchSplit.h"

namespace zer {

class HtmlGrid;
class HtmlLabel;

class TfMatchSplit : public QDialog {
  Q_OBJECT
 public:
  explicit TfMatchSplit(QWidget* owner = nullptr);
  void InitSplit(const TSingleProjectInfo& project, const TBdPurchase& purchase);

 private:
  HtmlLabel* st_desc;
  HtmlGrid* adv_Split;
};

int ShowMatchSplit(QWidget* owner, const TSingleProjectInfo& project, const TBdPurchase& purchase);

// The caption of a group of k matches: "单关" or "k串1".
QString GroupCaption(size_t matches);
// A list window's grid with a header row of the given captions and widths.
HtmlGrid* NewListGrid(QWidget* parent, const char* name, const std::vector<const char*>& headers,
                      const std::vector<int>& widths);

}  // namespace zer
