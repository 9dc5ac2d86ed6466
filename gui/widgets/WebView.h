#pragma once
// The embedded web browser: no script-error dialogs, no context menu; it
// remembers the last address it was asked to load.

#include <QUrl>
#include <QWebEngineView>

namespace zer {

class WebView : public QWebEngineView {
  Q_OBJECT
 public:
  explicit WebView(QWidget* parent = nullptr);

  void loadAddress(const QString& address);
  const QString& lastAddress() const { return lastAddress_; }
  bool isLoading() const { return loading_; }

 private:
  QString lastAddress_;
  bool loading_ = false;
};

}  // namespace zer
