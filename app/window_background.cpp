// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_background.h"

#include <QMouseEvent>

namespace wayquill {

WindowBackground::WindowBackground(QWidget* parent) : QWidget(parent) {}

void WindowBackground::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    // A label or the free part of a check box ignores the click and Qt passes it up to here.
    if (childAt(event->position().toPoint()) == nullptr) emit doubleClicked();
}

}  // namespace wayquill
