#pragma once
// A row of radio buttons that answers with the index of the chosen one, like
// the radio groups of the original layouts.

#include <QStringList>
#include <QWidget>

class QButtonGroup;

namespace zer {

class TRadioGroup : public QWidget {
  Q_OBJECT
 public:
  // The items side by side, each as wide as its text; the first one chosen.
  explicit TRadioGroup(const QStringList& items, QWidget* parent = nullptr);

  int ItemIndex() const;
  void SetItemIndex(int index);

 private:
  QButtonGroup* group_;
};

}  // namespace zer
