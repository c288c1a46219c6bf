// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/terrain_tile.h"

#include <cmath>
#include <span>
#include <utility>

#include "files/file_error.h"
#include "terrain/zipped_tile.h"

namespace wayquill {

// The state starts as Unreadable, so every early return leaves the tile unreadable with no posts.
TerrainTile::TerrainTile(TileKey key, const std::string& fileName, bool zipped)
    : key_(key), state_(TileState::Unreadable) {
    std::span<const std::byte> posts;
    if (zipped) {
        std::optional<UnzippedTile> tile = unzipTile(fileName, key);
        if (!tile) return;
        unzipped_ = std::move(tile->bytes);
        // The span points into the heap buffer, which keeps its address when the unique_ptr is
        // moved.
        posts = {unzipped_.get(), tile->size};
    } else {
        try {
            // A FileError from mapping leaves the tile unreadable instead of propagating.
            mapped_ = MappedFile(fileName);
        } catch (const FileError&) {
            return;
        }
        posts = mapped_.bytes();
    }
    const int postsPerSide = postsPerSideOfSize(posts.size());
    if (postsPerSide == 0) {
        // Of no use: the memory goes back now.
        mapped_ = MappedFile();
        unzipped_.reset();
        return;
    }
    // The state becomes Present only here, once the posts have a known tile size.
    grid_ = PostGrid{posts.data(), postsPerSide};
    state_ = TileState::Present;
}

std::optional<double> TerrainTile::elevationAt_m(double latitude_deg, double longitude_deg) const {
    const std::optional<Lookup> tile = lookup();
    if (!tile) return std::nullopt;
    // A tile spans one degree, so the offsets in degrees are already in tile sides.
    const double ground = tile->groundOrNaN(latitude_deg, longitude_deg);
    if (std::isnan(ground)) return std::nullopt;
    return ground;
}

}  // namespace wayquill
