// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "conversion/geo_point.h"
#include "conversion/plan_tables.h"

namespace wayquill {

// The radius of the sphere the leg formula measures on, in metres.
inline constexpr double kEarthRadius_m = 6365692.0;

// A waypoint as the end of a leg: its position and the sine and cosine of its latitude in 80-bit
// extended precision. The legs of a walk share their ends, so each waypoint's sine and cosine are
// computed once and the next leg takes them over.
struct LegEnd {
    explicit LegEnd(const GeoPoint& at = {});

    GeoPoint point;
    long double latitudeSine;
    long double latitudeCosine;
};

// Great-circle distance between two positions on a sphere of radius 6365692 m, computed in
// 80-bit extended precision with the cosine formula and rounded to a double. Not-a-number,
// more than 30000 m and less than 0.005 m all give 0.
double legDistance_m(const LegEnd& previous, const LegEnd& current);
inline double legDistance_m(const GeoPoint& previous, const GeoPoint& current) {
    return legDistance_m(LegEnd(previous), LegEnd(current));
}
// legDistance_m in its two steps, for callers that compare legs before they measure them: the
// cosine of the angle between the two positions at the centre of the sphere, then the distance
// of that cosine. The distance falls as the cosine rises.
long double legCosine(const LegEnd& previous, const LegEnd& current);
double legDistanceOfCosine_m(long double cosine);

// The distance a leg keeps: 0 for not-a-number, above 30000 m or below 0.005 m (the extended
// value nearest to 0.005); exactly 30000 m stays.
double keptDistance_m(double distance_m);

// The additional trackpoints one leg may have, and one run may add in all.
constexpr std::int64_t kMostLegTrackpoints = 1'000'000;
constexpr std::int64_t kMostRunTrackpoints = 2'000'000;

// What the leg step needs of the run.
struct LegOptions {
    bool addTrackpoints = false;
    int rate_m = 10;  // metres per additional trackpoint, 1..100
    // The additional trackpoints the run may add in all; lowered only where a caller must bound
    // its work (fuzzing).
    std::int64_t mostRunTrackpoints = kMostRunTrackpoints;
};

// What the leg step computed for a leg that exists, unrounded: the numbers behind columns 11 to 13.
struct LegFigures {
    double distance_m = 0.0;            // the kept horizontal distance (column 11)
    double delta_m = 0.0;               // current altitude - previous altitude (column 12)
    double slant_m = 0.0;               // sqrt(distance^2 + delta^2) before it is rounded to steps
    std::int64_t addedTrackpoints = 0;  // n - 1, or 0 (column 13), whether or not they are added
};

// The leg from `previous` to `current`: fills the distance, delta and added-trackpoints columns of
// the waypoint table's `row` and gives the leg's figures, or nothing when there is no leg (the
// previous point at latitude 0, longitude 0: "###" in the three columns). When trackpoints are
// added, the leg's count is added to `addedTrackpoints`, the run's count of them. A leg of more
// than a million additional trackpoints, or, when they are added, one that would bring the run's
// count past `options.mostRunTrackpoints`, throws ReadingFailure after the distance and delta are
// written and counts none of them. The trackpoints themselves are the GPX track's to write.
std::optional<LegFigures> legStep(const LegEnd& previous, const LegEnd& current,
                                  const LegOptions& options, PlanTable& waypoints, std::size_t row,
                                  std::int64_t& addedTrackpoints);

}  // namespace wayquill
