// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace wayquill {

// What a tile gives: its posts, no file for it, or a file that is no tile.
enum class TileState { Present, Missing, Unreadable };

// A point where the ground is asked for.
struct GroundPoint {
    double latitude_deg = 0.0;
    double longitude_deg = 0.0;
};

// A point's ground answered by no elevation model: by its tile, or by nothing.
inline constexpr int kNoModel = -1;

// A terrain tile, named by its south-west corner: the tile of 46 to 47 deg N and 7 to 8 deg E
// is {46, 7}, "N46E007"; the one of 1 to 0 deg S and 72 to 71 deg W is {-1, -72}, "S01W072".
struct TileKey {
    int latitude_deg = 0;
    int longitude_deg = 0;
    auto operator<=>(const TileKey&) const = default;
};

// The tile a point lies in: the floors of its latitude and longitude, also on a tile's edge
// (latitude 47.0 is in N47, on its south edge). Values beyond the earth, and NaN, give keys of
// no tile.
TileKey tileKeyAt(double latitude_deg, double longitude_deg);

// A tile's bounds as numbers, for the many points a route looks up: whether the tile's floors name
// a point (false for values that are not numbers), without turning the key's integers into
// numbers each time.
struct TileBounds {
    double south_deg = 0.0;
    double north_deg = -1.0;  // no point is in the bounds made without a tile
    double west_deg = 0.0;
    double east_deg = -1.0;

    TileBounds() = default;
    explicit TileBounds(TileKey key)
        : south_deg(key.latitude_deg),
          north_deg(key.latitude_deg + 1),
          west_deg(key.longitude_deg),
          east_deg(key.longitude_deg + 1) {}
    bool contains(double latitude_deg, double longitude_deg) const {
        return latitude_deg >= south_deg && latitude_deg < north_deg && longitude_deg >= west_deg &&
               longitude_deg < east_deg;
    }
};

// "N46E007", "S01W072", "N00E000", "S90W180".
std::string tileName(TileKey key);

// A tile file's name read: the tile, and whether it is zipped.
struct TileFileName {
    TileKey key;
    bool zipped = false;
};

// "N46E007.hgt" or "N46E007.hgt.zip", letters in either case, of a tile on the earth (N00 to N89
// or S01 to S90, E000 to E179 or W001 to W180); nothing for any other name.
std::optional<TileFileName> readTileFileName(std::string_view name);
std::optional<TileKey> tileKeyFromFileName(std::string_view name);

}  // namespace wayquill
