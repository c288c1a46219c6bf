// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace wayquill {

// The colour of what needs the user's eye: the stretches of a flight above the height limit, a
// field's text that does not read. Red enough on light and dark palettes alike.
inline QColor warningColour() { return QColor(214, 39, 40); }

}  // namespace wayquill
