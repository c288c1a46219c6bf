// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/tile_key.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace wayquill {
namespace {

// Checks how points, tile keys, tile names and tile file names map onto each other. tileKeyAt
// picks a tile from a point, and tileName must name it as the cases expect. Keys named by tileName
// must read back through tileKeyFromFileName with either suffix. readTileFileName must accept
// exactly the file names that tileKeyFromFileName accepts, and say which of them are zipped.
// Points that are not finite or lie far outside the earth must still give a key, but its name must
// not read back as a tile.
struct PointCase {
    double latitude_deg;
    double longitude_deg;
    std::string tile;
};

TEST(TileKey, APointIsInTheTileTheFloorsOfItsLatitudeAndLongitudeName) {
    // Each coordinate is floored, so -0.5 gives S01 where truncation would give N00, and -1e-12
    // gives S01E000. A point on an edge or corner belongs to the tile north or east of it.
    const PointCase cases[] = {
        {46.5, 7.5, "N46E007"},
        {-0.5, -71.5, "S01W072"},  // south and west: the floor, not the truncation
        {0.25, 0.25, "N00E000"},
        {-0.0, -0.0, "N00E000"},
        {-89.5, -180.0, "S90W180"},  // the date line's west side
        {12.5, 179.9, "N12E179"},
        {-33.9, 151.2, "S34E151"},
        {40.7, -74.0, "N40W074"},  // on the west edge of W074
        {47.0, 7.5, "N47E007"},    // on the south edge of N47, the north edge of N46
        {46.5, 8.0, "N46E008"},    // on the west edge of E008, the east edge of E007
        {47.0, 8.0, "N47E008"},    // a corner: the tile to the north-east
        {-1.0, -72.0, "S01W072"},  // its south-west corner
        {-1e-12, 1e-12, "S01E000"},
    };
    for (const PointCase& point : cases) {
        // Many points share one test, so each failure is tagged with its point. std::to_string
        // keeps six decimals, so -1e-12 prints as -0.000000.
        SCOPED_TRACE(std::to_string(point.latitude_deg) + ", " +
                     std::to_string(point.longitude_deg));
        EXPECT_EQ(tileName(tileKeyAt(point.latitude_deg, point.longitude_deg)), point.tile);
    }
}

TEST(TileKey, PointsBeyondTheEarthGiveAKeyOfNoTileWithoutFailing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // 1e300 is finite but far past any latitude or longitude. These values are only required to
    // yield a name that no file reading takes as a tile.
    for (const double value : {nan, infinity, -infinity, 1e300, -1e300}) {
        const TileKey key = tileKeyAt(value, value);
        const std::string name = tileName(key);
        EXPECT_FALSE(tileKeyFromFileName(name + ".hgt")) << name;
    }
}

struct NameCase {
    TileKey key;
    std::string name;
};

TEST(TileKey, NamesInAllFourHemispheresReadBackToTheirTiles) {
    // The keys span the corner tiles, from -90,-180 in the south-west to 89,179 in the north-east,
    // and include both sides of zero, such as 0,-1 named N00W001.
    const NameCase cases[] = {
        {{46, 7}, "N46E007"},     {{-1, -72}, "S01W072"}, {{0, 0}, "N00E000"},
        {{-90, -180}, "S90W180"}, {{89, 179}, "N89E179"}, {{-34, 151}, "S34E151"},
        {{40, -74}, "N40W074"},   {{0, -1}, "N00W001"},
    };
    for (const NameCase& tile : cases) {
        EXPECT_EQ(tileName(tile.key), tile.name);
        // The plain and zipped suffixes must both give the same key.
        EXPECT_EQ(tileKeyFromFileName(tile.name + ".hgt"), tile.key) << tile.name;
        EXPECT_EQ(tileKeyFromFileName(tile.name + ".hgt.zip"), tile.key) << tile.name;
    }
}

struct FileNameCase {
    std::string name;
    std::optional<TileKey> key;
    // Only the .zip cases set this, so every other case expects a plain file.
    bool zipped = false;
};

TEST(TileKey, TileFileNamesAreReadInEitherCase) {
    // A tile name needs an N or S, two latitude digits, an E or W and three longitude digits, then
    // exactly .hgt or .hgt.zip in any case. N90 and E180 fall past the last tile, while S00 and
    // W000 would give a second name to the N00 and E000 tiles.
    const FileNameCase cases[] = {
        {"N46E007.hgt", TileKey{46, 7}},
        {"n46e007.hgt", TileKey{46, 7}},
        {"N46E007.HGT", TileKey{46, 7}},
        {"s01w072.Hgt", TileKey{-1, -72}},
        {"N46E007.hgt.zip", TileKey{46, 7}, true},
        {"N46E007.HGT.zip", TileKey{46, 7}, true},
        {"n46e007.hgt.ZIP", TileKey{46, 7}, true},
        // Not tiles.
        {"", std::nullopt},
        {"N46E007", std::nullopt},
        {"N46E007.", std::nullopt},
        {"N46E007.hgt.gz", std::nullopt},
        {"N46E007.hgt.zip.part", std::nullopt},
        {"N46E007.hgtx", std::nullopt},
        {"N46E007hgt", std::nullopt},
        {"N46E07.hgt", std::nullopt},
        {"N046E007.hgt", std::nullopt},
        {"X46E007.hgt", std::nullopt},
        {"N46X007.hgt", std::nullopt},
        {"N4-E007.hgt", std::nullopt},
        {"N46E+07.hgt", std::nullopt},
        {" N46E007.hgt", std::nullopt},
        {"readme.txt", std::nullopt},
        // Beyond the earth's tiles, or a second name of one.
        {"N90E000.hgt", std::nullopt},
        {"S91E000.hgt", std::nullopt},
        {"N00E180.hgt", std::nullopt},
        {"N00W181.hgt", std::nullopt},
        {"S00E000.hgt", std::nullopt},
        {"N00W000.hgt", std::nullopt},
    };
    for (const FileNameCase& file : cases) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(tileKeyFromFileName(file.name), file.key);
        const std::optional<TileFileName> read = readTileFileName(file.name);
        // Both readers must agree on which names are tiles before the zipped flag is compared.
        ASSERT_EQ(read.has_value(), file.key.has_value());
        if (read) {
            EXPECT_EQ(read->zipped, file.zipped);
        }
    }
}

}  // namespace
}  // namespace wayquill
