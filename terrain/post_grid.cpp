// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/post_grid.h"

#include <cmath>

namespace wayquill {

// A tile is two bytes per post: 2 x 1201 x 1201 = 2,884,802 bytes, or 2 x 3601 x 3601 = 25,934,402
// bytes.
int postsPerSideOfSize(std::uintmax_t byteCount) {
    for (const int side : {kPostsPerSide3ArcSeconds, kPostsPerSide1ArcSecond}) {
        if (byteCount == 2 * static_cast<std::uintmax_t>(side) * static_cast<std::uintmax_t>(side))
            return side;
    }
    return 0;
}

std::optional<double> groundInPostGrid(std::span<const std::byte> posts, int postsPerSide,
                                       double fromNorth, double fromWest) {
    // Fewer than two posts make no cell. The size check that follows is what lets PostGrid read
    // its four corners without going past the end.
    if (postsPerSide < 2) return std::nullopt;
    const auto side = static_cast<std::size_t>(postsPerSide);
    if (posts.size() != 2 * side * side) return std::nullopt;

    const double ground = PostGrid{posts.data(), postsPerSide}.groundOrNaN(fromNorth, fromWest);
    if (std::isnan(ground)) return std::nullopt;
    return ground;
}

}  // namespace wayquill
