/*
 * Lists the ticket files of one project and opens the chosen file in the embedded browser.
 * InitTickets splits project.ph into pieces and shows each file name as a link whose anchor is its
 * row number. A click maps that row back into pieces_ and loads the address that TicketUrl builds
 * from the current settings' main host and the piece's path.
 */
#include "gui/hall/PhFrm.h"

#include <QWebEngineSettings>

#include "core/common/Settings.h"
#include "core/common/velFunctions.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/WebView.h"

namespace zer {

TPhForm::TPhForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("PhForm"));
  setWindowTitle(QStringLiteral("查看出票号"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(603, 419);
  adv_phDetail = Named(new HtmlGrid(this), "adv_phDetail");
  adv_phDetail->setGeometry(0, 0, 603, 140);
  adv_phDetail->setColumnCount(2);
  adv_phDetail->setRowCount(2);
  adv_phDetail->setFixedRows(1);
  adv_phDetail->setColumnWidth(0, 64);
  adv_phDetail->setColumnWidth(1, 534);
  adv_phDetail->setSelectionMode(QAbstractItemView::NoSelection);
  adv_phDetail->setCells(0, 0, QStringLiteral("序    号"));
  adv_phDetail->setCells(1, 0, QStringLiteral("出票号"));
  InnerIE = Named(new WebView(this), "InnerIE");
  InnerIE->setGeometry(0, 142, 603, 277);
  // Ticket files are pictures and texts; nothing in them needs to run.
  InnerIE->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  connect(adv_phDetail, &HtmlGrid::anchorClicked, this, &TPhForm::adv_phDetailAnchorClick);
}

void TPhForm::InitTickets(const TSingleProjectInfo& project) {
  pieces_ = TicketPieces(project.ph);
  // The old ticket rows are cleared before the resize. With no pieces, one empty row stays under
  // the header, so a project without tickets still shows a blank line.
  adv_phDetail->clearRows(1, adv_phDetail->rowCount() - 1);
  adv_phDetail->setRowCount(1 + static_cast<int>(std::max<size_t>(pieces_.size(), 1)));
  for (size_t i = 0; i < pieces_.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    adv_phDetail->setCells(0, row, QString::number(row));
    // The anchor is the row; the service's path never enters the markup unescaped.
    adv_phDetail->setCells(1, row,
                           QStringLiteral("<A Href =\"%1\">%2</A>")
                               .arg(row)
                               .arg(QString::fromStdString(XmlEscape(pieces_[i].fileName, true))));
  }
}

void TPhForm::adv_phDetailAnchorClick(int, int, const QString& anchor) {
  bool number = false;
  const int row = anchor.toInt(&number);
  // Anchors are 1-based row numbers; anything that is not a number from 1 to pieces_.size() is
  // ignored.
  if (!number || row < 1 || row > static_cast<int>(pieces_.size())) return;
  const ServiceSettings* settings = CurrentSettings();
  // Without current settings there is no host to build an address from, so the click does nothing.
  if (settings == nullptr) return;
  // Nothing is loaded when TicketUrl yields no address.
  if (const auto url = TicketUrl(settings->mainHost, pieces_[static_cast<size_t>(row - 1)].path))
    InnerIE->loadAddress(QString::fromStdString(*url));
}

// Returns the dialog's result from ShowModal.
int ShowTickets(QWidget* owner, const TSingleProjectInfo& project) {
  TPhForm form(owner);
  form.InitTickets(project);
  return ShowModal(form);
}

}  // namespace zer
