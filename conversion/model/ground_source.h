// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "terrain/tile_key.h"

namespace wayquill {

// What the conversion asks of the ground, in the tiles' terms: the run answers it from the terrain
// folder's tiles, and tests with a ground of their own. Asked only while the run works out its
// terrain figures; the result carries the answers.
class GroundSource {
  public:
    virtual ~GroundSource() = default;
    // Reads the tile on first use.
    virtual TileState tileState(TileKey key) = 0;
    // Metres above sea level; nothing where the ground is unknown (no readable tile, voids).
    virtual std::optional<double> elevationAt_m(double latitude_deg, double longitude_deg) = 0;
    // The same for many points at once (`elevations_m` as long as `points`), NaN where the ground
    // is unknown: one call for all the samples of a leg rather than one for each.
    virtual void elevationsAt_m(std::span<const GroundPoint> points,
                                std::span<double> elevations_m) {
        for (std::size_t i = 0; i < points.size() && i < elevations_m.size(); ++i) {
            elevations_m[i] = elevationAt_m(points[i].latitude_deg, points[i].longitude_deg)
                                  .value_or(std::numeric_limits<double>::quiet_NaN());
        }
    }
};

}  // namespace wayquill
