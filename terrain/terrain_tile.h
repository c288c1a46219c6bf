// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "files/mapped_file.h"
#include "terrain/ground.h"
#include "terrain/post_grid.h"
#include "terrain/tile_key.h"

namespace wayquill {

// One terrain tile as its file gave it: the posts of a plain file mapped, those of a zipped one
// unzipped into memory, or the reason there are none.
class TerrainTile {
  public:
    // A tile without a file.
    explicit TerrainTile(TileKey key) : key_(key) {}
    // Reads the tile's file, plain or zipped; a file that is no tile gives an unreadable tile.
    TerrainTile(TileKey key, const std::string& fileName, bool zipped);

    TileKey key() const { return key_; }
    TileState state() const { return state_; }
    // The ground at a point of this tile (one beyond it is taken as the nearest edge's); nothing
    // where it is unknown.
    std::optional<double> elevationAt_m(double latitude_deg, double longitude_deg) const;
    // The same with NaN for "unknown", inline for the many samples of a route.
    double groundOrNaN(double latitude_deg, double longitude_deg) const {
        if (state_ != TileState::Present) return std::numeric_limits<double>::quiet_NaN();
        // From the north and west edges, as the grid counts its rows and columns.
        const double fromNorth = (key_.latitude_deg + 1) - latitude_deg;
        const double fromWest = longitude_deg - key_.longitude_deg;
        return grid_.groundOrNaN(fromNorth, fromWest);
    }

  private:
    TileKey key_;
    TileState state_ = TileState::Missing;
    MappedFile mapped_;
    std::unique_ptr<std::byte[]> unzipped_;
    // The posts, in the mapping or the unzipped bytes; both stay where they are when the tile
    // is moved.
    PostGrid grid_;
};

}  // namespace wayquill
