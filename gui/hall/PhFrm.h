#pragma once
// The ticket window: the ticket files of a project, one row each, opened in
// the browser below from the service's main host only.

#include <QDialog>
#include <vector>

#include "core/hall/ProjectRules.h"
#include "core/protocol/ecDefine.h"

namespace zer {

class HtmlGrid;
class WebView;

class TPhForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPhForm(QWidget* owner = nullptr);

  void InitTickets(const TSingleProjectInfo& project);
  const std::vector<TTicketPiece>& Pieces() const { return pieces_; }

 private:
  void adv_phDetailAnchorClick(int col, int row, const QString& anchor);

  HtmlGrid* adv_phDetail;
  WebView* InnerIE;
  std::vector<TTicketPiece> pieces_;
};

// Opens the ticket window of the project over owner, modally.
int ShowTickets(QWidget* owner, const TSingleProjectInfo& project);

}  // namespace zer
