// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "files/mapped_file.h"
#include "terrain/post_grid.h"
#include "terrain/tile_key.h"

namespace wayquill {

// One terrain tile as its file gave it: the posts of a plain file mapped, those of a zipped one
// unzipped into memory, or the reason there are none.
class TerrainTile {
  public:
    // A tile without a file (or with a name that is no regular file: unreadable).
    explicit TerrainTile(TileKey key, TileState state = TileState::Missing)
        : key_(key), state_(state) {}
    // Reads the tile's file, plain or zipped; a file that is no tile gives an unreadable tile.
    TerrainTile(TileKey key, const std::string& fileName, bool zipped);

    TileKey key() const { return key_; }
    TileState state() const { return state_; }
    // The ground at a point of this tile (one beyond it is taken as the nearest edge's); nothing
    // where it is unknown.
    std::optional<double> elevationAt_m(double latitude_deg, double longitude_deg) const;
    // What the lookups of many points of the tile need, small enough to stay in registers while
    // a route's samples go through it; nothing when the tile gives no ground.
    struct Lookup {
        double north_deg = 0.0;
        double west_deg = 0.0;
        PostGrid grid;
        // The ground at a point of the tile, NaN where it is unknown.
        double groundOrNaN(double latitude_deg, double longitude_deg) const {
            // From the north and west edges, as the grid counts its rows and columns.
            return grid.groundOrNaN(north_deg - latitude_deg, longitude_deg - west_deg);
        }
    };
    std::optional<Lookup> lookup() const {
        if (state_ != TileState::Present) return std::nullopt;
        return Lookup{static_cast<double>(key_.latitude_deg + 1),
                      static_cast<double>(key_.longitude_deg), grid_};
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
