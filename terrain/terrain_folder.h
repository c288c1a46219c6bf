// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

// A file of a terrain folder that GDAL may read as an elevation model: "swiss_2m.tif", by its
// extension ".tif", ".tiff", ".vrt" or ".asc" in either case.
struct ModelFile {
    std::string name;     // as the folder has it
    bool regular = true;  // as for TileFile: a name of anything else is unreadable, never opened
    // What tells whether the file changed since its footprint was noted; 0 when not regular.
    std::uintmax_t size = 0;
    std::int64_t modified_ns = 0;
};
bool isModelFileName(std::string_view name);

// The folder listed once: its tiles' names and its models' names, each in no particular order.
struct TerrainFolderListing {
    std::vector<TileFile> tiles;
    std::vector<ModelFile> models;
};
TerrainFolderListing listTerrainFolder(const std::string& folder);

// How many tile files and elevation models (regular files or links to them) the folder holds.
struct TerrainFileCount {
    std::size_t tiles = 0;
    std::size_t models = 0;
};
TerrainFileCount countTerrainFiles(const std::string& folder);

}  // namespace wayquill
