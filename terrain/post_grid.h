// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>

namespace wayquill {

// The posts a side of the two tile sizes: 3 arc-seconds apart and 1 arc-second apart.
inline constexpr int kPostsPerSide3ArcSeconds = 1201;
inline constexpr int kPostsPerSide1ArcSecond = 3601;
// A post without a height.
inline constexpr int kVoidPost = -32768;
// No ground on Earth lies below or above these: a post or pixel beyond them is a void too (a file
// of random bytes gives voids, not a takeoff at 23,127 m).
inline constexpr double kLowestGround_m = -1000.0;
inline constexpr double kHighestGround_m = 9000.0;
inline bool isGroundHeight(double height_m) {
    return height_m >= kLowestGround_m && height_m <= kHighestGround_m;  // false for NaN
}

// The posts a side of a tile file of `byteCount` bytes; 0 when no tile has that size.
int postsPerSideOfSize(std::uintmax_t byteCount);

// The ground in a square grid of `postsPerSide` x `postsPerSide` big-endian signed 16-bit posts,
// row 0 at the north edge and column 0 at the west edge. The point's place is given from the
// north-west corner in tile sides (0 to 1; beyond is taken as the nearest edge). Bilinear between
// the four posts around the point; void posts (and posts beyond the ground's range) are left out
// and the other weights scaled up to sum to 1. Nothing when every post with a weight is void, or
// the grid is not that size.
std::optional<double> groundInPostGrid(std::span<const std::byte> posts, int postsPerSide,
                                       double fromNorth, double fromWest);

// A grid whose size has been checked: the lookup of a route's many samples, inline, with NaN
// for "nothing". The same arithmetic as groundInPostGrid, which uses it.
struct PostGrid {
    const std::byte* posts = nullptr;
    int postsPerSide = 0;  // 2 or more

    double groundOrNaN(double fromNorth, double fromWest) const {
        const int cells = postsPerSide - 1;
        const auto place = [cells](double sides) {
            // The clamp also takes NaN to the edge: NaN fails both comparisons.
            const double at = !(sides > 0) ? 0.0 : sides >= 1 ? cells : sides * cells;
            // The last post belongs to the last cell, so that the cell's far posts are in the grid.
            const int first = std::min(static_cast<int>(at), cells - 1);
            return std::pair{static_cast<std::size_t>(first), at - first};
        };
        const auto [row, rowFraction] = place(fromNorth);
        const auto [column, columnFraction] = place(fromWest);
        const auto side = static_cast<std::size_t>(postsPerSide);
        // The four posts around the point: north-west, north-east, south-west, south-east.
        const std::byte* northWest = posts + 2 * (row * side + column);
        const std::byte* southWest = northWest + 2 * side;
        const int corners[4] = {postAt(northWest), postAt(northWest + 2), postAt(southWest),
                                postAt(southWest + 2)};
        const double weights[4] = {
            (1 - rowFraction) * (1 - columnFraction), (1 - rowFraction) * columnFraction,
            rowFraction * (1 - columnFraction), rowFraction * columnFraction};
        double weighted = 0;
        double weightSum = 0;
        for (int corner = 0; corner < 4; ++corner) {
            if (!isGroundHeight(corners[corner])) continue;  // also kVoidPost
            weighted += weights[corner] * corners[corner];
            weightSum += weights[corner];
        }
        if (!(weightSum > 0)) return std::numeric_limits<double>::quiet_NaN();
        return weighted / weightSum;
    }

    // The big-endian post that starts at `at`.
    static int postAt(const std::byte* at) {
        const auto high = std::to_integer<unsigned>(at[0]);
        const auto low = std::to_integer<unsigned>(at[1]);
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | low));
    }
};

}  // namespace wayquill
