#include "gui/widgets/WebView.h"

#include <QWebEnginePage>

namespace zer {
namespace {

// Script messages and errors go nowhere: the user never sees a script dialog for them.
class QuietPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                const QString&) override {}
};

}  // namespace

WebView::WebView(QWidget* parent) : QWebEngineView(parent) {
  setPage(new QuietPage(this));
  setContextMenuPolicy(Qt::NoContextMenu);
  connect(this, &QWebEngineView::loadStarted, this, [this] { loading_ = true; });
  connect(this, &QWebEngineView::loadFinished, this, [this] { loading_ = false; });
}

void WebView::loadAddress(const QString& address) {
  lastAddress_ = address;
  load(QUrl(address, QUrl::TolerantMode));
}

}  // namespace zer
