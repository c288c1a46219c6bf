// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "conversion/model/ground_source.h"
#include "terrain/terrain_tiles.h"

namespace wayquill {

// The terrain folder's tiles and elevation models as the ground the conversion asks: the folder
// listed and each tile and model read at most once for the object's life (a run).
class TilesGround final : public GroundSource {
  public:
    explicit TilesGround(std::string folder) : tiles_(std::move(folder)) {}
    TileState tileState(TileKey key) override { return tiles_.tileState(key); }
    std::optional<double> elevationAt_m(double latitude_deg, double longitude_deg) override {
        return tiles_.elevationAt_m(latitude_deg, longitude_deg);
    }
    void elevationsAt_m(std::span<const GroundPoint> points,
                        std::span<double> elevations_m) override {
        tiles_.elevationsAt_m(points, elevations_m);
    }
    void answersAt_m(std::span<const GroundPoint> points, std::span<double> elevations_m,
                     std::span<int> models) override {
        tiles_.elevationsAt_m(points, elevations_m, models);
    }
    std::string modelName(int model) override { return tiles_.modelName(model); }
    std::vector<std::string> unreadableModels() override { return tiles_.unreadableModels(); }

  private:
    TerrainTiles tiles_;
};

}  // namespace wayquill
