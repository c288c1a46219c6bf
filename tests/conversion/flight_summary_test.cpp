// SPDX-License-Identifier: GPL-3.0-or-later
// The flight summary: its figures and texts for whole plans, partial plans and the edge cases.
// The expected figures were worked out apart from the program (haversine distances in double
// precision, rounded by hand), not read off its output.
#include "conversion/model/flight_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/model/flight_route.h"
#include "conversion/reading/plan_document.h"
#include "conversion/reading/plan_readings.h"
#include "conversion/run/conversion_run.h"
#include "conversion/run/plan_conversion.h"
#include "conversion/text/plan_table_text.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

const std::filesystem::path kGolden = std::filesystem::path(WAYQUILL_TEST_DATA) / "golden";
const std::filesystem::path kExamples =
    std::filesystem::path(WAYQUILL_TEST_DATA) / ".." / ".." / "examples";

// The conversion's own summary, from the plan's text.
ConversionResult runOnText(std::string_view planText, LegOptions options = {},
                           const TableHeaders& headers = {}) {
    DiscardingSink gpx;
    return convertPlanText(
        planText, {.planFileName = "plan.json", .options = options, .headers = headers}, gpx);
}

ConversionResult runOn(const std::filesystem::path& plan, LegOptions options = {},
                       const TableHeaders& headers = {}) {
    return runOnText(testing::readFile(plan), options, headers);
}

// The legs the route holds: a waypoint with a leg leading to it.
std::size_t legCount(const ConversionResult& result) {
    return static_cast<std::size_t>(
        std::ranges::count_if(flightRouteOf(result.model).waypoints, &RouteWaypoint::legBehind));
}

// A waypoint with every member the run reads; `speed` is the member's JSON text.
std::string waypoint(double latitude, double longitude, double altitude,
                     std::string_view speed = "5") {
    return "{\"latitude\": " + std::to_string(latitude) +
           ", \"longitude\": " + std::to_string(longitude) +
           ", \"altitude\": " + std::to_string(altitude) + ", \"speed\": " + std::string(speed) +
           ", \"yaw\": 0, \"lastYaw\": 0, \"continue\": true, \"followPOI\": false, "
           "\"follow\": 0}";
}

std::string planOf(std::initializer_list<std::string> waypoints) {
    std::string plan = R"({"plan": {"wayPoints": [)";
    const char* separator = "";
    for (const std::string& each : waypoints) {
        (plan += separator) += each;
        separator = ", ";
    }
    return plan + "]}}";
}

// The value texts of the plan's own nine figures, in row order (the terrain rows after them have
// tests of their own).
std::vector<std::string> values(const ConversionResult& result) {
    const PlanTable& table = result.tables.flightSummary;
    std::vector<std::string> texts;
    for (std::size_t row = 1; row < table.rowCount() && row <= 9; ++row)
        texts.emplace_back(table.cell(1, row));
    return texts;
}

TEST(FlightSummaryTable, WorkedExampleWholeTable) {
    EXPECT_EQ(plainText(runOn(kGolden / "worked_example.json").tables.flightSummary),
              "Parameter\tValue\n"
              "waypoints\t2\n"
              "points of interest\t1\n"
              "path length (m)\t100.5\n"
              "ground distance (m)\t100.0\n"
              "climb / descent (m)\t10.0 / 0.0\n"
              "altitude range (m)\t30.0 .. 40.0\n"
              "farthest from waypoint 1 (m)\t100.0\n"
              "estimated flight time\t0:00:20\n"
              "added trackpoints\t\n"
              "batteries\t\n"
              "takeoff elevation (m)\t\n"
              "height above ground (m)\t\n"
              "above the height limit\t\n"
              "terrain tiles\t\n");
    // The same nine trackpoints as the waypoint table's column 13 with the flag set.
    EXPECT_EQ(values(runOn(kGolden / "worked_example.json", {true, 10})).back(), "9");

    TableHeaders headers;
    headers.parameter = "Kenngröße";
    headers.value = "Wert";
    const PlanTable& table =
        runOn(kGolden / "worked_example.json", {}, headers).tables.flightSummary;
    EXPECT_EQ(table.cell(0, 0), "Kenngröße");
    EXPECT_EQ(table.cell(1, 0), "Wert");
}

TEST(FlightSummaryTable, BeforeTheFirstRunHeaderAndFourEmptyRows) {
    const PlanTable table = emptySummaryTable({});
    EXPECT_EQ(plainText(table), "Parameter\tValue\n\t\n\t\n\t\n\t\n");
}

