// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/picture_axis.h"

#include "platform/qt_text.h"

namespace wayquill {

PictureAxis::PictureAxis(ValueRange range, double start_px, double length_px,
                         const std::vector<AxisTick>& ticks)
    : range_(range), start_px_(start_px), length_px_(length_px) {
    ticks_.reserve(ticks.size());
    // Tick values become pixel positions once, here: with range 0 to 100, start 200 and length
    // -100, the value 50 lies at 150.
    for (const AxisTick& tick : ticks) ticks_.push_back({at(tick.value), toQString(tick.label)});
}

}  // namespace wayquill
