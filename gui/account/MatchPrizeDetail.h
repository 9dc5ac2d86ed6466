#pragma once
// The prize of a drawn football single-match purchase: each winning
// combination with the choices that hit, the product of their odds and its
// prize, beside the prize the service paid.

#include <QDialog>

#include "core/account/MatchSplit.h"

namespace zer {

class HtmlGrid;
class HtmlLabel;

class TfMatchPrize : public QDialog {
  Q_OBJECT
 public:
  explicit TfMatchPrize(QWidget* owner = nullptr);
  void InitPrize(const TSingleProjectInfo& project, const TBdPurchase& purchase);

 private:
  HtmlLabel* st_desc;
  HtmlGrid* adv_Prize;
};

int ShowMatchPrize(QWidget* owner, const TSingleProjectInfo& project, const TBdPurchase& purchase);

}  // namespace zer
