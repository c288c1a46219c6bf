// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace wayquill {

// The application's busy cursor while the object lives.
class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace wayquill
