// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/terrain_tile.h"

#include <utility>

#include "files/file_error.h"
#include "terrain/post_grid.h"
#include "terrain/zipped_tile.h"

namespace wayquill {

TerrainTile::TerrainTile(TileKey key, const std::string& fileName, bool zipped)
    : key_(key), state_(TileState::Unreadable) {
    if (zipped) {
        std::optional<UnzippedTile> tile = unzipTile(fileName, key);
        if (!tile) return;
        unzipped_ = std::move(tile->bytes);
        posts_ = {unzipped_.get(), tile->size};
    } else {
        try {
            mapped_ = MappedFile(fileName);
        } catch (const FileError&) {
            return;
        }
        posts_ = mapped_.bytes();
    }
    postsPerSide_ = postsPerSideOfSize(posts_.size());
    if (postsPerSide_ == 0) {
        // Of no use: the memory goes back now.
        mapped_ = MappedFile();
        unzipped_.reset();
        posts_ = {};
        return;
    }
    state_ = TileState::Present;
}

std::optional<double> TerrainTile::elevationAt_m(double latitude_deg, double longitude_deg) const {
    if (state_ != TileState::Present) return std::nullopt;
    // From the north and west edges, as the grid counts its rows and columns.
    const double fromNorth = (key_.latitude_deg + 1) - latitude_deg;
    const double fromWest = longitude_deg - key_.longitude_deg;
    return groundInPostGrid(posts_, postsPerSide_, fromNorth, fromWest);
}

}  // namespace wayquill
