// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace wayquill {

// The texts of values in a GPX file, in the forms that the GPX 1.1 schema accepts also for strict
// readers: a reader that holds decimals in the 18 digits the schema language promises refuses the
// whole file for one longer value, and GPX longitudes run from -180 up to, not including, 180.

// Whether `text` is an xsd:decimal, (+|-)?([0-9]+(\.[0-9]*)?|\.[0-9]+) with nothing around it,
// of at most 18 digits in all (leading and trailing zeros counted): "25", "12.5", "+5", "5.".
bool isGpxDecimal(std::string_view text);

// Whether an elevation's fixed-decimal text with one decimal is such a decimal: a magnitude below
// 10^18 (from there that text has an exponent; not a number and the infinities have none).
inline bool hasGpxElevationText(double elevation_m) { return std::fabs(elevation_m) < 1e18; }

// The elevation of a point of interest, or nothing when its element gets no elevation. Its
// altitude's text reading with the first "," replaced by "." when that is a decimal as above;
// otherwise the number reading of the altitude, when it has one below 10^18 in magnitude, as
// fixed-decimal text with one decimal (50.5 gives "50.5", " 12" gives "12.0"); otherwise nothing
// ("1,2,3", "abc", 1e30).
std::optional<std::string> poiElevationText(std::string_view altitudeText,
                                            std::optional<double> altitude_m);

// The elevation of a point of interest above sea level: the takeoff elevation + the number reading
// of its altitude, as fixed-decimal text with one decimal; nothing without a number reading, or
// when the sum has no such text (hasGpxElevationText: 1e20 above a takeoff at 512.3 m).
std::optional<std::string> poiSeaLevelElevationText(double takeoffElevation_m,
                                                    std::optional<double> altitude_m);

// A longitude text as the GPX file holds it: "180.000000000" is the same meridian as
// "-180.000000000", which GPX accepts; every other text stays as it is.
std::string_view gpxLongitudeText(std::string_view longitude);

}  // namespace wayquill
