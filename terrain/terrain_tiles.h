// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "terrain/elevation_models.h"
#include "terrain/model_footprints.h"
#include "terrain/terrain_folder.h"
#include "terrain/terrain_tile.h"

namespace wayquill {

// The ground that the terrain tiles and elevation models of one folder give: at each point the
// finest source with known ground there. The folder is listed once, at first use; each tile is
// read at most once for the object's life, when first asked for, and kept, and so is each model
// (ElevationModels). Not for use from two threads at once; not copied or moved, as it holds on to
// its own tiles.
class TerrainTiles final {
  public:
    // The models' footprints are noted between runs in `footprintCache` (empty: not noted).
    explicit TerrainTiles(std::string folder,
                          std::string footprintCache = footprintCacheFileOfEnvironment());
    TerrainTiles(const TerrainTiles&) = delete;
    TerrainTiles& operator=(const TerrainTiles&) = delete;

    TileState tileState(TileKey key);
    std::optional<double> elevationAt_m(double latitude_deg, double longitude_deg);
    void elevationsAt_m(std::span<const GroundPoint> points, std::span<double> elevations_m);
    // The same, with the model that answered each point (`models` as long as `points`): its
    // index for modelName, or kNoModel where the point's tile answered or nothing did.
    void elevationsAt_m(std::span<const GroundPoint> points, std::span<double> elevations_m,
                        std::span<int> models);
    const std::string& modelName(int model) const { return models_->name(model); }
    // The folder's models that cannot be read, by file name.
    std::vector<std::string> unreadableModels();

    const std::string& folder() const { return folder_; }

  private:
    const TerrainTile& tile(TileKey key);
    // The tile of the point, or nothing for a point that is not on the earth's grid of numbers.
    const TerrainTile* tileOf(double latitude_deg, double longitude_deg);
    void listFolder();
    void tilesAt_m(std::span<const GroundPoint> points, std::span<double> elevations_m,
                   std::span<int> models);

    // Points asked of the models at a time.
    static constexpr std::size_t kModelBlock = 256;

    std::string folder_;
    std::string footprintCache_;
    std::unique_ptr<ElevationModels> models_;
    bool listed_ = false;
    std::map<TileKey, TileFile> files_;  // the file each tile is read from
    std::map<TileKey, TerrainTile> tiles_;
    // The tile of the last lookup: a route's next sample is nearly always in it. The map's
    // elements stay where they are.
    const TerrainTile* lastTile_ = nullptr;
    TileBounds lastBounds_;  // of lastTile_; none before the first lookup
};

}  // namespace wayquill
