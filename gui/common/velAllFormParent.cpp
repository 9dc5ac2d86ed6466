/*
 * Keeps each window's flags as bits of one 64-bit word, numbers every form from a process-wide
 * serial, counts the live forms and holds a list of the listed ones. The first paint records a
 * baseline size. Later resize events compare against it and call DoSizeChanged, then
 * DoWidthChanged and DoHeightChanged for what changed. Closing asks first when the form is locked
 * or protected.
 */
#include "gui/common/velAllFormParent.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <algorithm>

#include "core/common/velFunctions.h"
#include "gui/widgets/MessageBoxes.h"

namespace zer {
namespace {

int formSerial = 0;
int liveForms = 0;

std::vector<TfAllFormParent*>& Forms() {
  static std::vector<TfAllFormParent*> forms;
  return forms;
}

}  // namespace

TfAllFormParent::TfAllFormParent(QWidget* owner, const char* className, Qt::WindowFlags flags)
    : QWidget(owner, flags) {
  // Serial numbers start at 1 and are not reused when a form goes away.
  formNo_ = ++formSerial;
  ++liveForms;
  // Forms delete themselves on close unless SetListed turns this off; closeEvent applies the flag.
  Put(fsFreeOnClose, true);
  setObjectName(QString::fromLatin1(className) + QLatin1Char('_') +
                QString::fromStdString(RandomIdStr(4)));
  QFont f(QStringLiteral("SimSun"));
  f.setPixelSize(12);
  setFont(f);
}

TfAllFormParent::~TfAllFormParent() {
  Put(fsDestroying, true);
  // The list is searched only for a form that is flagged as listed.
  if (Has(fsListed)) std::erase(Forms(), this);
  --liveForms;
}

void TfAllFormParent::Put(State s, bool on) {
  if (on)
    states_ |= uint64_t{1} << s;
  else
    states_ &= ~(uint64_t{1} << s);
}

bool TfAllFormParent::CanWork() const {
  return !QCoreApplication::closingDown() && !Has(fsClosing) && !Has(fsDestroying);
}

bool TfAllFormParent::TryBeginBusy() {
  const bool wasFree = !Has(fsBusy);
  Put(fsBusy, true);
  return wasFree;
}

bool TfAllFormParent::EndBusy() {
  const bool was = Has(fsBusy);
  Put(fsBusy, false);
  return was;
}

void TfAllFormParent::FocusIfReady() {
  if (CanWork() && isVisible() && Has(fsPainted)) activateWindow();
}

void TfAllFormParent::SetListed(bool listed, bool freeOnClose) {
  Put(fsFreeOnClose, freeOnClose);
  Put(fsListed, listed);
  auto& forms = Forms();
  const auto it = std::find(forms.begin(), forms.end(), this);
  // Listing twice adds no duplicate, and unlisting an absent form changes nothing.
  if (listed && it == forms.end()) forms.push_back(this);
  if (!listed && it != forms.end()) forms.erase(it);
}

int TfAllFormParent::LiveFormCount() {
  return liveForms;
}

const std::vector<TfAllFormParent*>& TfAllFormParent::FormList() {
  return Forms();
}

void TfAllFormParent::paintEvent(QPaintEvent* event) {
  // The first paint records the baseline size that resizeEvent compares against.
  if (!Has(fsPainted)) {
    lastHeight_ = height();
    lastWidth_ = width();
    Put(fsPainted, true);
  }
  QWidget::paintEvent(event);
}

void TfAllFormParent::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!testAttribute(Qt::WA_WState_Created)) return;
  // Example: a 300 x 200 form resized to 320 x 200 sets only the width flag, so DoSizeChanged and
  // DoWidthChanged run but DoHeightChanged does not.
  const bool widthChanged = width() != lastWidth_;
  const bool heightChanged = height() != lastHeight_;
  if (widthChanged) lastWidth_ = width();
  if (heightChanged) lastHeight_ = height();
  Put(fsWidthChanged, widthChanged);
  Put(fsHeightChanged, heightChanged);
  Put(fsSizeChanged, widthChanged || heightChanged);
  if (!(CanWork() && Has(fsPainted) && IsDetached() && Has(fsSizeChanged))) return;
  Put(fsSizeChanged, false);
  DoSizeChanged();
  if (Has(fsWidthChanged)) {
    Put(fsWidthChanged, false);
    DoWidthChanged();
  }
  if (Has(fsHeightChanged)) {
    Put(fsHeightChanged, false);
    DoHeightChanged();
  }
}

bool TfAllFormParent::CloseQuery() {
  // An unlocked, unprotected form closes without asking; otherwise updates are turned back on
  // before the question is put.
  if (!Has(fsLocked) && !Has(fsProtected)) return true;
  if (Has(fsUpdateLocked)) {
    setUpdatesEnabled(true);
    Put(fsUpdateLocked, false);
  }
  return AskYesNo(this, QStringLiteral("当前窗口已经锁定或者被保护，确认要关闭吗？"));
}

void TfAllFormParent::closeEvent(QCloseEvent* event) {
  if (!CloseQuery()) {
    event->ignore();
    return;
  }
  Put(fsClosing, true);
  setAttribute(Qt::WA_DeleteOnClose, Has(fsFreeOnClose));
  event->accept();
}

}  // namespace zer
