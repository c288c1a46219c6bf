// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "conversion/model/flight_route.h"
#include "conversion/model/ground_source.h"

namespace wayquill {

// Ground heights on a regular grid of posts over an area: row 0 on the north edge, the last row
// on the south edge, column 0 on the west edge, the last column on the east edge. Plain values,
// so that the route picture shades the relief without reading a tile.
struct ReliefGrid {
    double north_deg = 0.0;
    double south_deg = 0.0;
    double west_deg = 0.0;
    double east_deg = 0.0;
    int columns = 0;
    int rows = 0;
    std::vector<double> ground_m{};  // row by row; not-a-number where the ground is unknown
    // The longitudes counted across the date line, on from 180 to the east: a grid around a route
    // that crosses it.
    bool acrossDateLine = false;

    // Too few posts for a slope, or no ground known at any of them.
    bool empty() const;
    double at(int column, int row) const {
        return ground_m[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                        static_cast<std::size_t>(column)];
    }
};

// Posts per side of the relief grid: finer than a picture needs at the tiles' spacing for a
// mission's few hundred metres, and quick to sample.
inline constexpr int kReliefPosts = 128;

// The ground on a grid of `posts` x `posts` over a square around the route's waypoints and points
// of interest, three times as wide as the larger of their spans, so that the relief fills the
// route picture also where it is wider than the route. Only the tiles in `presentTiles` are asked
// (the tiles the run already read): a post elsewhere is unknown. Around a route across the date
// line, the grid's longitudes go on from 180 to the east, as the route picture counts them. Empty
// for a route with no position on the globe, or one that spans more than half of it.
ReliefGrid sampleRelief(GroundSource& ground, const FlightRoute& route,
                        const std::vector<TileKey>& presentTiles, int posts = kReliefPosts);

}  // namespace wayquill
