// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/relief_shading.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "conversion/model/geo_frame.h"

namespace wayquill {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// The rise per metre along a row or a column of posts, `values(i)` giving the ground at post i of
// `count`: between the posts `reach` to either side of post `at`, nearer ones where those are
// beyond the grid or unknown; between the post itself and one side where the other has none.
template <typename Values>
std::optional<double> rise(const Values& values, int at, int count, int reach, double spacing_m) {
    // The farthest known post within reach on one side, `step` -1 or 1; `at` when there is none.
    const auto farthestKnown = [&](int step) {
        for (int distance = reach; distance > 0; --distance) {
            const int post = at + step * distance;
            if (post >= 0 && post < count && std::isfinite(values(post))) return post;
        }
        return at;
    };
    const int before = farthestKnown(-1);
    const int after = farthestKnown(1);
    if (before == after) return std::nullopt;
    return (values(after) - values(before)) / ((after - before) * spacing_m);
}

}  // namespace

std::vector<double> hillshade(const ReliefGrid& grid, double baseline_m) {
    std::vector<double> shade(grid.ground_m.size(), kNotANumber);
    if (grid.columns < 2 || grid.rows < 2 ||
        grid.ground_m.size() != static_cast<std::size_t>(grid.columns) * grid.rows)
        return shade;
    // The light from the north-west (azimuth 315 degrees), 45 degrees above the horizon: towards
    // it is west, north and up.
    const double horizontal = std::cos(std::numbers::pi / 4);
    const double lightEast = -horizontal * std::numbers::sqrt2 / 2;
    const double lightNorth = horizontal * std::numbers::sqrt2 / 2;
    const double lightUp = std::sin(std::numbers::pi / 4);

    const double northSpacing_m =
        std::abs(grid.north_deg - grid.south_deg) / (grid.rows - 1) * kMetresPerDegree;
    const double eastSpacing_deg = std::abs(grid.east_deg - grid.west_deg) / (grid.columns - 1);
    if (!(northSpacing_m > 0.0) || !(eastSpacing_deg > 0.0)) return shade;
    const auto reachFor = [&](double spacing_m) {
        return static_cast<int>(std::clamp(std::round(baseline_m / spacing_m), 1.0, 1e6));
    };
    const int northReach = reachFor(northSpacing_m);
    for (int row = 0; row < grid.rows; ++row) {
        const double latitude =
            grid.north_deg + (grid.south_deg - grid.north_deg) * row / (grid.rows - 1);
        const double eastSpacing_m = eastSpacing_deg * kMetresPerDegree * eastShrinkAt(latitude);
        const int eastReach = reachFor(eastSpacing_m);
        for (int column = 0; column < grid.columns; ++column) {
            if (!std::isfinite(grid.at(column, row))) continue;
            const std::optional<double> eastward =
                rise([&](int each) { return grid.at(each, row); }, column, grid.columns, eastReach,
                     eastSpacing_m);
            // Row numbers grow southwards: northwards is towards the rows before.
            const std::optional<double> northward =
                rise([&](int each) { return grid.at(column, grid.rows - 1 - each); },
                     grid.rows - 1 - row, grid.rows, northReach, northSpacing_m);
            if (!eastward || !northward) continue;
            // The surface's normal (-dz/dx, -dz/dy, 1), made of unit length, against the light.
            const double length = std::sqrt(*eastward * *eastward + *northward * *northward + 1);
            const double lit =
                (-*eastward * lightEast - *northward * lightNorth + lightUp) / length;
            shade[static_cast<std::size_t>(row) * grid.columns + column] = std::max(0.0, lit);
        }
    }
    return shade;
}

}  // namespace wayquill
