// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace wayquill {

// Each button's id in the group equals its place, so checkedId gives the item index directly.
RadioGroup::RadioGroup(int itemCount, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);  // the buttons belong together
    for (int index = 0; index < itemCount; ++index) {
        auto* button = new QRadioButton(this);
        group_->addButton(button, index);
        layout->addWidget(button);
        items_.push_back(button);
    }
}

void RadioGroup::setItemTexts(const QStringList& captions) {
    for (int index = 0; index < count() && index < captions.size(); ++index)
        items_[static_cast<std::size_t>(index)]->setText(captions[index]);
}

// checkedId returns −1 while no button is checked, as at first.
int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    if (QRadioButton* button = item(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; unchecking the last needs the group's leave.
    if (QAbstractButton* checked = group_->checkedButton()) {
        // Turning exclusivity off lets the checked button be unchecked. It is turned back on
        // afterwards, so clicks still switch between the buttons.
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

QRadioButton* RadioGroup::item(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

}  // namespace wayquill
