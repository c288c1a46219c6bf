// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/terrain_tiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <tuple>
#include <utility>

namespace wayquill {
namespace {

// Of two files of one tile (a plain and a zipped one, or names that differ in case), a regular
// file; then the plain one, which is mapped rather than unzipped; then the first name, so that the
// choice does not hang on the order of the folder's listing.
bool preferred(const TileFile& file, const TileFile& other) {
    return std::tuple(!file.regular, file.zipped, std::string_view(file.name)) <
           std::tuple(!other.regular, other.zipped, std::string_view(other.name));
}

// The longer side of a tile's post cell on the ground, in metres: the north-south one.
double postSpacing_m(int postsPerSide) {
    constexpr double kEarthRadius_m = 6371008.8;
    constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
    return kEarthRadius_m * kRadiansPerDegree / (postsPerSide - 1);
}

}  // namespace

TerrainTiles::TerrainTiles(std::string folder, std::string footprintCache)
    : folder_(std::move(folder)), footprintCache_(std::move(footprintCache)) {}

void TerrainTiles::listFolder() {
    listed_ = true;
    TerrainFolderListing listing = listTerrainFolder(folder_);
    models_ =
        std::make_unique<ElevationModels>(folder_, std::move(listing.models), footprintCache_);
    for (TileFile& file : listing.tiles) {
        const auto [place, added] = files_.try_emplace(file.key, file);
        if (!added && preferred(file, place->second)) place->second = std::move(file);
    }
}

const TerrainTile& TerrainTiles::tile(TileKey key) {
    if (const auto known = tiles_.find(key); known != tiles_.end()) return known->second;
    if (!listed_) listFolder();
    const auto file = files_.find(key);
    if (file == files_.end()) return tiles_.try_emplace(key, key).first->second;
    // A name of no regular file is not opened at all.
    if (!file->second.regular)
        return tiles_.try_emplace(key, key, TileState::Unreadable).first->second;
    const std::string fileName = folder_ + "/" + file->second.name;
    return tiles_.try_emplace(key, key, fileName, file->second.zipped).first->second;
}

TileState TerrainTiles::tileState(TileKey key) { return tile(key).state(); }

const TerrainTile* TerrainTiles::tileOf(double latitude_deg, double longitude_deg) {
    // A route's next sample is nearly always in the tile of the last: a comparison finds it
    // (and lets no value that is not a number through).
    if (!lastBounds_.contains(latitude_deg, longitude_deg)) {
        if (!std::isfinite(latitude_deg) || !std::isfinite(longitude_deg)) return nullptr;
        lastTile_ = &tile(tileKeyAt(latitude_deg, longitude_deg));
        lastBounds_ = TileBounds(lastTile_->key());
    }
    return lastTile_;
}

std::optional<double> TerrainTiles::elevationAt_m(double latitude_deg, double longitude_deg) {
    if (!listed_) listFolder();
    if (!models_->empty()) {
        const GroundPoint point{latitude_deg, longitude_deg};
        double ground_m = 0.0;
        int model = kNoModel;
        elevationsAt_m(std::span(&point, 1), std::span(&ground_m, 1), std::span(&model, 1));
        if (std::isnan(ground_m)) return std::nullopt;
        return ground_m;
    }
    const TerrainTile* at = tileOf(latitude_deg, longitude_deg);
    return at ? at->elevationAt_m(latitude_deg, longitude_deg) : std::nullopt;
}

void TerrainTiles::elevationsAt_m(std::span<const GroundPoint> points,
                                  std::span<double> elevations_m) {
    const std::size_t count = std::min(points.size(), elevations_m.size());
    if (!listed_) listFolder();
    if (models_->empty()) return tilesAt_m(points.first(count), elevations_m, {});
    for (std::size_t first = 0; first < count; first += kModelBlock) {
        std::array<int, kModelBlock> models;
        const std::size_t block = std::min(count - first, kModelBlock);
        elevationsAt_m(points.subspan(first, block), elevations_m.subspan(first, block),
                       std::span(models.data(), block));
    }
}

void TerrainTiles::elevationsAt_m(std::span<const GroundPoint> points,
                                  std::span<double> elevations_m, std::span<int> models) {
    const std::size_t count = std::min({points.size(), elevations_m.size(), models.size()});
    if (!listed_) listFolder();
    tilesAt_m(points.first(count), elevations_m, models);
}

// The ground of the points' tiles, a run of points in one tile at a time; with models, what the
// models answer better.
void TerrainTiles::tilesAt_m(std::span<const GroundPoint> points, std::span<double> elevations_m,
                             std::span<int> models) {
    const std::size_t count = points.size();
    const bool withModels = !models.empty() && !models_->empty();
    for (std::size_t i = 0; i < count;) {
        const std::size_t runStart = i;
        const TerrainTile* at = tileOf(points[i].latitude_deg, points[i].longitude_deg);
        const std::optional<TerrainTile::Lookup> tile = at ? at->lookup() : std::nullopt;
        if (!tile) {
            elevations_m[i++] = std::numeric_limits<double>::quiet_NaN();
            // The run of points of this tile without ground.
            const TileBounds bounds = at ? lastBounds_ : TileBounds();
            while (i < count && bounds.contains(points[i].latitude_deg, points[i].longitude_deg))
                elevations_m[i++] = std::numeric_limits<double>::quiet_NaN();
        } else {
            // The run of points in this tile, with what its lookups need held apart from the
            // object.
            const TerrainTile::Lookup lookup = *tile;
            const TileBounds bounds = lastBounds_;
            do {
                elevations_m[i] =
                    lookup.groundOrNaN(points[i].latitude_deg, points[i].longitude_deg);
                ++i;
            } while (i < count && bounds.contains(points[i].latitude_deg, points[i].longitude_deg));
        }
        if (!withModels) continue;
        const std::size_t run = i - runStart;
        const auto file = at ? files_.find(at->key()) : files_.end();
        const SourceRank rank{
            tile ? postSpacing_m(tile->grid.postsPerSide) : 0.0,
            file != files_.end() ? std::string_view(file->second.name) : std::string_view()};
        models_->answer(points.subspan(runStart, run), rank, elevations_m.subspan(runStart, run),
                        models.subspan(runStart, run));
    }
    if (!models.empty() && !withModels) std::fill(models.begin(), models.end(), kNoModel);
}

std::vector<std::string> TerrainTiles::unreadableModels() {
    if (!listed_) listFolder();
    return models_->unreadable();
}

}  // namespace wayquill
