// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/post_grid.h"

#include <algorithm>

namespace wayquill {
namespace {

// A post's place in the grid: the cell's first row or column and how far into the cell.
struct GridPlace {
    std::size_t first = 0;
    double fraction = 0;
};

GridPlace gridPlace(double sides, int postsPerSide) {
    const int cells = postsPerSide - 1;
    // The clamp also takes NaN to the edge: NaN fails both comparisons.
    const double place = !(sides > 0) ? 0.0 : sides >= 1 ? cells : sides * cells;
    // The last post belongs to the last cell, so that the cell's far posts are in the grid.
    const int first = std::min(static_cast<int>(place), cells - 1);
    return {static_cast<std::size_t>(first), place - first};
}

// The big-endian post that starts at `at`.
int postAt(const std::byte* at) {
    const auto high = std::to_integer<unsigned>(at[0]);
    const auto low = std::to_integer<unsigned>(at[1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | low));
}

}  // namespace

int postsPerSideOfSize(std::uintmax_t byteCount) {
    for (const int side : {kPostsPerSide3ArcSeconds, kPostsPerSide1ArcSecond}) {
        if (byteCount == 2 * static_cast<std::uintmax_t>(side) * static_cast<std::uintmax_t>(side))
            return side;
    }
    return 0;
}

std::optional<double> groundInPostGrid(std::span<const std::byte> posts, int postsPerSide,
                                       double fromNorth, double fromWest) {
    if (postsPerSide < 2) return std::nullopt;
    const auto side = static_cast<std::size_t>(postsPerSide);
    if (posts.size() != 2 * side * side) return std::nullopt;

    const GridPlace row = gridPlace(fromNorth, postsPerSide);
    const GridPlace column = gridPlace(fromWest, postsPerSide);
    // The four posts around the point: north-west, north-east, south-west, south-east.
    const std::byte* northWest = posts.data() + 2 * (row.first * side + column.first);
    const std::byte* southWest = northWest + 2 * side;
    const int corners[4] = {postAt(northWest), postAt(northWest + 2), postAt(southWest),
                            postAt(southWest + 2)};
    const double weights[4] = {
        (1 - row.fraction) * (1 - column.fraction), (1 - row.fraction) * column.fraction,
        row.fraction * (1 - column.fraction), row.fraction * column.fraction};

    double weighted = 0;
    double weightSum = 0;
    for (int corner = 0; corner < 4; ++corner) {
        if (corners[corner] == kVoidPost) continue;
        weighted += weights[corner] * corners[corner];
        weightSum += weights[corner];
    }
    if (!(weightSum > 0)) return std::nullopt;
    return weighted / weightSum;
}

}  // namespace wayquill