// A run that never read the plan leaves the summary at its header row, as it leaves the other
// tables; one that read it and then failed to save keeps its figures, as it keeps its tables.
TEST(FlightSummaryTable, HeaderRowAloneUnlessThePlanWasRead) {
    const testing::TemporaryFolder folder;
    for (const std::filesystem::path& plan : {folder / "missing.json"}) {
        const RunResult result = runConversion({.planFileName = plan.string()});
        ASSERT_TRUE(result.failure) << plan;
        EXPECT_EQ(plainText(result.tables.flightSummary), "Parameter\tValue\n") << plan;
        EXPECT_TRUE(flightRouteOf(result.model).waypoints.empty());
    }
    const ConversionResult broken = runOnText("{'a':1,}");
    ASSERT_TRUE(broken.failure);
    EXPECT_EQ(plainText(broken.tables.flightSummary), "Parameter\tValue\n");
    EXPECT_TRUE(flightRouteOf(broken.model).waypoints.empty());

    const RunResult unsaved =
        runConversion({.planFileName = (kGolden / "worked_example.json").string(),
                       .gpxFileName = (folder / "missing" / "worked_example.gpx").string()});
    ASSERT_TRUE(unsaved.failure);
    EXPECT_EQ(values(unsaved).front(), "2");
    EXPECT_EQ(flightRouteOf(unsaved.model).waypoints.size(), 2u);

    // A plan without a "plan" member was read: no waypoints, no legs.
    EXPECT_EQ(
        values(runOnText("{}")),
        (std::vector<std::string>{"0", "0", "0.0", "0.0", "0.0 / 0.0", "", "", "0:00:00", ""}));
}

struct PlanCase {
    const char* name;
    std::filesystem::path plan;
    LegOptions options;
    std::vector<std::string> values;
};

void PrintTo(const PlanCase& plan, std::ostream* out) { *out << plan.name; }

class FlightSummaryPlans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(FlightSummaryPlans, Figures) {
    EXPECT_EQ(values(runOn(GetParam().plan, GetParam().options)), GetParam().values);
}

// Added trackpoints agree with the examples' documented status lines (139 - 8, 614 - 48).
INSTANTIATE_TEST_SUITE_P(Examples, FlightSummaryPlans,
                         ::testing::Values(PlanCase{"Survey",
                                                    kExamples / "survey.json",
                                                    {true, 5},
                                                    {"8", "0", "703.2", "701.9", "20.0 / 0.0",
                                                     "20.0 .. 40.0", "180.7", "0:01:57", "131"}},
                                           PlanCase{"MastInspection",
                                                    kExamples / "mast_inspection.json",
                                                    {false, 10},
                                                    {"13", "2", "640.0", "628.6", "30.0 / 25.0",
                                                     "25.0 .. 55.0", "145.0", "0:03:11", ""}},
                                           PlanCase{"RiverCorridor",
                                                    kExamples / "river_corridor.json",
                                                    {true, 10},
                                                    {"48", "0", "6347.3", "6343.2", "88.0 / 78.0",
                                                     "60.0 .. 80.0", "4496.6", "0:08:49", "566"}}),
                         [](const auto& test) { return std::string(test.param.name); });

