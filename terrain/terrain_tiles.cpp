// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/terrain_tiles.h"

#include <algorithm>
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

}  // namespace

TerrainTiles::TerrainTiles(std::string folder) : folder_(std::move(folder)) {}

void TerrainTiles::listFolder() {
    listed_ = true;
    for (TileFile& file : tileFilesIn(folder_)) {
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
    const TerrainTile* at = tileOf(latitude_deg, longitude_deg);
    return at ? at->elevationAt_m(latitude_deg, longitude_deg) : std::nullopt;
}

void TerrainTiles::elevationsAt_m(std::span<const GroundPoint> points,
                                  std::span<double> elevations_m) {
    const std::size_t count = std::min(points.size(), elevations_m.size());
    for (std::size_t i = 0; i < count;) {
        const TerrainTile* at = tileOf(points[i].latitude_deg, points[i].longitude_deg);
        const std::optional<TerrainTile::Lookup> tile = at ? at->lookup() : std::nullopt;
        if (!tile) {
            elevations_m[i++] = std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        // The run of points in this tile, with what its lookups need held apart from the object.
        const TerrainTile::Lookup lookup = *tile;
        const TileBounds bounds = lastBounds_;
        do {
            elevations_m[i] = lookup.groundOrNaN(points[i].latitude_deg, points[i].longitude_deg);
            ++i;
        } while (i < count && bounds.contains(points[i].latitude_deg, points[i].longitude_deg));
    }
}

}  // namespace wayquill
