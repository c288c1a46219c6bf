// SPDX-License-Identifier: GPL-3.0-or-later
// Leg distances, height deltas, step counts and the additional trackpoints between waypoints.
#include "conversion/model/leg_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <vector>

#include "conversion/failures/errors.h"
#include "conversion/output/gpx_document.h"
#include "conversion/output/plan_table_rendering.h"
#include "conversion/text/number_text.h"

namespace wayquill {
namespace {

// One leg's two ends and step rate, with the texts expected in the waypoint table's distance,
// height-change and added-trackpoints columns; "###" stands where measureLeg gives no figures for
// the leg.
struct LegCase {
    const char* name;
    GeoPoint from, to;
    int rate_m;
    const char *distance, *delta, *added;
    std::vector<std::string> trackpoints;  // "lat lon ele" of each additional trackpoint
};

// Test names and failure output show the case's name, not its bytes.
void PrintTo(const LegCase& leg, std::ostream* out) { *out << leg.name; }

// Keeps only lines with this exact indentation and attribute layout, so a change in how the GPX
// track is written leaves the list short rather than failing here. Each capture is limited to 31
// characters so that it fits its 32-byte buffer with the terminator.
std::vector<std::string> trackpointsOf(std::string_view gpx) {
    std::vector<std::string> points;
    std::istringstream lines{std::string(gpx)};
    for (std::string line; std::getline(lines, line);) {
        char lat[32], lon[32], ele[32];
        if (std::sscanf(line.c_str(), "    <trkpt lat=\"%31[^\"]\" lon=\"%31[^\"]\"> <ele>%31[^<]",
                        lat, lon, ele) == 3) {
            points.push_back(std::string(lat) + " " + lon + " " + ele);
        }
    }
    return points;
}

// The additional trackpoints the GPX track holds for a leg with `added` of them.
std::vector<std::string> trackpointsBetween(const GeoPoint& from, const GeoPoint& to,
                                            std::int64_t added) {
    // A two-waypoint track: the first holds only its position, and the second is complete and
    // carries the leg with `added` trackpoints, so only that one leg is written.
    StringSink text;
    GpxDocument gpx(text);
    Waypoint waypoints[2];
    waypoints[0].position = from;
    waypoints[1] = {.position = to,
                    .leg = {.addedTrackpoints = added},
                    .stage = WaypointStage::Complete,
                    .hasLeg = true};
    gpx.track("", waypoints, true);
    gpx.closeDocument();
    // The first and last parsed trackpoints are the two waypoints themselves.
    std::vector<std::string> points = trackpointsOf(text.text());
    // Without the two waypoints' own.
    return {points.begin() + 1, points.end() - 1};
}

// Expected points for k = 1 to count, leaving out the start. For NorthClimbing, latitudes(48,
// 0.00009, 9, ...) gives "48.000090000 11.000000000 31.0" up to "48.000810000 11.000000000 39.0":
// nine points splitting 0.0009° and 10 m into ten equal parts.
std::vector<std::string> latitudes(double from, double step, int count, const char* lon,
                                   double eleFrom, double eleStep) {
    std::vector<std::string> points;
    for (int k = 1; k <= count; ++k) {
        char text[96];
        std::snprintf(text, sizeof text, "%.9f %s %.1f", from + k * step, lon,
                      eleFrom + k * eleStep);
        points.push_back(text);
    }
    return points;
}

// Legs starting at 0,0, including negative zero, have no figures. LongClimbingClearedDistance is
// about 40 km, over the distance cap, so its distance shows 0.0 and its nine points come from the
// 100 m climb, yet they still step the latitude by 0.036°.
const LegCase kLegs[] = {
    {"FirstWaypoint", {0, 0, 0}, {48, 11, 30}, 10, "###", "###", "###", {}},
    {"NorthClimbing",
     {48, 11, 30},
     {48.0009, 11, 40},
     10,
     "100.0",
     "10.0",
     "9",
     latitudes(48, 0.00009, 9, "11.000000000", 30, 1)},
    {"StraightUpTiesToEven",
     {48, 11, 30},
     {48, 11, 44.5},
     5,
     "0.0",
     "14.5",
     "1",
     {"48.000000000 11.000000000 37.3"}},
    {"East",
     {48, 11, 30},
     {48, 11.001, 30},
     25,
     "74.3",
     "0.0",
     "1",
     {"48.000000000 11.000500000 30.0"}},
    {"LongClimbingClearedDistance",
     {48, 11, 30},
     {48.36, 11, 130},
     10,
     "0.0",
     "100.0",
     "9",
     latitudes(48, 0.036, 9, "11.000000000", 30, 10)},
    {"AfterZeroZero", {0, 0, 5}, {1, 1, 30}, 10, "###", "###", "###", {}},
    {"AfterNegativeZero", {-0.0, -0.0, 5}, {1, 1, 30}, 10, "###", "###", "###", {}},
    {"Descending", {48, 11, 40}, {48, 11, 30}, 10, "0.0", "-10.0", "0", {}},
    {"SameSpotTwentyUp",
     {48, 11, 0},
     {48, 11, 20},
     10,
     "0.0",
     "20.0",
     "1",
     {"48.000000000 11.000000000 10.0"}},
    {"SameSpotNineteenPointFourUp", {48, 11, 0}, {48, 11, 19.4}, 10, "0.0", "19.4", "0", {}},
};

class LegStepCases : public ::testing::TestWithParam<LegCase> {};

TEST_P(LegStepCases, FillsColumnsAndTrackpoints) {
    const LegCase& leg = GetParam();
    // Each case runs with the flag off and on. The table columns must come out the same both
    // times, while the track and the budget's count differ.
    for (const bool addTrackpoints : {false, true}) {
        PlanTables tables;
        tables.waypoints.clear();
        const auto figures = measureLeg(LegEnd(leg.from), LegEnd(leg.to), leg.rate_m);
        // The budget takes the flag and the rate; no leg here comes near either cap, so take must
        // succeed.
        TrackpointBudget budget({addTrackpoints, leg.rate_m});
        if (figures) {
            ASSERT_TRUE(budget.take(*figures));
        }
        const std::int64_t added = budget.added();
        // A leg without figures goes in with default figures and hasLeg false, which the row shows
        // as "###".
        WaypointRows(tables.waypoints)
            .waypointRead({.position = leg.to,
                           .leg = figures.value_or(LegFigures{}),
                           .stage = WaypointStage::Complete,
                           .hasLeg = figures.has_value()},
                          {}, 1);
        // Columns 11, 12 and 13 of row 1 hold the distance, the height change and the added count.
        EXPECT_EQ(tables.waypoints.cell(11, 1), leg.distance);
        EXPECT_EQ(tables.waypoints.cell(12, 1), leg.delta);
        EXPECT_EQ(tables.waypoints.cell(13, 1), leg.added);
        // The run hands the track a leg's count only when trackpoints are added.
        const std::int64_t addedBefore = figures && addTrackpoints ? figures->addedTrackpoints : 0;
        const auto expected = addTrackpoints ? leg.trackpoints : std::vector<std::string>{};
        EXPECT_EQ(trackpointsBetween(leg.from, leg.to, addedBefore), expected)
            << "flag " << addTrackpoints;
        // The budget's total counts trackpoints only when the flag is on, so it matches the points
        // actually written.
        EXPECT_EQ(added, static_cast<std::int64_t>(expected.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Legs, LegStepCases, ::testing::ValuesIn(kLegs),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(LegDistance, NeedsExtendedPrecision) {
    // A double evaluation of the cosine formula gives 99.99203 here.
    EXPECT_NEAR(legDistance_m({48, 11, 0}, {48.0009, 11, 0}), 99.99206, 0.000005);
    // 0.001° of longitude at 48° north, which the table shows as "74.3".
    EXPECT_NEAR(legDistance_m({48, 11, 0}, {48, 11.001, 0}), 74.34194, 0.000005);
}

TEST(LegDistance, CapAndFloor) {
    // 30000 m along a meridian is 30000 / 6365692 radians.
    const double cap_deg = 30000.0 / 6365692.0 * 180.0 / std::numbers::pi;
    // Just below the 30000 m cap the distance is kept; just above it, legDistance_m gives 0.
    EXPECT_NEAR(legDistance_m({10, 20, 0}, {10 + cap_deg * (1 - 1e-7), 20, 0}), 30000.0, 0.01);
    EXPECT_EQ(legDistance_m({10, 20, 0}, {10 + cap_deg * (1 + 1e-6), 20, 0}), 0.0);
    EXPECT_EQ(legDistance_m({48, 11, 0}, {48.36, 11, 0}), 0.0);         // about 40 km
    EXPECT_EQ(legDistance_m({48, 11, 0}, {48, 11, 0}), 0.0);            // the same spot
    EXPECT_EQ(legDistance_m({48, 11, 0}, {48.00000001, 11, 0}), 0.0);   // about 1 mm
    EXPECT_GT(legDistance_m({48, 11, 0}, {48.0000001, 11, 0}), 0.005);  // about 1 cm
}

// keptDistance_m keeps values from 0.005 to 30000 inclusive and gives 0 for anything outside, NaN
// and negatives included.
TEST(LegDistance, KeptDistanceBoundaries) {
    const double justBelowFloor = std::nextafter(0.005, 0.0);
    EXPECT_EQ(keptDistance_m(30000.0), 30000.0);
    EXPECT_EQ(keptDistance_m(std::nextafter(30000.0, 1e9)), 0.0);
    EXPECT_EQ(keptDistance_m(30000.1), 0.0);
    EXPECT_EQ(keptDistance_m(0.005), 0.005);  // the double lies just above 0.005
    EXPECT_EQ(keptDistance_m(justBelowFloor), 0.0);
    EXPECT_EQ(keptDistance_m(std::nan("")), 0.0);
    EXPECT_EQ(keptDistance_m(-1.0), 0.0);
}

// Legs straight up or down at rate 1: n steps for a climb of n metres, n - 1 additional
// trackpoints.
struct CapCase {
    const char* name;
    // Whether the budget adds each leg's trackpoints to its total.
    bool addTrackpoints;
    std::int64_t addedBefore;      // the run's additional trackpoints before the first leg
    std::vector<double> climbs_m;  // one leg each
    int failingLeg;                // the leg that fails, -1 for none
    // The budget's total at the end, unchanged by a failing leg.
    std::int64_t addedAfter;
};

void PrintTo(const CapCase& cap, std::ostream* out) { *out << cap.name; }

// Worked example: 1,999,000 + 500 + 400 + 100 = 2,000,000 reaches the cap exactly. With 102 on the
// third leg, its 101 would pass the cap, so the total stays at 1,999,900. With the flag off, no
// leg counts toward the run's cap, but the leg's own cap still applies.
const CapCase kCaps[] = {
    // The run's cap: two million additional trackpoints in all, counted over the legs.
    {"ReachesTwoMillionOverThreeLegs", true, 1'999'000, {501, -401, 101}, -1, 2'000'000},
    {"PassesTwoMillionByOneOnTheThirdLeg", true, 1'999'000, {501, -401, 102}, 2, 1'999'900},
    {"AtTwoMillionALegOfOneStepStillPasses", true, 2'000'000, {1, -1.4, 0}, -1, 2'000'000},
    {"AtTwoMillionALegOfTwoStepsFails", true, 2'000'000, {1, 2, 1}, 1, 2'000'000},
    {"OnlyAddedTrackpointsCount", false, 1'999'000, {501, -401, 102, 5000}, -1, 1'999'000},
    // The leg's cap: a million additional trackpoints (1,000,001 steps), flag or not.
    {"LegOfAMillionAndOneSteps", false, 0, {1'000'001}, -1, 0},
    {"LegOfAMillionAndTwoSteps", false, 0, {1'000'002}, 0, 0},
    {"LegOfAMillionAndTwoStepsAdding", true, 0, {3, 1'000'002}, 1, 2},
    {"LegOfNotANumberSteps", false, 0, {1, std::numeric_limits<double>::infinity()}, 1, 0},
};

class LegStepCaps : public ::testing::TestWithParam<CapCase> {};

TEST_P(LegStepCaps, FailingLegKeepsDistanceAndDeltaAndAddsNothing) {
    const CapCase& cap = GetParam();
    // The second argument is the total already added by the run's earlier legs.
    TrackpointBudget budget({cap.addTrackpoints, 1}, cap.addedBefore);
    GeoPoint previous{48, 11, 10};
    for (int leg = 0; leg < static_cast<int>(cap.climbs_m.size()); ++leg) {
        SCOPED_TRACE(leg);
        // Each leg goes straight up or down from the one before, so the distance is 0 and the
        // steps come from the climb alone.
        const GeoPoint current{48, 11, previous.altitude_m + cap.climbs_m[leg]};
        const std::int64_t addedBefore = budget.added();
        const auto figures = measureLeg(LegEnd(previous), LegEnd(current), 1);
        ASSERT_TRUE(figures);
        EXPECT_EQ(figures->distance_m, 0.0);
        EXPECT_EQ(figures->delta_m, current.altitude_m - previous.altitude_m);
        // A failing leg returns false and leaves the total untouched; the loop stops there, so
        // later legs are never taken.
        if (leg == cap.failingLeg) {
            EXPECT_FALSE(budget.take(*figures));
            EXPECT_EQ(budget.added(), addedBefore);
            break;
        }
        ASSERT_TRUE(budget.take(*figures));
        // At rate 1, a climb of n metres, rounded, is n steps; -1.4 becomes one step and adds
        // nothing.
        const auto n = static_cast<std::int64_t>(std::nearbyint(std::fabs(cap.climbs_m[leg])));
        const std::int64_t extra = n > 1 ? n - 1 : 0;
        EXPECT_EQ(figures->addedTrackpoints, extra);
        // The leg's figures always hold its count, but the total grows only with the flag on.
        EXPECT_EQ(budget.added() - addedBefore, cap.addTrackpoints ? extra : 0);
        previous = current;
    }
    EXPECT_EQ(budget.added(), cap.addedAfter);
}

INSTANTIATE_TEST_SUITE_P(Caps, LegStepCaps, ::testing::ValuesIn(kCaps),
                         [](const auto& test) { return std::string(test.param.name); });

// The figures behind the columns, unrounded, for the flight summary; nothing where "###" stands.
TEST(LegStep, GivesTheFiguresBehindTheColumns) {
    // Starting at 0,0 gives no figures, the case whose columns show "###".
    EXPECT_EQ(measureLeg(LegEnd({0, 0, 5}), LegEnd({1, 1, 30}), 10), std::nullopt);

    const auto climbing = measureLeg(LegEnd({48, 11, 30}), LegEnd({48.0009, 11, 40}), 10);
    ASSERT_TRUE(climbing);
    EXPECT_NEAR(climbing->distance_m, 99.99206, 0.000005);
    EXPECT_EQ(climbing->delta_m, 10.0);
    EXPECT_NEAR(climbing->slant_m, 100.49085, 0.000005);  // 100 once rounded to steps
    EXPECT_EQ(climbing->addedTrackpoints, 9);

    // About 40 km, over the distance cap: the distance is cleared to 0, so the slant is the drop
    // alone, 100 m, without its sign.
    const auto cleared = measureLeg(LegEnd({48, 11, 130}), LegEnd({48.36, 11, 30}), 10);
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->distance_m, 0.0);
    EXPECT_EQ(cleared->delta_m, -100.0);
    EXPECT_EQ(cleared->slant_m, 100.0);
    EXPECT_EQ(cleared->addedTrackpoints, 9);

    // A 19.4 m climb at rate 10 adds no trackpoint; with no distance, the slant is exactly the
    // climb.
    const auto short19 = measureLeg(LegEnd({48, 11, 0}), LegEnd({48, 11, 19.4}), 10);
    ASSERT_TRUE(short19);
    EXPECT_EQ(short19->slant_m, 19.4);
    EXPECT_EQ(short19->addedTrackpoints, 0);
}

// A leg over the cap is measured, and its row shows its distance and height change but no count.
TEST(LegStep, MoreThanAMillionTrackpointsFailsAfterDistanceAndDelta) {
    PlanTables tables;
    // 1000020.5 m at rate 1 is more than 1,000,001 steps. measureLeg still returns figures, but
    // with withinLegCap false.
    const auto over = measureLeg(LegEnd({48, 11, 0}), LegEnd({48, 11, 1000020.5}), 1);
    ASSERT_TRUE(over);
    EXPECT_FALSE(over->withinLegCap);
    TrackpointBudget budget({true, 1});
    // The leg's cap rejects the leg even though the run's total is still 0.
    EXPECT_FALSE(budget.take(*over));
    EXPECT_EQ(budget.added(), 0);
    WaypointRows rows(tables.waypoints);
    tables.waypoints.clear();
    // The LegMeasured stage: the row shows the distance and height change, and the count cell
    // stays empty.
    rows.waypointRead({.position = {48, 11, 1000020.5},
                       .leg = *over,
                       .stage = WaypointStage::LegMeasured,
                       .hasLeg = true},
                      {}, 1);
    EXPECT_EQ(tables.waypoints.cell(11, 1), "0.0");
    EXPECT_EQ(tables.waypoints.cell(12, 1), "1000020.5");
    EXPECT_EQ(tables.waypoints.cell(13, 1), "");
    // A million additional trackpoints exactly is still a leg.
    const auto most = measureLeg(LegEnd({48, 11, 0}), LegEnd({48, 11, 1000001}), 1);
    ASSERT_TRUE(most && most->withinLegCap);
    EXPECT_EQ(most->addedTrackpoints, 1000000);
}

}  // namespace
}  // namespace wayquill