// A failed section counts what was read before the failure: waypoint 3 has its position but no
// speed, so it counts as a waypoint (range, farthest) without a leg; waypoints 4 and 5 are not
// read. POI 2 has its position but no color; POI 3 is not read.
INSTANTIATE_TEST_SUITE_P(FailedSections, FlightSummaryPlans,
                         ::testing::Values(PlanCase{"WaypointFails",
                                                    kGolden / "waypoint_fails.json",
                                                    {true, 10},
                                                    {"3", "0", "100.5", "100.0", "10.0 / 0.0",
                                                     "30.0 .. 40.0", "111.1", "0:00:20", "9"}},
                                           PlanCase{"PointOfInterestFails",
                                                    kGolden / "poi_fails.json",
                                                    {false, 10},
                                                    {"1", "2", "0.0", "0.0", "0.0 / 0.0",
                                                     "30.0 .. 30.0", "0.0", "0:00:00", ""}},
                                           PlanCase{"NoWaypoints",
                                                    kGolden / "no_waypoints.json",
                                                    {true, 10},
                                                    {"0", "0", "0.0", "0.0", "0.0 / 0.0", "", "",
                                                     "0:00:00", "0"}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FlightSummaryFailedSection, RouteHoldsTheReadPositionsWithoutTheMissingLeg) {
    const FlightRoute route = flightRouteOf(runOn(kGolden / "waypoint_fails.json").model);
    ASSERT_EQ(route.waypoints.size(), 3u);
    EXPECT_FALSE(route.waypoints[0].legBehind);
    EXPECT_TRUE(route.waypoints[1].legBehind);
    EXPECT_NEAR(route.waypoints[1].distance_m, 99.99206, 1e-5);
    // Read, but its section failed before the leg step: no leg, still at the distance before.
    EXPECT_FALSE(route.waypoints[2].legBehind);
    EXPECT_EQ(route.waypoints[2].distance_m, route.waypoints[1].distance_m);
    EXPECT_DOUBLE_EQ(route.waypoints[2].position.latitude_deg, 48.001);
}

// Legs 1 and 2 lead to waypoints without a positive speed ("fast" has no number reading, 0 is not
// positive); leg 3 (30 m straight down at "2" m/s) takes 15 s, leg 4 (99.99 m at 4 m/s) 25.0 s.
TEST(FlightSummarySpeeds, LegsWithoutSpeedAddNothingAndAreCounted) {
    const ConversionResult result =
        runOnText(planOf({waypoint(48, 11, 30), waypoint(48.0009, 11, 40, "\"fast\""),
                          waypoint(48.0018, 11, 40, "0"), waypoint(48.0018, 11, 10, "\"2\""),
                          waypoint(48.0009, 11, 10, "4")}),
                  {true, 10});
    EXPECT_EQ(values(result),
              (std::vector<std::string>{"5", "0", "330.5", "300.0", "10.0 / 30.0", "10.0 .. 40.0",
                                        "200.0", "at least 0:00:40 (2 legs without speed)", "29"}));
}

// The accumulator on its own, with leg figures made by hand: the time sums slant length over
// speed to the fraction of a second, and only legs without a positive speed are counted apart.
TEST(FlightSummarySpeeds, TimeIsSlantOverSpeedUnrounded) {
    FlightSummary summary;
    summary.addWaypoint({48, 11, 30});
    summary.addWaypoint({48.0009, 11, 40});
    summary.addLeg({.distance_m = 99.99206, .delta_m = 10, .slant_m = 100.4908}, 4.0);
    summary.addWaypoint({48.0009, 11, 10});
    summary.addLeg({.distance_m = 0, .delta_m = -30, .slant_m = 30}, 2.0);
    summary.addWaypoint({48.0009, 11, 10});
    summary.addLeg({.distance_m = 0, .delta_m = 0, .slant_m = 0}, -1.0);
    summary.addWaypoint({48.0009, 11, 10});
    summary.addLeg({.distance_m = 0, .delta_m = 0, .slant_m = 0},
                   std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(summary.flightTime_s(), 100.4908 / 4 + 15.0);
    EXPECT_EQ(summary.legsWithoutSpeed(), 2);
    EXPECT_EQ(summary.legCount(), 4u);
    EXPECT_DOUBLE_EQ(summary.climb_m(), 10.0);
    EXPECT_DOUBLE_EQ(summary.descent_m(), 30.0);
}

TEST(FlightSummaryEdges, OneWaypoint) {
    const ConversionResult result = runOnText(planOf({waypoint(48, 11, 30)}));
    EXPECT_EQ(values(result), (std::vector<std::string>{"1", "0", "0.0", "0.0", "0.0 / 0.0",
                                                        "30.0 .. 30.0", "0.0", "0:00:00", ""}));
    ASSERT_EQ(flightRouteOf(result.model).waypoints.size(), 1u);
    EXPECT_EQ(legCount(result), 0u);
}

// Leg 2 runs to latitude 0, longitude 0: some 5000 km, kept as 0 like in the waypoint table, but
// its 20 m descent counts. Waypoint 3 follows the point at 0, 0 and so has no leg at all.
TEST(FlightSummaryEdges, WaypointAtZeroZeroEndsTheLegsThroughIt) {
    const ConversionResult result = runOnText(
        planOf({waypoint(48, 11, 30), waypoint(0, 0, 10), waypoint(48.0009, 11, 40)}), {true, 10});
    EXPECT_EQ(legCount(result), 1u);
    EXPECT_EQ(values(result), (std::vector<std::string>{"3", "0", "20.0", "0.0", "0.0 / 20.0",
                                                        "10.0 .. 40.0", "100.0", "0:00:04", "1"}));
    EXPECT_FALSE(flightRouteOf(result.model).waypoints[2].legBehind);
}

// Beyond 30 km a leg keeps distance 0, and so does a waypoint's distance from waypoint 1.
TEST(FlightSummaryEdges, DistancesBeyondTheCapCountAsZero) {
    const ConversionResult result =
        runOnText(planOf({waypoint(48, 11, 30), waypoint(48.36, 11, 130)}));
    EXPECT_EQ(values(result), (std::vector<std::string>{"2", "0", "100.0", "0.0", "100.0 / 0.0",
                                                        "30.0 .. 130.0", "0.0", "0:00:20", ""}));
}

// The summary passes over waypoints surely nearer than the farthest so far; the maximum must stay
// the one of every distance: walks that wander, that come back, that pass the 30000 m cap, and
// rings of waypoints all but equally far from waypoint 1.
TEST(FlightSummaryEdges, FarthestIsTheLargestKeptDistanceOfAll) {
    std::vector<std::vector<GeoPoint>> walks;
    std::uint64_t seed = 7;
    const auto uniform = [&] {  // a fixed generator: the walks are the same on every machine
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    for (const double step_deg : {0.0005, 0.01, 0.2}) {  // up to past the cap
        std::vector<GeoPoint>& walk = walks.emplace_back();
        GeoPoint at{47.3769, 8.5417, 60.0};
        for (int i = 0; i < 3000; ++i) {
            walk.push_back(at);
            at.latitude_deg += (uniform() - 0.5) * step_deg;
            at.longitude_deg += (uniform() - 0.5) * step_deg;
        }
    }
    // Across the antimeridian, where longitudes differ by nearly 360 degrees.
    std::vector<GeoPoint>& across = walks.emplace_back();
    for (int i = 0; i < 2000; ++i) {
        const double east = (uniform() - 0.5) * 0.02;
        across.push_back(
            {-16.5 + (uniform() - 0.5) * 0.02, east < 0 ? 180.0 + east : -180.0 + east, 5.0});
    }
    std::vector<GeoPoint>& ring = walks.emplace_back();
    ring.push_back({-33.9, 151.2, 10.0});
    for (int i = 0; i < 400; ++i) {
        // Mirrored about waypoint 1's meridian: equal distances but for the last digits.
        const double north = 0.01 * (1.0 + 1e-13 * (i % 7));
        ring.push_back({-33.9 + north, 151.2 + 1e-12 * i, 10.0});
        ring.push_back({-33.9 + north, 151.2 - 1e-12 * i, 10.0});
    }
    for (const std::vector<GeoPoint>& walk : walks) {
        FlightSummary summary;
        double farthest_m = 0.0;
        for (const GeoPoint& point : walk) {
            summary.addWaypoint(point);
            farthest_m = std::max(farthest_m, legDistance_m(walk.front(), point));
        }
        EXPECT_EQ(summary.farthestFromFirst_m(), farthest_m) << walk.size();
    }
}

TEST(FlightSummaryEdges, AllWaypointsInOnePlace) {
    const ConversionResult result = runOnText(
        planOf({waypoint(48, 11, 30), waypoint(48, 11, 30), waypoint(48, 11, 30)}), {true, 10});
    EXPECT_EQ(values(result), (std::vector<std::string>{"3", "0", "0.0", "0.0", "0.0 / 0.0",
                                                        "30.0 .. 30.0", "0.0", "0:00:00", "0"}));
    EXPECT_EQ(legCount(result), 2u);
}

struct TimeCase {
    double seconds;
    std::int64_t legsWithoutSpeed;
    const char* text;
};

TEST(FlightTimeText, RoundsToSecondsAndNamesTheLegsWithoutSpeed) {
    const TimeCase cases[] = {
        {0.0, 0, "0:00:00"},
        {20.49, 0, "0:00:20"},
        {59.5, 0, "0:01:00"},  // half a second rounds up
        {3599.4, 0, "0:59:59"},
        {3600.0, 0, "1:00:00"},
        {360000.0, 0, "100:00:00"},  // the hours take the digits they need
        {20.1, 1, "at least 0:00:20 (1 leg without speed)"},
        {0.0, 3, "at least 0:00:00 (3 legs without speed)"},
        {3.6e15 - 1, 0, "999999999999:59:59"},
        {3.6e15, 0, "over 1000000000000:00:00"},
        {std::numeric_limits<double>::infinity(), 2,
         "over 1000000000000:00:00 (2 legs without speed)"},
    };
    for (const TimeCase& each : cases) {
        EXPECT_EQ(flightTimeText(each.seconds, each.legsWithoutSpeed), each.text) << each.seconds;
    }
}

// A waypoint's speed is the number reading of its value, where it has one.
TEST(SpeedReading, NumberReadingOrNothing) {
    const PlanDocument document =
        PlanDocument::parse(R"({"a": 2.5, "b": "3", "c": "fast", "d": null, "e": true})");
    const auto speed = [&](const char* name) {
        return tryReadNumber(memberLookup(document.root(), name));
    };
    EXPECT_EQ(speed("a"), 2.5);
    EXPECT_EQ(speed("b"), 3.0);
    EXPECT_EQ(speed("c"), std::nullopt);
    EXPECT_EQ(speed("d"), std::nullopt);
    EXPECT_EQ(speed("e"), 1.0);
    EXPECT_EQ(speed("missing"), std::nullopt);
}

}  // namespace
}  // namespace wayquill
