// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace wayquill {

// Radio buttons of which one is checked, one below the other, known by their place: the checked
// one's index is the group's item index, as a stored setting holds it.
class RadioGroup : public QWidget {
    Q_OBJECT

  public:
    // The buttons are made here, so that they take their place in the focus chain.
    RadioGroup(int itemCount, QWidget* parent = nullptr);

    // The buttons' captions, in order; extra captions are passed over.
    void setItemTexts(const QStringList& captions);
    // The checked button's index; -1 when none is.
    int itemIndex() const;
    // Checks the button of that index; an index of no button checks none.
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    int count() const { return static_cast<int>(items_.size()); }

  private:
    QButtonGroup* group_;
    std::vector<QRadioButton*> items_;
};

}  // namespace wayquill
