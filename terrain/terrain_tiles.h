// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>

#include "terrain/terrain_folder.h"
#include "terrain/terrain_tile.h"

namespace wayquill {

// The ground that the terrain tiles of one folder give. The folder is listed once, at first use;
// each tile is read at most once for the object's life, when first asked for, and kept. Not for
// use from two threads at once; not copied or moved, as it holds on to its own tiles.
class TerrainTiles final {
  public:
    explicit TerrainTiles(std::string folder);
    TerrainTiles(const TerrainTiles&) = delete;
    TerrainTiles& operator=(const TerrainTiles&) = delete;

    TileState tileState(TileKey key);
    std::optional<double> elevationAt_m(double latitude_deg, double longitude_deg);
    void elevationsAt_m(std::span<const GroundPoint> points, std::span<double> elevations_m);

    const std::string& folder() const { return folder_; }

  private:
    const TerrainTile& tile(TileKey key);
    // The tile of the point, or nothing for a point that is not on the earth's grid of numbers.
    const TerrainTile* tileOf(double latitude_deg, double longitude_deg);
    void listFolder();

    std::string folder_;
    bool listed_ = false;
    std::map<TileKey, TileFile> files_;  // the file each tile is read from
    std::map<TileKey, TerrainTile> tiles_;
    // The tile of the last lookup: a route's next sample is nearly always in it. The map's
    // elements stay where they are.
    const TerrainTile* lastTile_ = nullptr;
    TileBounds lastBounds_;  // of lastTile_; none before the first lookup
};

}  // namespace wayquill
