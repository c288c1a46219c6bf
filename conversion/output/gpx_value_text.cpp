// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/output/gpx_value_text.h"

#include "conversion/text/number_text.h"

namespace wayquill {
namespace {

// The 18 digits that the schema language promises for a decimal; isGpxDecimal counts every digit
// against it, leading and trailing zeros included.
constexpr std::size_t kMaxDecimalDigits = 18;
// The text that writeFixedDecimal<9> gives for exactly 180, which lies outside the GPX longitude
// range; gpxLongitudeText swaps it for the west meridian.
constexpr std::string_view kEastMeridian = "180.000000000";
constexpr std::string_view kWestMeridian = "-180.000000000";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool isGpxDecimal(std::string_view text) {
    // At most one sign is taken off: in "+-5" the second sign is neither digit nor point, so the
    // text fails.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    std::size_t digits = 0;
    bool point = false;
    for (const char c : text) {
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // A sign or point alone ("", "+", ".") has no digit and fails; "0.1234567890123456789" has 19
    // digits and fails.
    return digits >= 1 && digits <= kMaxDecimalDigits;
}

std::optional<std::string> poiElevationText(std::string_view altitudeText,
                                            std::optional<double> altitude_m) {
    // The plan may write a decimal comma: the first comma becomes a point.
    std::string elevation(altitudeText);
    // Only the first comma changes: "1,2,3" becomes "1.2,3", which fails, so the number reading
    // decides.
    if (const auto comma = elevation.find(','); comma != std::string::npos) elevation[comma] = '.';
    if (isGpxDecimal(elevation)) return elevation;
    if (altitude_m && hasGpxElevationText(*altitude_m)) return fixedDecimal(*altitude_m, 1);
    return std::nullopt;
}

std::optional<std::string> poiSeaLevelElevationText(double takeoffElevation_m,
                                                    std::optional<double> altitude_m) {
    if (!altitude_m) return std::nullopt;
    // The offset is added only here, so a height of 1e20 fails the check even where the offset is
    // small.
    const double elevation_m = takeoffElevation_m + *altitude_m;
    if (!hasGpxElevationText(elevation_m)) return std::nullopt;
    return fixedDecimal(elevation_m, 1);
}

std::string_view gpxLongitudeText(std::string_view longitude) {
    return longitude == kEastMeridian ? kWestMeridian : longitude;
}

}  // namespace wayquill
