// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "terrain/tile_key.h"

namespace wayquill {

// What the conversion asks of the ground, in the tiles' terms: the run answers it from the terrain
// folder's tiles and elevation models, and tests with a ground of their own. Asked only while the
// run works out its terrain figures; the result carries the answers.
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
    // The same, with the elevation model that answered each point (`models` as long as
    // `points`): an index for modelName, or kNoModel where the point's tile answered or nothing
    // did.
    virtual void answersAt_m(std::span<const GroundPoint> points, std::span<double> elevations_m,
                             std::span<int> models) {
        elevationsAt_m(points, elevations_m);
        std::fill(models.begin(), models.end(), kNoModel);
    }
    // An elevation model's file name ("swiss_2m.tif").
    virtual std::string modelName(int /*model*/) { return {}; }
    // The folder's elevation models that cannot be read or placed, by file name.
    virtual std::vector<std::string> unreadableModels() { return {}; }
};

}  // namespace wayquill
