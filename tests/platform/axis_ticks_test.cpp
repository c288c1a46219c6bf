// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of the profile's axes and the route's scale bar: the ticks and their labels as
// the pictures draw them.
#include "platform/axis_ticks.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace wayquill {
namespace {

struct Expected {
    double value;
    std::string label;
};

TEST(AxisTicks, RoundStepsFromLowToHighWithLabelsOfTheStepsDecimals) {
    const auto around = [](double value) {
        return openedRange(value, value, 20.0, RangeOpening::AroundTheValue);
    };
    const auto upFrom = [](double value) {
        return openedRange(value, value, 20.0, RangeOpening::UpFromTheValue);
    };
    const struct {
        const char* name;
        ValueRange range;
        int wanted;
        std::vector<Expected> ticks;
    } cases[] = {
        {"0..1",
         {0, 1},
         5,
         {{0, "0.0"}, {0.2, "0.2"}, {0.4, "0.4"}, {0.6, "0.6"}, {0.8, "0.8"}, {1, "1.0"}}},
        {"0..1 in halves", {0, 1}, 2, {{0, "0.0"}, {0.5, "0.5"}, {1, "1.0"}}},
        {"0..7", {0, 7}, 5, {{0, "0"}, {2, "2"}, {4, "4"}, {6, "6"}}},
        {"58..81", {58, 81}, 5, {{60, "60"}, {65, "65"}, {70, "70"}, {75, "75"}, {80, "80"}}},
        // The first tick sums to -0: it reads "0".
        {"-3..1200",
         {-3, 1200},
         8,
         {{0, "0"},
          {200, "200"},
          {400, "400"},
          {600, "600"},
          {800, "800"},
          {1000, "1000"},
          {1200, "1200"}}},
        {"below zero", {-0.35, -0.05}, 3, {{-0.3, "-0.3"}, {-0.2, "-0.2"}, {-0.1, "-0.1"}}},
        // All waypoints at 30 m: the altitude axis opens to 20..40.
        {"a single value",
         around(30),
         5,
         {{20, "20"}, {25, "25"}, {30, "30"}, {35, "35"}, {40, "40"}}},
        // A route in one place: the distance axis opens upwards from 0 to 20.
        {"a zero-width range",
         upFrom(0),
         8,
         {{0, "0"}, {5, "5"}, {10, "10"}, {15, "15"}, {20, "20"}}},
        // Neighbouring huge values are 16 apart: one tick, not ten of the same.
        {"huge values", {1e17, 1e17 + 16}, 5, {{1e17, "100000000000000000"}}},
        // Wanted counts outside 1..8 are taken as 1 and 8.
        {"none wanted", {0, 7}, 0, {{0, "0"}}},
        {"many wanted",
         {0, 7},
         20,
         {{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}}},
        {"empty", {5, 5}, 5, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<AxisTick> ticks = axisTicks(test.range, test.wanted);
        ASSERT_EQ(ticks.size(), test.ticks.size());
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_DOUBLE_EQ(ticks[i].value, test.ticks[i].value) << i;
            EXPECT_EQ(ticks[i].label, test.ticks[i].label) << i;
        }
    }
}

TEST(AxisTicks, ASingleValueOpensAroundItOrUpwards) {
    const struct {
        double value;
        RangeOpening opening;
        double low;
        double high;
    } cases[] = {
        {30, RangeOpening::AroundTheValue, 20, 40},
        {0, RangeOpening::UpFromTheValue, 0, 20},
        // A huge value opens by a millionth of it.
        {1e9, RangeOpening::AroundTheValue, 1e9 - 500, 1e9 + 500},
        {-1e9, RangeOpening::UpFromTheValue, -1e9, -1e9 + 1000},
    };
    for (const auto& test : cases) {
        const ValueRange opened = openedRange(test.value, test.value, 20.0, test.opening);
        EXPECT_DOUBLE_EQ(opened.low, test.low) << test.value;
        EXPECT_DOUBLE_EQ(opened.high, test.high) << test.value;
    }
    // A range that is not empty stays as it is, whichever way it would open.
    const ValueRange kept = openedRange(58, 81, 20.0, RangeOpening::UpFromTheValue);
    EXPECT_EQ(kept.low, 58);
    EXPECT_EQ(kept.high, 81);
}

TEST(AxisTicks, LabelsHaveTheStepsDecimalsAndRoundHalfwayAwayFromZero) {
    const struct {
        double value;
        double step;
        std::string_view label;
    } cases[] = {
        {2.5, 1, "3"},           {-2.5, 1, "-3"},
        {0.125, 0.01, "0.13"},   {12345.678, 100, "12346"},
        {9.96, 0.1, "10.0"},     {1e-9, 0.1, "0.0"},
        {-0.04, 0.1, "0.0"},      // nearer to 0 than half a step: no "-0.0"
        {0.3, 1e-9, "0.300000"},  // six decimals at most
        {50, 50, "50"},           // the scale bar's length
        {0.002, 0.002, "0.002"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(tickLabel(test.value, test.step), test.label) << test.value << " " << test.step;
    }
}

TEST(AxisTicks, RoundStepsAboveAndLengthsBelow) {
    const struct {
        double value;
        double stepAbove;
        double lengthBelow;
    } cases[] = {
        {0.2, 0.2, 0.2}, {1.4, 2, 1}, {4.6, 5, 2},           {150.4, 200, 100},
        {1, 1, 1},       {7, 10, 5},  {0.003, 0.005, 0.002}, {1e6 + 1, 2e6, 1e6},
    };
    for (const auto& test : cases) {
        EXPECT_DOUBLE_EQ(roundStepAbove(test.value), test.stepAbove) << test.value;
        EXPECT_DOUBLE_EQ(roundLengthBelow(test.value), test.lengthBelow) << test.value;
    }
}

}  // namespace
}  // namespace wayquill
