#pragma once
// The modal window that shows one page of the website in the embedded browser.

#include <QDialog>
#include <QRect>

namespace zer {

class WebView;

class TFrmShowURL : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmShowURL(QWidget* owner = nullptr);

  // Navigates to the address, then lays the window out (full screen or normal).
  void LoadUrl(const QString& address, bool fullScreen);
  void SetLayout(bool fullScreen);

  WebView* IIE() const { return iie_; }
  const QRect& NormalRect() const { return normalRect_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  WebView* iie_;
  QRect normalRect_;
};

// Opens the page window at the address, modally, owned by owner.
int ShowWebPage(QWidget* owner, const QString& address);

}  // namespace zer
