// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "conversion/model/geo_point.h"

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

// The figures of a leg that exists, unrounded: the numbers behind the waypoint table's columns
// 11 to 13.
struct LegFigures {
    double distance_m = 0.0;            // the kept horizontal distance (column 11)
    double delta_m = 0.0;               // current altitude - previous altitude (column 12)
    double slant_m = 0.0;               // sqrt(distance^2 + delta^2) before it is rounded to steps
    std::int64_t addedTrackpoints = 0;  // n - 1, or 0 (column 13), whether or not they are added
    // n is at most kMostLegTrackpoints + 1 (not-a-number is not): garbage heights must not
    // exhaust memory, and a leg beyond it fails its section (then addedTrackpoints is 0).
    bool withinLegCap = true;
};

// The leg from `previous` to `current` at `rate_m` metres per additional trackpoint (1..100), or
// nothing when there is no leg (the previous point at latitude 0, longitude 0: "###" in the
// waypoint table). Geometry only: whether its trackpoints are added, and the run's cap on them,
// are the caller's.
std::optional<LegFigures> measureLeg(const LegEnd& previous, const LegEnd& current, int rate_m);

// The run's additional trackpoints counted against the caps, leg by leg.
class TrackpointBudget {
  public:
    explicit TrackpointBudget(const LegOptions& options, std::int64_t addedBefore = 0)
        : options_(options), added_(addedBefore) {}
    // Whether the leg's trackpoints stay within the leg's cap and, when they are added, the run's;
    // counts them when they are added and fit. A leg that does not fit counts nothing.
    bool take(const LegFigures& leg) {
        if (!leg.withinLegCap) return false;
        if (!options_.addTrackpoints) return true;
        // Only trackpoints that are added count against the run's cap.
        if (leg.addedTrackpoints > options_.mostRunTrackpoints - added_) return false;
        added_ += leg.addedTrackpoints;
        return true;
    }
    // The additional trackpoints added so far.
    std::int64_t added() const { return added_; }

  private:
    LegOptions options_;
    std::int64_t added_;
};

}  // namespace wayquill
