/*
 * A fixed-size dialog that lists the account's statement rows for one trade kind and date range, a
 * page at a time, and exports them as CSV. Query fetches the rows through a TecProtocol request,
 * keeps them in rows_ with their range in queried_, and rebuilds the pager, whose page changes
 * call ShowPage to fill the grid from rows_. Anchors clicked in the grid are read as record links
 * and open a chase plan or a project window. ShowAccountDetail and ShowFrozenFunds both query
 * before the modal loop starts, so the dialog opens already filled.
 */
#include "gui/account/AccountDetail.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "core/account/RecordCells.h"
#include "core/account/RecordCsv.h"
#include "core/account/RecordQueries.h"
#include "core/account/TradeRules.h"
#include "core/common/Settings.h"
#include "core/protocol/ecProtocol.h"
#include "gui/account/RecordParts.h"
#include "gui/account/SuperAddDetail.h"
#include "gui/hall/PageSwap.h"
#include "gui/widgets/HtmlGrid.h"
#include "gui/widgets/HtmlLabel.h"
#include "gui/widgets/InputLock.h"
#include "gui/widgets/MessageBoxes.h"
#include "gui/widgets/ModalCall.h"
#include "gui/widgets/Named.h"
#include "gui/widgets/Requests.h"

namespace zer {
namespace {

// All pickers sit on the top row at y 10 with width 110; only x differs between them.
QDateEdit* DatePicker(QWidget* parent, const char* name, int x) {
  auto* picker = Named(new QDateEdit(parent), name);
  picker->setGeometry(x, 10, 110, 24);
  picker->setCalendarPopup(true);
  picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  return picker;
}

// Empty when no settings are current, so the warning text is still built without a phone number.
QString ServicePhone() {
  const ServiceSettings* settings = CurrentSettings();
  return settings ? QString::fromStdString(settings->servicePhone) : QString();
}

}  // namespace

// Widgets get fixed geometry. Combo entries follow TradeKinds() order, because Query maps the
// index back through TradeKindCode and ShowRecentFrozen selects kFrozenKindIndex.
TFAccountDetail::TFAccountDetail(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FAccountDetail"));
  setWindowTitle(QStringLiteral("帐户明细－澜星ZENLOT彩票代购客户端"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(880, 596);

  auto* typeCaption = new QLabel(QStringLiteral("选择交易类型:"), this);
  typeCaption->setGeometry(10, 10, 90, 24);
  cb_Type = Named(new QComboBox(this), "cb_Type");
  cb_Type->setGeometry(100, 10, 130, 24);
  for (const TTradeKind& kind : TradeKinds()) cb_Type->addItem(QString::fromUtf8(kind.text));
  DateTimePicker1 = DatePicker(this, "DateTimePicker1", 250);
  auto* to = new QLabel(QStringLiteral("至"), this);
  to->setGeometry(366, 10, 20, 24);
  to->setAlignment(Qt::AlignCenter);
  DateTimePicker2 = DatePicker(this, "DateTimePicker2", 390);
  RzButton1 = Named(new QPushButton(QStringLiteral("查看"), this), "RzButton1");
  RzButton1->setGeometry(516, 9, 72, 26);
  bt_Export = Named(new QPushButton(QStringLiteral("导出"), this), "bt_Export");
  bt_Export->setGeometry(596, 9, 72, 26);

  // The last two columns have width 0, so they stay out of sight. Grid row 0 is left to the
  // captions, and ShowPage fills data from row 1.
  adv_acDetail =
      MakeRecordGrid(this, "adv_acDetail",
                     {QStringLiteral("交易时间"), QStringLiteral("订单号"),
                      QStringLiteral("交易类型"), QStringLiteral("收入"), QStringLiteral("支出"),
                      QStringLiteral("手续费"), QStringLiteral("余额"), QStringLiteral("明细"),
                      QStringLiteral("accountType"), QStringLiteral("urlAddress")},
                     {140, 100, 100, 72, 72, 56, 82, 214, 0, 0}, kStatementPageRows);
  adv_acDetail->setGeometry(10, 42, 860, RecordGridHeight(kStatementPageRows));
  pan_bottom = Named(new QWidget(this), "pan_bottom");
  pan_bottom->setGeometry(10, 556, 860, 32);

  cb_Type->setCurrentIndex(0);
  // The pickers start on today's range, but no query runs here; the Show functions below start it.
  const TDateRange today = TodayRange(Today());
  DateTimePicker1->setDate(ToQDate(today.from));
  DateTimePicker2->setDate(ToQDate(today.to));

  connect(RzButton1, &QPushButton::clicked, this, &TFAccountDetail::RzButton1Click);
  connect(bt_Export, &QPushButton::clicked, this, &TFAccountDetail::bt_ExportClick);
  connect(adv_acDetail, &HtmlGrid::anchorClicked, this,
          [this](int, int, const QString& anchor) { adv_acDetailAnchorClick(anchor); });
}

TFAccountDetail::~TFAccountDetail() = default;

void TFAccountDetail::QueryToday() {
  Query(TodayRange(Today()));
}

void TFAccountDetail::ShowRecentFrozen() {
  const TDateRange range = FrozenViewRange(Today());
  DateTimePicker1->setDate(ToQDate(range.from));
  DateTimePicker2->setDate(ToQDate(range.to));
  cb_Type->setCurrentIndex(kFrozenKindIndex);
  Query(range);
}

void TFAccountDetail::Query(const TDateRange& range) {
  const int kind = TradeKindCode(cb_Type->currentIndex());
  const std::string from = DateText(range.from), to = DateText(range.to);
  TUserTradeInfos rows;
  TecProtocol client;
  Request(this, client, [&](TecProtocol& c) { return QueryStatement(c, kind, from, to, rows); });
  // A failed query leaves no rows: never those of an earlier query.
  rows_ = std::move(rows);
  queried_ = range;
  // The old pager is destroyed before a new one is built on the same pan_bottom.
  pager_.reset();
  // The page count comes from the new rows_.size(). With no rows, the pager still gets built.
  pager_ = std::make_unique<TPageSwap>(0, pan_bottom, kStatementPageRows,
                                       static_cast<int>(rows_.size()), 6);
  // ShowPage is reached only through this handler, so it must be set before GoToPage(0).
  pager_->OnPageChange = [this](TPageSwap& pager) { ShowPage(pager.PageIndex()); };
  pager_->GoToPage(0);
}

// Every data row is cleared first, so a short last page keeps no cells from the page before. For
// instance, with 20 rows a page and 25 rows, page 1 fills grid rows 1 to 5 from rows_ 20 to 24,
// and rows 6 to 20 stay empty.
void TFAccountDetail::ShowPage(int page) {
  adv_acDetail->clearRows(1, kStatementPageRows);
  const TPageRows shown = PageRows(rows_.size(), page, kStatementPageRows);
  int row = 1;
  for (size_t i = shown.first; i < shown.end; ++i, ++row) {
    const auto cells = StatementCells(rows_[i]);
    // Columns 3 to 6 (income, expense, fee, balance) are passed apart from the other cells.
    SetRowCells(adv_acDetail, row, {cells.begin(), cells.end()}, {3, 4, 5, 6}, true);
    // Column 1, the order number, is set to left alignment.
    adv_acDetail->setCellAlignment(1, row, Qt::AlignLeft);
  }
}

void TFAccountDetail::RzButton1Click() {
  const TDateRange range{FromQDate(DateTimePicker1->date()), FromQDate(DateTimePicker2->date())};
  // The warning and the query are decided separately, so a range can warn and still be queried, or
  // be refused with no warning.
  const TRangeDecision decision = DecideRange(range, Today());
  if (decision.warn)
    ShowPlain(this, QString::fromStdString(LongRangeWarning(ServicePhone().toStdString())));
  if (decision.query) Query(range);
}

// Anchors that are not record links are ignored. A failed request returns with nothing opened. A
// chase plan target opens the chase detail. Any other kind opens the project window for the
// returned id, with the window type chosen by the project's ishm.
void TFAccountDetail::adv_acDetailAnchorClick(const QString& anchor) {
  const auto link = ParseRecordLink(anchor.toStdString());
  if (!link) return;
  TecProtocol client;
  int id = 0, kind = 0;
  if (!Request(this, client, [&](TecProtocol& c) {
        std::string reply;
        return c.GetRecordTarget(link->lottery, link->play, link->record,
                                 std::to_string(link->item), std::to_string(link->sort), reply) &&
               c.ReadRecordTargetReply(reply, id, kind);
      }))
    return;
  if (kind == kChasePlanTarget) {
    ShowSuperAddDetail(this, QString(), link->lottery, id);
    return;
  }
  OpenProjectWindow(this, link->lottery, link->play, id, [](const TSingleProjectInfo& project) {
    return ProjectWindowOf(project.ishm);
  });
}

// The name uses queried_, not the pickers' current dates, so it names the range the exported rows_
// really came from.
void TFAccountDetail::bt_ExportClick() {
  const QString name = QStringLiteral("帐户明细_%1_%2.csv")
                           .arg(QString::fromStdString(DateText(queried_.from)),
                                QString::fromStdString(DateText(queried_.to)));
  ExportCsvFile(this, name, StatementCsv(rows_), rows_.size());
}

// Escape and the close button both go through reject. While input is locked during a request, the
// dialog stays open.
void TFAccountDetail::reject() {
  if (!IsInputLocked(this)) QDialog::reject();
}

// The window lives on the stack, and its query runs before the modal loop.
int ShowAccountDetail(QWidget* owner) {
  TFAccountDetail window(owner);
  window.QueryToday();
  return ShowModal(window);
}

int ShowFrozenFunds(QWidget* owner) {
  TFAccountDetail window(owner);
  window.ShowRecentFrozen();
  return ShowModal(window);
}

}  // namespace zer
