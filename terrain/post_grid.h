// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace wayquill {

// The posts a side of the two tile sizes: 3 arc-seconds apart and 1 arc-second apart.
inline constexpr int kPostsPerSide3ArcSeconds = 1201;
inline constexpr int kPostsPerSide1ArcSecond = 3601;
// A post without a height.
inline constexpr int kVoidPost = -32768;

// The posts a side of a tile file of `byteCount` bytes; 0 when no tile has that size.
int postsPerSideOfSize(std::uintmax_t byteCount);

// The ground in a square grid of `postsPerSide` x `postsPerSide` big-endian signed 16-bit posts,
// row 0 at the north edge and column 0 at the west edge. The point's place is given from the
// north-west corner in tile sides (0 to 1; beyond is taken as the nearest edge). Bilinear between
// the four posts around the point; void posts are left out and the other weights scaled up to
// sum to 1. Nothing when every post with a weight is void, or the grid is not that size.
std::optional<double> groundInPostGrid(std::span<const std::byte> posts, int postsPerSide,
                                       double fromNorth, double fromWest);

}  // namespace wayquill
