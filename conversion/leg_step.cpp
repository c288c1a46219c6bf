// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/leg_step.h"

#include <cmath>

#include "conversion/errors.h"
#include "conversion/number_cells.h"

namespace wayquill {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr double kDistanceCap_m = 30000.0;
constexpr long double kDistanceFloor_m = 0.005L;
constexpr const char* kNoLeg = "###";

// The conversion runs in long double, so the radians keep extended precision.
long double toRadians(double degrees) { return static_cast<long double>(degrees) * kPi / 180.0L; }

// The arc cosine through the two-argument arc tangent; beyond 1 it is not a number.
long double arcCosine(long double x) {
    if (x == 1.0L) return 0.0L;
    if (x == -1.0L) return kPi;
    // For |x| up to 1, sqrt((1 - x)(1 + x)) is the sine of the angle; beyond 1 its argument is
    // negative and sqrt gives not-a-number, which keptDistance_m turns into 0.
    return std::atan2(std::sqrt((1.0L - x) * (1.0L + x)), x);
}

}  // namespace

// Each waypoint's sine and cosine are computed here once; every leg that shares the waypoint takes
// them over.
LegEnd::LegEnd(const GeoPoint& at) : point(at) {
    const long double latitude = toRadians(at.latitude_deg);
    latitudeSine = std::sin(latitude);
    latitudeCosine = std::cos(latitude);
}

long double legCosine(const LegEnd& previous, const LegEnd& current) {
    const double deltaLongitude_deg = previous.point.longitude_deg - current.point.longitude_deg;
    const long double deltaLongitude = toRadians(deltaLongitude_deg);
    // This is the spherical cosine formula: cos φ1 cos φ2 cos Δλ + sin φ1 sin φ2, with Δλ the
    // longitude difference taken in degrees as a double before conversion.
    return ((previous.latitudeCosine * current.latitudeCosine) * std::cos(deltaLongitude)) +
           (previous.latitudeSine * current.latitudeSine);
}

double legDistanceOfCosine_m(long double cosine) {
    // Cosine 1 gives 0 m; an angle of 0.001 rad gives 6365.692 m, which is kept, while 0.005 rad
    // gives about 31828 m, above the cap, and so 0.
    return keptDistance_m(
        static_cast<double>(arcCosine(cosine) * static_cast<long double>(kEarthRadius_m)));
}

double legDistance_m(const LegEnd& previous, const LegEnd& current) {
    return legDistanceOfCosine_m(legCosine(previous, current));
}

double keptDistance_m(double distance_m) {
    // The floor is compared in extended precision against the long double value nearest 0.005.
    if (std::isnan(distance_m) || distance_m > kDistanceCap_m ||
        static_cast<long double>(distance_m) < kDistanceFloor_m) {
        return 0.0;
    }
    return distance_m;
}

std::optional<LegFigures> legStep(const LegEnd& previousEnd, const LegEnd& currentEnd,
                                  const LegOptions& options, PlanTable& waypoints, std::size_t row,
                                  std::int64_t& addedTrackpoints) {
    const GeoPoint& previous = previousEnd.point;
    const GeoPoint& current = currentEnd.point;
    // A previous point at exactly latitude 0 and longitude 0 means there is no leg: the three
    // columns get "###", and no figures are given, so the caller counts no leg.
    if (previous.latitude_deg == 0.0 && previous.longitude_deg == 0.0) {
        waypoints.setCell(WaypointColumn::Distance, row, kNoLeg);
        waypoints.setCell(WaypointColumn::Delta, row, kNoLeg);
        waypoints.setCell(WaypointColumn::AddedTrackpoints, row, kNoLeg);
        return std::nullopt;
    }
    const double distance_m = legDistance_m(previousEnd, currentEnd);
    // The cell shows one decimal; the figures keep the unrounded value.
    setFixedDecimalCell<1>(waypoints, WaypointColumn::Distance, row, distance_m);
    const double delta_m = current.altitude_m - previous.altitude_m;
    setFixedDecimalCell<1>(waypoints, WaypointColumn::Delta, row, delta_m);

    // The slant length, rounded ties to even (the default rounding mode), then whole steps.
    const double slant_m = std::sqrt(distance_m * distance_m + delta_m * delta_m);
    // Distance 30 m and delta 40 m give slant 50, which at rate 10 makes 5 steps and 4 added
    // trackpoints; slant 24.5 rounds to 24, which makes 2 steps and 1 added.
    const double steps = std::floor(std::nearbyint(slant_m) / options.rate_m);
    // Garbage heights must not exhaust memory; "not more than" also rejects not-a-number.
    if (!(steps <= static_cast<double>(kMostLegTrackpoints + 1))) throw ReadingFailure();
    const auto n = static_cast<std::int64_t>(steps);
    // One step or none adds no trackpoint: the leg's two ends are its only points.
    const std::int64_t added = n <= 1 ? 0 : n - 1;
    // Only trackpoints that are added count against the run's cap.
    if (options.addTrackpoints && added > options.mostRunTrackpoints - addedTrackpoints)
        throw ReadingFailure();
    // The column and the figures carry the count even when trackpoints are not added.
    setWholeNumberCell(waypoints, WaypointColumn::AddedTrackpoints, row, added);
    if (options.addTrackpoints) addedTrackpoints += added;
    return LegFigures{distance_m, delta_m, slant_m, added};
}

}  // namespace wayquill
