// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "terrain/tile_key.h"

namespace wayquill {

// Where the terrain tiles are when the user has chosen no folder: $XDG_DATA_HOME/wayquill/terrain,
// or HOME/.local/share/wayquill/terrain when XDG_DATA_HOME is unset, empty or not absolute.
// Empty when neither is known. The caller reads the environment and hands over its values.
std::string defaultTerrainFolder(const char* xdgDataHome, const char* home);

// A file of a terrain folder whose name is a tile's.
struct TileFile {
    TileKey key;
    bool zipped = false;
    std::string name;  // as the folder has it
    // A regular file or a link to one; anything else (a folder, a FIFO, a device, a link to one, a
    // loop of links) is an unreadable tile, never opened.
    bool regular = true;
};

// The folder's names of tiles, in no particular order: "N46E007.hgt" or "N46E007.hgt.zip" in
// either case, whatever kind of file they name. Empty for a folder that does not exist or cannot
// be read.
std::vector<TileFile> tileFilesIn(const std::string& folder);

// How many tile files the folder holds (regular files or links to them); 0 for a folder that does
// not exist.
std::size_t countTerrainTiles(const std::string& folder);

}  // namespace wayquill
