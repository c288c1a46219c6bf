// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "terrain/tile_key.h"

namespace wayquill {

// What a tile gives: its posts, no file for it, or a file that is no tile.
enum class TileState { Present, Missing, Unreadable };

// What a run knows of the ground. The conversion core sees only this, so that its tests can give
// it a ground of their own.
class Ground {
  public:
    virtual ~Ground() = default;
    // Reads the tile on first use.
    virtual TileState tileState(TileKey key) = 0;
    // Metres above sea level; nothing where the ground is unknown (no readable tile, voids).
    virtual std::optional<double> elevationAt_m(double latitude_deg, double longitude_deg) = 0;
};

}  // namespace wayquill
