// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/model/leg_step.h"

#include <cmath>

namespace wayquill {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr double kDistanceCap_m = 30000.0;
constexpr long double kDistanceFloor_m = 0.005L;

// The degrees are widened to long double before the multiplication, so the radians keep extended
// precision.
long double toRadians(double degrees) { return static_cast<long double>(degrees) * kPi / 180.0L; }

// The arc cosine through the two-argument arc tangent; beyond 1 it is not a number.
long double arcCosine(long double x) {
    if (x == 1.0L) return 0.0L;
    if (x == -1.0L) return kPi;
    // The square root is the sine of the angle; for x beyond ±1 the product is negative, so the
    // root and the result are not-a-number, which keptDistance_m later turns into 0.
    return std::atan2(std::sqrt((1.0L - x) * (1.0L + x)), x);
}

}  // namespace

// Each end's sine and cosine are computed here once, so that legCosine only has to take the cosine
// of the longitude difference.
LegEnd::LegEnd(const GeoPoint& at) : point(at) {
    const long double latitude = toRadians(at.latitude_deg);
    latitudeSine = std::sin(latitude);
    latitudeCosine = std::cos(latitude);
}

long double legCosine(const LegEnd& previous, const LegEnd& current) {
    const double deltaLongitude_deg = previous.point.longitude_deg - current.point.longitude_deg;
    const long double deltaLongitude = toRadians(deltaLongitude_deg);
    // Spherical law of cosines; for two equal positions it gives cos² + sin² of one latitude,
    // about 1, so the distance comes out near or at 0.
    return ((previous.latitudeCosine * current.latitudeCosine) * std::cos(deltaLongitude)) +
           (previous.latitudeSine * current.latitudeSine);
}

double legDistanceOfCosine_m(long double cosine) {
    return keptDistance_m(
        static_cast<double>(arcCosine(cosine) * static_cast<long double>(kEarthRadius_m)));
}

double legDistance_m(const LegEnd& previous, const LegEnd& current) {
    return legDistanceOfCosine_m(legCosine(previous, current));
}

double keptDistance_m(double distance_m) {
    // Not-a-number is tested first, since the two comparisons are false for it; the floor is
    // compared in long double.
    if (std::isnan(distance_m) || distance_m > kDistanceCap_m ||
        static_cast<long double>(distance_m) < kDistanceFloor_m) {
        return 0.0;
    }
    return distance_m;
}

std::optional<LegFigures> measureLeg(const LegEnd& previousEnd, const LegEnd& currentEnd,
                                     int rate_m) {
    const GeoPoint& previous = previousEnd.point;
    const GeoPoint& current = currentEnd.point;
    // Only the previous point decides whether there is a leg; the current point may lie at 0, 0.
    if (previous.latitude_deg == 0.0 && previous.longitude_deg == 0.0) return std::nullopt;
    LegFigures leg;
    leg.distance_m = legDistance_m(previousEnd, currentEnd);
    leg.delta_m = current.altitude_m - previous.altitude_m;
    // The slant length, rounded ties to even (the default rounding mode), then whole steps.
    leg.slant_m = std::sqrt(leg.distance_m * leg.distance_m + leg.delta_m * leg.delta_m);
    // Example: slant 24.5 m at rate 10 rounds to 24, and floor(2.4) gives 2 steps, so 1 added
    // trackpoint.
    const double steps = std::floor(std::nearbyint(leg.slant_m) / rate_m);
    // "Not more than" also rejects not-a-number.
    leg.withinLegCap = steps <= static_cast<double>(kMostLegTrackpoints + 1);
    if (leg.withinLegCap) {
        // The cap check above bounds steps to at most 1000001, so this cast cannot overflow.
        const auto n = static_cast<std::int64_t>(steps);
        leg.addedTrackpoints = n <= 1 ? 0 : n - 1;
    }
    return leg;
}

}  // namespace wayquill
