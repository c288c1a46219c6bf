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

int postAt(std::span<const std::byte> posts, std::size_t index) {
    const auto high = std::to_integer<unsigned>(posts[2 * index]);
    const auto low = std::to_integer<unsigned>(posts[2 * index + 1]);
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
    const std::size_t northWest = row.first * side + column.first;
    const std::size_t indices[4] = {northWest, northWest + 1, northWest + side,
                                    northWest + side + 1};
    const double weights[4] = {
        (1 - row.fraction) * (1 - column.fraction), (1 - row.fraction) * column.fraction,
        row.fraction * (1 - column.fraction), row.fraction * column.fraction};

    double weighted = 0;
    double weightSum = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const int post = postAt(posts, indices[corner]);
        if (post == kVoidPost) continue;
        weighted += weights[corner] * post;
        weightSum += weights[corner];
    }
    if (!(weightSum > 0)) return std::nullopt;
    return weighted / weightSum;
}

}  // namespace wayquill
