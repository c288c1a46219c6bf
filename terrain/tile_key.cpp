// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/tile_key.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace wayquill {
namespace {

// Far beyond every tile, yet safely an int; NaN goes to the lowest.
constexpr double kKeyBound_deg = 999;

// Turns one coordinate into a key part by flooring and clamping it to the range -999 to 999. For
// example, -0.5 floors to -1 and 2000.3 clamps to 999.
int floorToKey(double degrees) {
    const double floor = std::floor(degrees);
    // The negated test is false both for NaN and for values below the bound, so both return -999
    // before the cast. Casting NaN or a huge double to int would otherwise be undefined.
    if (!(floor >= -kKeyBound_deg)) return static_cast<int>(-kKeyBound_deg);
    return static_cast<int>(std::min(floor, kKeyBound_deg));
}

void appendPadded(std::string& text, int value, std::size_t width) {
    const std::string digits = std::to_string(value);
    // Zeros fill up to `width` and a longer number is kept whole. For example, 7 with width 3
    // gives "007", and 1234 with width 3 stays "1234".
    if (digits.size() < width) text.append(width - digits.size(), '0');
    text += digits;
}

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view text, std::string_view lowerCase) {
    // Only `text` is lowered, so `lowerCase` must already be all lower case or it can never match.
    return text.size() == lowerCase.size() &&
           std::equal(text.begin(), text.end(), lowerCase.begin(),
                      [](char a, char b) { return lowered(a) == b; });
}

// The number of `count` decimal digits at the start of `text`; nothing when they are not.
std::optional<int> digitsAt(std::string_view text, std::size_t count) {
    if (text.size() < count) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        // For the counts used here (2 and 3), the value is at most 999, so it cannot overflow an
        // int.
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

TileKey tileKeyAt(double latitude_deg, double longitude_deg) {
    return {floorToKey(latitude_deg), floorToKey(longitude_deg)};
}

std::string tileName(TileKey key) {
    std::string name;
    // A negative key is south. Key -1 gives "S01", the tile from 1 deg S up to the equator,
    // because keys are south-west corners.
    name += key.latitude_deg < 0 ? 'S' : 'N';
    appendPadded(name, std::abs(key.latitude_deg), 2);
    name += key.longitude_deg < 0 ? 'W' : 'E';
    appendPadded(name, std::abs(key.longitude_deg), 3);
    return name;
}

std::optional<TileFileName> readTileFileName(std::string_view name) {
    // "N46E007" and the extension.
    constexpr std::size_t kStemLength = 7;
    // This check also guarantees that name[3] and the substrings at 1 and 4 are in range.
    if (name.size() < kStemLength) return std::nullopt;
    const char north = lowered(name[0]);
    const char east = lowered(name[3]);
    const std::optional<int> latitude = digitsAt(name.substr(1), 2);
    const std::optional<int> longitude = digitsAt(name.substr(4), 3);
    if ((north != 'n' && north != 's') || (east != 'e' && east != 'w') || !latitude || !longitude)
        return std::nullopt;
    // S00 and W000 would name the tiles of N00 and E000 a second time.
    const bool latitudeOnEarth = north == 'n' ? *latitude <= 89 : *latitude >= 1 && *latitude <= 90;
    const bool longitudeOnEarth =
        east == 'e' ? *longitude <= 179 : *longitude >= 1 && *longitude <= 180;
    if (!latitudeOnEarth || !longitudeOnEarth) return std::nullopt;

    // The whole rest after the stem must be the extension, so "N46E007.hgt.bak" is refused.
    const std::string_view extension = name.substr(kStemLength);
    TileFileName tile;
    if (equalIgnoringCase(extension, ".hgt.zip")) {
        tile.zipped = true;
    } else if (!equalIgnoringCase(extension, ".hgt")) {
        return std::nullopt;
    }
    // For example, "s01w072.HGT" gives key {-1, -72} with zipped left false.
    tile.key = {north == 'n' ? *latitude : -*latitude, east == 'e' ? *longitude : -*longitude};
    return tile;
}

std::optional<TileKey> tileKeyFromFileName(std::string_view name) {
    // Only the key is kept; the zipped flag is dropped.
    if (const std::optional<TileFileName> tile = readTileFileName(name)) return tile->key;
    return std::nullopt;
}

}  // namespace wayquill
