// SPDX-License-Identifier: GPL-3.0-or-later
// The KML input of a conversion's result: the same waypoints and points of interest as the GPX
// text, with the tables' texts, and the Document's name.
#include "conversion/output/kml_input.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/run/plan_conversion.h"

namespace wayquill {
namespace {

struct Converted {
    ConversionResult result;
    std::string gpx;
};

Converted convert(std::string_view plan, const std::string& planFileName = "dir/plan.json") {
    StringSink gpx;
    ConversionResult result = convertPlanText(plan, {.planFileName = planFileName}, gpx);
    return {std::move(result), gpx.take()};
}

std::size_t count(const std::string& text, std::string_view part) {
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

// Three waypoints, the third failing after its position was read: in the route, not in the
// track. Five points of interest, the fifth failing (no colour): not in the GPX file.
constexpr const char* kPlan = R"({"title": "T<&>", "plan": {"poi": [
    {"latitude": 46.5, "longitude": 7.25, "altitude": "12,5", "color": 1},
    {"latitude": 46.6, "longitude": 7.3, "altitude": true, "color": 1},
    {"latitude": 46.7, "longitude": 7.35, "altitude": "abc", "color": 1},
    {"latitude": 46.8, "longitude": 180, "altitude": "+5", "color": 1},
    {"latitude": 46.9, "longitude": 7.45, "altitude": 1}],
  "wayPoints": [
    {"latitude": 48, "longitude": 11, "altitude": 30.04, "speed": 5, "yaw": 0, "lastYaw": 0,
     "continue": true, "followPOI": false, "follow": 0},
    {"latitude": 48.0009, "longitude": 11, "altitude": 40, "speed": "2,5", "yaw": 0, "lastYaw": 0,
     "continue": true, "followPOI": false, "follow": 0,
     "actions": [{"type": "TILT", "angle": -90}, {"type": "PHOTO"}]},
    {"latitude": 48.001, "longitude": 11, "altitude": 50, "speed": 5}]}})";

TEST(KmlInput, TheWaypointsAndPointsOfInterestOfTheGpxText) {
    const Converted converted = convert(kPlan);
    ASSERT_FALSE(converted.result.failure);
    ASSERT_EQ(
        converted.result.model.failedSections,
        (std::vector{PlanSection::Meta, PlanSection::PointsOfInterest, PlanSection::Waypoints}));
    ASSERT_EQ(converted.result.model.positionedWaypoints().size(), 3u);
    const KmlInput input =
        kmlInputOf(converted.result.model, converted.result.terrain, "dir/plan.json");

    EXPECT_EQ(input.name, "T<&>");  // escaped where it is written
    EXPECT_FALSE(input.takeoffElevation_m);

    ASSERT_EQ(input.waypoints.size(), 2u);
    EXPECT_EQ(count(converted.gpx, "<trkpt"), 2u);
    EXPECT_EQ(input.waypoints[0].position.altitude_m, 30.04);
    EXPECT_EQ(input.waypoints[0].speed, "5");
    EXPECT_EQ(input.waypoints[0].actions, "");
    EXPECT_EQ(input.waypoints[1].position.latitude_deg, 48.0009);
    EXPECT_EQ(input.waypoints[1].speed, "2,5");
    EXPECT_EQ(input.waypoints[1].actions, "TILT/angle: -90|PHOTO");
    EXPECT_FALSE(input.waypoints[1].ground_m);

    // Heights as the GPX elevations: a decimal comma, a boolean's number reading, none, "+5".
    ASSERT_EQ(input.pointsOfInterest.size(), 4u);
    EXPECT_EQ(count(converted.gpx, "<wpt"), 4u);
    EXPECT_NE(converted.gpx.find("<ele>12.5</ele>"), std::string::npos);
    EXPECT_NE(converted.gpx.find("<ele>1.0</ele>"), std::string::npos);
    EXPECT_NE(converted.gpx.find("<ele>+5</ele>"), std::string::npos);
    const std::optional<double> heights[] = {12.5, 1.0, std::nullopt, 5.0};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(input.pointsOfInterest[i].altitude_m, heights[i]) << i;
        EXPECT_EQ(input.pointsOfInterest[i].latitude_deg, 46.5 + 0.1 * static_cast<double>(i));
    }
    EXPECT_EQ(input.pointsOfInterest[3].longitude_deg, 180.0);
}

// The Document is named after the plan's title, else after the plan file.
TEST(KmlInput, NameIsTheTitleElseThePlanFile) {
    const struct {
        const char* plan;
        const char* name;
    } cases[] = {
        {R"({"title": "Mast"})", "Mast"},
        {R"({"title": ""})", "plan.json"},
        {R"({"version": "1"})", "plan.json"},
        {R"({"title": {"a": 1}})", "plan.json"},
        {"", "plan.json"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kmlInputOf(convert(c.plan).result.model, {}, "dir/plan.json").name, c.name)
            << c.plan;
    }
    // A plan that did not parse has nothing to show but its name.
    const Converted broken = convert("{", "plan.json");
    ASSERT_TRUE(broken.result.failure);
    const KmlInput input = kmlInputOf(broken.result.model, broken.result.terrain, "plan.json");
    EXPECT_EQ(input.name, "plan.json");
    EXPECT_TRUE(input.waypoints.empty());
    EXPECT_TRUE(input.pointsOfInterest.empty());
}

}  // namespace
}  // namespace wayquill
