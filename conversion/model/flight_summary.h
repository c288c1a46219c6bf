// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conversion/model/leg_step.h"
#include "conversion/text/plan_tables.h"

namespace wayquill {

// The plan's figures, fed by the run as it reads, so that they agree with the waypoint table:
// the legs are the leg steps' own figures, not computed again.
//
// What counts, so that a failed section gives the figures of what was read before the failure:
// - a waypoint counts once its latitude, longitude and altitude were read (columns 1 to 3), also
//   when a later member of it fails and ends the section;
// - a leg counts once its leg step has finished (columns 11 to 13 written). There is no leg when
//   the previous point is at latitude 0, longitude 0 ("###"), and none for a waypoint whose section
//   failed before its leg step; a leg step that fails for too many trackpoints counts nothing;
// - a point of interest counts once its latitude and longitude were read.
class FlightSummary {
  public:
    // `addTrackpoints`: the run's add-trackpoints flag; the "added trackpoints" value is empty
    // without it.
    explicit FlightSummary(bool addTrackpoints = false);

    // A waypoint whose position was read; the run hands in the leg end it has made of it, so that
    // its sine and cosine are not computed twice.
    void addWaypoint(const LegEnd& position);
    void addWaypoint(const GeoPoint& position) { addWaypoint(LegEnd(position)); }
    // The leg leading to the waypoint added last, as its leg step gave it, with the number reading
    // of that waypoint's `speed` in metres per second (not-a-number when it has none).
    void addLeg(const LegFigures& leg, double speed_mps);
    // A point of interest whose position was read.
    void addPointOfInterest() { ++pointOfInterestCount_; }

    std::size_t waypointCount() const { return waypointCount_; }
    std::size_t pointOfInterestCount() const { return pointOfInterestCount_; }
    std::size_t legCount() const { return legCount_; }
    // Sum of the legs' unrounded slant lengths.
    double pathLength_m() const { return pathLength_m_; }
    // Sum of the legs' kept horizontal distances (the values behind "Distance").
    double groundDistance_m() const { return groundDistance_m_; }
    // Sums of the positive height deltas and of the magnitudes of the negative ones.
    double climb_m() const { return climb_m_; }
    double descent_m() const { return descent_m_; }
    // Lowest and highest waypoint altitude; nothing without waypoints.
    std::optional<double> lowestAltitude_m() const;
    std::optional<double> highestAltitude_m() const;
    // Largest distance from waypoint 1 to any waypoint by the leg formula, so a waypoint more than
    // 30000 m away counts as 0 like such a leg; nothing without waypoints.
    std::optional<double> farthestFromFirst_m() const;
    // Sum over the legs with a positive speed of slant length / speed.
    double flightTime_s() const { return flightTime_s_; }
    // Legs whose waypoint has no number reading of `speed`, or one not above 0.
    std::int64_t legsWithoutSpeed() const { return legsWithoutSpeed_; }
    // Sum of the legs' column 13, whatever the flag.
    std::int64_t addedTrackpoints() const { return addedTrackpoints_; }

    // The summary table: "Parameter", "Value" (from `headers`) and one row per figure, numbers in
    // fixed-decimal text with one decimal.
    PlanTable table(const TableHeaders& headers) const;

  private:
    bool addTrackpoints_;
    std::size_t waypointCount_ = 0;
    std::size_t pointOfInterestCount_ = 0;
    std::optional<LegEnd> first_;
    double lowest_m_ = 0.0;
    double highest_m_ = 0.0;
    double farthest_m_ = 0.0;
    // The cosine (legCosine) of the farthest waypoint from waypoint 1; none while it is 0 m away.
    long double farthestCosine_ = std::numeric_limits<long double>::infinity();
    std::size_t legCount_ = 0;
    double pathLength_m_ = 0.0;
    double groundDistance_m_ = 0.0;
    double climb_m_ = 0.0;
    double descent_m_ = 0.0;
    double flightTime_s_ = 0.0;
    std::int64_t legsWithoutSpeed_ = 0;
    std::int64_t addedTrackpoints_ = 0;
};

// The summary table as the window shows it before the first run: its header row and four empty
// rows.
PlanTable emptySummaryTable(const TableHeaders& headers);

// "h:mm:ss" of the seconds rounded to whole seconds (half away from zero), the hours as many
// digits as they need; with legs without speed "at least h:mm:ss (N legs without speed)", for one
// such leg "(1 leg without speed)". From 10^12 hours on (and for an infinite sum) the text is
// "over 1000000000000:00:00", no plan's real flight being anywhere near.
std::string flightTimeText(double seconds, std::int64_t legsWithoutSpeed);

}  // namespace wayquill
