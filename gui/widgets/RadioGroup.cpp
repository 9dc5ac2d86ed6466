/*
 * Builds a horizontal row of radio buttons in one exclusive QButtonGroup whose button ids are the
 * item positions, so the group's checked id is the chosen index.
 */
#include "gui/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace zer {

TRadioGroup::TRadioGroup(const QStringList& items, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    group_->addButton(button, i);
    row->addWidget(button);
  }
  row->addStretch();
  // With no items no button is checked, and ItemIndex then returns -1.
  if (!items.isEmpty()) group_->button(0)->setChecked(true);
}

int TRadioGroup::ItemIndex() const {
  return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
  // An index with no button, negative or past the end, leaves the choice as it was.
  if (QAbstractButton* button = group_->button(index)) button->setChecked(true);
}

}  // namespace zer
