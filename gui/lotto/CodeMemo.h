#pragma once
// The memo that shows a filter result's bets: one code a line, quick to fill
// and to scroll with hundreds of thousands of lines.

#include <QPlainTextEdit>
#include <string>

namespace zer {

class TCodeMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit TCodeMemo(QWidget* parent = nullptr);

  // Shows the codes one a line ("$", CR and LF all separate codes; empty ones go),
  // in one go.
  void SetCodes(const std::string& codes);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Gives every paragraph that is not laid out yet its true number of lines.
  void CountLines();
};

}  // namespace zer
