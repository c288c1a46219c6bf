// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/model/flight_summary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "conversion/failures/errors.h"
#include "conversion/reading/plan_document.h"
#include "conversion/reading/plan_readings.h"
#include "conversion/text/number_text.h"

namespace wayquill {
namespace {

// 10^12 hours in seconds: more digits than any plan's garbage deserves, and exact in a double.
constexpr double kLongestFlightTime_s = 3.6e15;
// How much larger a cosine from waypoint 1 must be than the farthest waypoint's for its waypoint
// to be surely nearer.
constexpr long double kNearerMargin = 1e-12L;

// The cosine from waypoint 1 in double arithmetic: the 80-bit formula's terms (each at most one)
// with a few roundings more, within kRoughCosineError of it for longitude differences within
// kRoughLongitudes_deg (the radians' rounding grows with them). Cheap enough to be the first look.
constexpr double kRoughLongitudes_deg = 720.0;
constexpr long double kRoughCosineError = 1e-13L;
constexpr double kRadiansPerDegree = 3.141592653589793238462643383279502884 / 180.0;

double roughLegCosine(const LegEnd& first, const LegEnd& end) {
    const double deltaLongitude_deg = first.point.longitude_deg - end.point.longitude_deg;
    return static_cast<double>(first.latitudeCosine) * static_cast<double>(end.latitudeCosine) *
               std::cos(deltaLongitude_deg * kRadiansPerDegree) +
           static_cast<double>(first.latitudeSine) * static_cast<double>(end.latitudeSine);
}

// Whether `end` is surely nearer to waypoint 1 than the farthest waypoint so far by the rough
// cosine alone; false where only the 80-bit cosine can tell.
bool roughlyNearer(const LegEnd& first, const LegEnd& end, long double farthestCosine) {
    const double deltaLongitude_deg = first.point.longitude_deg - end.point.longitude_deg;
    if (!(std::fabs(deltaLongitude_deg) <= kRoughLongitudes_deg)) return false;
    return static_cast<long double>(roughLegCosine(first, end)) >
           farthestCosine + (kNearerMargin + kRoughCosineError);
}

std::string metres(double value_m) { return fixedDecimal(value_m, 1); }

std::string twoDigits(std::int64_t value) {
    return std::string(1, static_cast<char>('0' + value / 10)) +
           static_cast<char>('0' + value % 10);
}

}  // namespace

FlightSummary::FlightSummary(bool addTrackpoints) : addTrackpoints_(addTrackpoints) {}

void FlightSummary::addWaypoint(const LegEnd& end) {
    const GeoPoint& position = end.point;
    ++waypointCount_;
    if (!first_) {
        first_.emplace(end);
        lowest_m_ = highest_m_ = position.altitude_m;
    } else {
        lowest_m_ = std::min(lowest_m_, position.altitude_m);
        highest_m_ = std::max(highest_m_, position.altitude_m);
        // A waypoint whose cosine from waypoint 1 lies clearly above that of the farthest one so
        // far is nearer, however the arc cosine rounds (to some 10^-18 of its angle, far below
        // the margin): its distance, the costly half of the formula, cannot raise the maximum.
        // Most waypoints of a long plan are told so by a first look in double arithmetic.
        if (roughlyNearer(*first_, end, farthestCosine_)) return;
        const long double cosine = legCosine(*first_, end);
        if (!(cosine > farthestCosine_ + kNearerMargin)) {
            const double distance_m = legDistanceOfCosine_m(cosine);
            if (distance_m > farthest_m_) {
                farthest_m_ = distance_m;
                farthestCosine_ = cosine;
            }
        }
    }
}

void FlightSummary::addLeg(const LegFigures& leg, double speed_mps) {
    ++legCount_;
    pathLength_m_ += leg.slant_m;
    groundDistance_m_ += leg.distance_m;
    if (leg.delta_m > 0.0) {
        climb_m_ += leg.delta_m;
    } else {
        descent_m_ -= leg.delta_m;
    }
    // "Not above 0" also takes in a speed that is not a number.
    if (speed_mps > 0.0) {
        flightTime_s_ += leg.slant_m / speed_mps;
    } else {
        ++legsWithoutSpeed_;
    }
    addedTrackpoints_ += leg.addedTrackpoints;
}

std::optional<double> FlightSummary::lowestAltitude_m() const {
    if (!first_) return std::nullopt;
    return lowest_m_;
}

std::optional<double> FlightSummary::highestAltitude_m() const {
    if (!first_) return std::nullopt;
    return highest_m_;
}

std::optional<double> FlightSummary::farthestFromFirst_m() const {
    if (!first_) return std::nullopt;
    return farthest_m_;
}

PlanTable FlightSummary::table(const TableHeaders& headers) const {
    PlanTable summary = emptySummaryTable(headers);
    summary.clear();
    const auto row = [&](const char* parameter, std::string value) {
        summary.addRow();
        summary.setCell(0, summary.lastRow(), parameter);
        summary.setCell(1, summary.lastRow(), std::move(value));
    };
    row("waypoints", std::to_string(waypointCount()));
    row("points of interest", std::to_string(pointOfInterestCount()));
    row("path length (m)", metres(pathLength_m_));
    row("ground distance (m)", metres(groundDistance_m_));
    row("climb / descent (m)", metres(climb_m_) + " / " + metres(descent_m_));
    row("altitude range (m)", first_ ? metres(lowest_m_) + " .. " + metres(highest_m_) : "");
    row("farthest from waypoint 1 (m)", first_ ? metres(farthest_m_) : "");
    row("estimated flight time", flightTimeText(flightTime_s_, legsWithoutSpeed_));
    row("added trackpoints", addTrackpoints_ ? std::to_string(addedTrackpoints_) : "");
    return summary;
}

PlanTable emptySummaryTable(const TableHeaders& headers) {
    return PlanTables(headers).flightSummary;
}

std::string flightTimeText(double seconds, std::int64_t legsWithoutSpeed) {
    std::string text;
    const bool over = !(seconds < kLongestFlightTime_s);
    if (over) {
        text = "over ";
    } else if (legsWithoutSpeed > 0) {
        text = "at least ";
    }
    // Below the cap the whole seconds fit easily into 64 bits.
    const std::int64_t whole = over ? static_cast<std::int64_t>(kLongestFlightTime_s)
                                    : std::llround(std::max(seconds, 0.0));
    text += std::to_string(whole / 3600) + ':' + twoDigits(whole / 60 % 60) + ':' +
            twoDigits(whole % 60);
    if (legsWithoutSpeed > 0) {
        text += " (" + std::to_string(legsWithoutSpeed) +
                (legsWithoutSpeed == 1 ? " leg without speed)" : " legs without speed)");
    }
    return text;
}

}  // namespace wayquill
