// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "platform/axis_ticks.h"

namespace wayquill {

// One axis of a plot: a range of values laid along a stretch of pixels from `start_px`, upwards
// on the screen for a negative length, and its ticks there.
class PictureAxis {
  public:
    struct Tick {
        double at_px;
        QString label;
    };

    PictureAxis() = default;
    PictureAxis(ValueRange range, double start_px, double length_px,
                const std::vector<AxisTick>& ticks);

    // Where a value lies on the screen.
    double at(double value) const {
        return start_px_ + (value - range_.low) / (range_.high - range_.low) * length_px_;
    }
    const ValueRange& range() const { return range_; }
    const std::vector<Tick>& ticks() const { return ticks_; }

  private:
    ValueRange range_{0.0, 1.0};
    double start_px_ = 0.0;
    double length_px_ = 0.0;
    std::vector<Tick> ticks_;
};

}  // namespace wayquill
