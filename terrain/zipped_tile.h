// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "terrain/tile_key.h"

namespace wayquill {

// A tile's bytes unzipped into memory.
struct UnzippedTile {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size = 0;
};

// Unzips the tile `key` from the zip file `fileName`: its member named like the tile with ".hgt"
// (letters in either case, in any folder of the zip) that has a tile's size. Nothing when the
// file is no zip, holds no such member, or the member does not unzip whole.
std::optional<UnzippedTile> unzipTile(const std::string& fileName, TileKey key);

}  // namespace wayquill
