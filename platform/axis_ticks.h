// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arithmetic of the flight pictures' axes and scale bar, without Qt: round steps, the ticks
// of an axis and their labels.
#include <string>
#include <vector>

namespace wayquill {

// The smallest of 1, 2 and 5 times a power of ten that is at least `value` (> 0).
double roundStepAbove(double value);
// The largest of 1, 2 and 5 times a power of ten that is at most `value` (> 0).
double roundLengthBelow(double value);

// A number on an axis or the scale bar: as many decimals as `step` (> 0) needs, at most 6, "."
// always; a value nearer to 0 than half a step is "0". A value halfway between two texts takes the
// one away from 0 ("2.5" with no decimals is "3").
std::string tickLabel(double value, double step);

struct ValueRange {
    double low = 0.0;
    double high = 0.0;
};

// How a range of a single value opens: around it (altitudes) or upwards from it (distances,
// which start at 0).
enum class RangeOpening { AroundTheValue, UpFromTheValue };

// A range that is never empty: a range of a single value grows to `smallest` (or by a millionth of
// the value, for huge values, whose neighbours are far apart).
ValueRange openedRange(double low, double high, double smallest, RangeOpening opening);

struct AxisTick {
    double value;
    std::string label;
};

// The ticks of an axis over `range`: the multiples of the round step that divides the range into
// about `wanted` parts (1 to 8), from low to high, with their labels. At most 10; none for an
// empty range.
std::vector<AxisTick> axisTicks(ValueRange range, int wanted);

}  // namespace wayquill
