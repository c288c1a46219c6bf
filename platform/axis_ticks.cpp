// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/axis_ticks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace wayquill {
namespace {

constexpr int kMostTicks = 8;

bool whole(double value) { return std::floor(value) == value; }

// The value with `decimals` decimals, rounded to the nearest text; an exact tie goes away from 0.
std::string fixedText(double value, int decimals) {
    char digits[400];  // a double has at most 309 integer digits
    // A tie has exactly one decimal more than asked, and that one is a 5.
    const bool tie = whole(std::ldexp(value, decimals + 1)) && !whole(std::ldexp(value, decimals));
    if (!tie) {
        if (value == 0.0) value = 0.0;  // no "-0" for a negative zero
        const auto end =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals)
                .ptr;
        return std::string(digits, end);
    }
    // The exact digits without the final 5, then one up in the last place.
    const auto end = std::to_chars(digits, digits + sizeof digits, std::abs(value),
                                   std::chars_format::fixed, decimals + 1)
                         .ptr;
    std::string text(digits, end - 1);
    if (decimals == 0) text.pop_back();  // the point
    std::size_t at = text.size();
    bool carry = true;
    while (carry && at > 0) {
        char& digit = text[--at];
        if (digit == '.') continue;
        carry = digit == '9';
        digit = carry ? '0' : static_cast<char>(digit + 1);
    }
    if (carry) text.insert(text.begin(), '1');
    return value < 0 ? '-' + text : text;
}

}  // namespace

double roundStepAbove(double value) {
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= value) return factor * power;
    }
    return 10.0 * power;
}

double roundLengthBelow(double value) {
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double factor : {5.0, 2.0}) {
        if (factor * power <= value) return factor * power;
    }
    return power;
}

std::string tickLabel(double value, double step) {
    if (std::abs(value) < step / 2) value = 0.0;  // no "-0" from a tick that sums to nearly 0
    const int decimals =
        step >= 1.0 ? 0 : std::min(6, static_cast<int>(std::ceil(-std::log10(step))));
    return fixedText(value, decimals);
}

ValueRange openedRange(double low, double high, double smallest, RangeOpening opening) {
    if (high > low) return {low, high};
    const double span = std::max(smallest, std::abs(low) * 1e-6);
    if (opening == RangeOpening::UpFromTheValue) return {low, low + span};
    return {low - span / 2, low + span / 2};
}

std::vector<AxisTick> axisTicks(ValueRange range, int wanted) {
    std::vector<AxisTick> ticks;
    if (!(range.high > range.low)) return ticks;
    const double step =
        roundStepAbove((range.high - range.low) / std::clamp(wanted, 1, kMostTicks));
    const double first = std::ceil(range.low / step) * step;
    // Counted, not summed: a step below the spacing of huge values would never get anywhere.
    for (int i = 0; i <= kMostTicks + 1; ++i) {
        const double value = first + i * step;
        if (value > range.high) break;
        if (!ticks.empty() && value == ticks.back().value) break;
        ticks.push_back({value, tickLabel(value, step)});
    }
    return ticks;
}

}  // namespace wayquill
