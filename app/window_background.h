// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace wayquill {

// The window's own surface, behind its components. It reports double-clicks that land on itself
// and swallows those that a component ignored, so that they never count as the window's own.
class WindowBackground : public QWidget {
    Q_OBJECT

  public:
    explicit WindowBackground(QWidget* parent);

  signals:
    void doubleClicked();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace wayquill
