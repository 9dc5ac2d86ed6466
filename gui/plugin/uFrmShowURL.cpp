/*
 * A dialog holding one embedded browser that fills it without margins. ShowWebPage builds one on
 * the stack, loads an address and runs it modally. SetLayout switches between a remembered normal
 * geometry and one sized so that the browser alone covers the primary screen.
 */
#include "gui/plugin/uFrmShowURL.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/widgets/ModalCall.h"
#include "gui/widgets/WebView.h"

namespace zer {

TFrmShowURL::TFrmShowURL(QWidget* owner) : QDialog(owner), iie_(new WebView(this)) {
  setObjectName(QStringLiteral("FrmShowURL"));
  setWindowTitle(QStringLiteral("页面--澜星ZENLOT彩票代购客户端"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  iie_->setObjectName(QStringLiteral("IIE"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(iie_);
  resize(812, 606);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  // The constructor's LoadUrl lays the window out full screen and stores this same rectangle
  // again. ShowWebPage's later LoadUrl with false returns the window to it.
  normalRect_ = geometry();
  LoadUrl(QStringLiteral("about:blank"), true);
}

void TFrmShowURL::LoadUrl(const QString& address, bool fullScreen) {
  iie_->loadAddress(address);
  SetLayout(fullScreen);
}

void TFrmShowURL::SetLayout(bool fullScreen) {
  if (!fullScreen) {
    setGeometry(normalRect_);
    update();
    return;
  }
  // Move the window so that the browser alone covers the screen.
  const QRect w = geometry();
  const QRect b(iie_->mapToGlobal(QPoint(0, 0)), iie_->size());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize s = screen ? screen->size() : QSize(w.width(), w.height());
  // Shifts the window by the browser's offset inside it and widens it by the frame around the
  // browser. For example, a browser flush with the window's corner on a 1920x1080 screen gives (0,
  // 0, 1920, 1080).
  setGeometry(w.left() - b.left(), w.top() - b.top(),
              s.width() + w.right() + b.left() - w.left() - b.right(),
              s.height() + w.bottom() + b.top() - w.top() - b.bottom());
  normalRect_ = w;
}

void TFrmShowURL::closeEvent(QCloseEvent* event) {
  iie_->stop();
  QDialog::closeEvent(event);
}

void TFrmShowURL::done(int result) {
  iie_->stop();
  QDialog::done(result);
}

int ShowWebPage(QWidget* owner, const QString& address) {
  TFrmShowURL page(owner);
  page.LoadUrl(address, false);
  return ShowModal(page);
}

}  // namespace zer
