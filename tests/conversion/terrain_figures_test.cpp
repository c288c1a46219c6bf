// SPDX-License-Identifier: GPL-3.0-or-later
// The ground beneath the route: the takeoff elevation, heights above ground, the height limit, the
// tiles met, the batteries, and the GPX heights above sea level. The ground is a tilted plane
// whose figures along the route are worked out by hand.
#include "conversion/model/terrain_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "conversion/run/conversion_run.h"
#include "conversion/run/plan_conversion.h"
#include "support/failure_text.h"
#include "support/sample_plans.h"
#include "support/strict_gpx_checker.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

namespace fs = std::filesystem;

// 500 m at 48 deg N, rising 1 m for every 0.001 deg to the north; tiles as the test sets them.
class TiltedGround final : public GroundSource {
  public:
    TileState tileState(TileKey key) override {
        const auto found = states.find(key);
        return found == states.end() ? TileState::Present : found->second;
    }
    std::optional<double> elevationAt_m(double latitude_deg, double longitude_deg) override {
        if (voids || tileState(tileKeyAt(latitude_deg, longitude_deg)) != TileState::Present)
            return std::nullopt;
        return 500.0 + (latitude_deg - 48.0) * 1000.0;
    }
    std::map<TileKey, TileState> states;
    bool voids = false;
};

// The summary's rows after the plan's own nine.
std::vector<std::string> terrainValues(const ConversionResult& result) {
    const PlanTable& table = result.tables.flightSummary;
    std::vector<std::string> values;
    for (std::size_t row = 10; row < table.rowCount(); ++row)
        values.emplace_back(table.cell(1, row));
    return values;
}

ConversionResult convert(std::string_view plan, TerrainRequest terrain, TextSink& gpx,
                         bool addTrackpoints = false) {
    return convertPlanText(plan,
                           {.planFileName = "p.json",
                            .options = {.addTrackpoints = addTrackpoints},
                            .terrain = std::move(terrain)},
                           gpx);
}

// The two-waypoint plan: (48, 11) at 30 m to (48.0009, 11) at 40 m, 99.99 m apart: ten steps of
// 10 m, so nine samples between. Ground 500.0 at waypoint 1 and 500.9 at waypoint 2; at sample k
// the height above ground is 500 + 30 + k - (500 + 0.09 k) = 30 + 0.91 k, at waypoint 2 39.1.
TEST(TerrainFigures, WorkedRouteOverATiltedPlane) {
    TiltedGround ground;
    StringSink gpx;
    const auto rows = [&](double limit_m, int battery_min) {
        return terrainValues(convert(testing::kTwoWaypointPlan,
                                     {.ground = &ground,
                                      .folder = "tiles",
                                      .heightLimit_m = limit_m,
                                      .battery_min = battery_min},
                                     gpx));
    };
    EXPECT_EQ(rows(35, 1),
              (std::vector<std::string>{"1 (0:01:00 each)", "500.0 (ground at waypoint 1)",
                                        "30.0 .. 39.1", "1 leg, up to 39.1", "N48E011"}));
    EXPECT_EQ(rows(120, 0)[3], "none");
    EXPECT_EQ(rows(0, 0)[3], "");  // no limit, no check

    const ConversionResult typed =
        convert(testing::kTwoWaypointPlan,
                {.ground = &ground, .folder = "tiles", .typedTakeoffElevation_m = 490.0}, gpx);
    EXPECT_EQ(terrainValues(typed)[1], "490.0 (typed)");
    EXPECT_EQ(terrainValues(typed)[2], "20.0 .. 29.1");
    ASSERT_EQ(typed.terrain.profile.size(), 11u);
    EXPECT_NEAR(*typed.terrain.profile[5].ground_m, 500.45, 1e-9);
}

// Waypoints on no leg (the one after a waypoint at 0, 0 has none) are legs of their own; tiles are
// named in the order first met, with their state.
TEST(TerrainFigures, LegsOfTheirOwnAndTilesFirstMet) {
    TiltedGround ground;
    ground.states[{47, 11}] = TileState::Missing;
    ground.states[{0, 0}] = TileState::Unreadable;
    const std::string plan =
        R"({"plan": {"wayPoints": [
        {"latitude": 48.5, "longitude": 11, "altitude": 100, "speed": 5, "yaw": 0, "lastYaw": 0,
         "continue": true, "followPOI": false, "follow": 0},
        {"latitude": 0, "longitude": 0, "altitude": 100, "speed": 5, "yaw": 0, "lastYaw": 0,
         "continue": true, "followPOI": false, "follow": 0},
        {"latitude": 48.6, "longitude": 11, "altitude": 50, "speed": 5, "yaw": 0, "lastYaw": 0,
         "continue": true, "followPOI": false, "follow": 0},
        {"latitude": 47.9, "longitude": 11, "altitude": 0, "speed": 5, "yaw": 0, "lastYaw": 0,
         "continue": true, "followPOI": false, "follow": 0}]}})";
    StringSink gpx;
    const ConversionResult result =
        convert(plan, {.ground = &ground, .folder = "tiles", .heightLimit_m = 1}, gpx);
    // Takeoff at 1000 m (48.5 deg); waypoint 1 is 100 m above the ground, waypoint 3 (48.6 deg)
    // 50 + 1000 - 1100 = -50 m; the legs 1-2 and 2-3 do not exist (0, 0), and 3-4 is more than
    // 30 km long (distance 0, so its ends alone); waypoint 4 is over a missing tile.
    EXPECT_EQ(terrainValues(result),
              (std::vector<std::string>{"", "1000.0 (ground at waypoint 1)", "-50.0 .. 100.0",
                                        "1 leg, up to 100.0",
                                        "N48E011, N00E000 (unreadable), N47E011 (missing)"}));
}

// The tilted plane, answered north of 48.55 deg by a fine model and south of 48 deg (where the tile
// is missing) by a coarse one; a third model of the folder cannot be read.
class ModelsGround final : public GroundSource {
  public:
    TileState tileState(TileKey key) override { return tiles.tileState(key); }
    std::optional<double> elevationAt_m(double latitude_deg, double longitude_deg) override {
        if (modelAt(latitude_deg) != kNoModel) return 500.0 + (latitude_deg - 48.0) * 1000.0;
        return tiles.elevationAt_m(latitude_deg, longitude_deg);
    }
    void answersAt_m(std::span<const GroundPoint> points, std::span<double> elevations_m,
                     std::span<int> models) override {
        for (std::size_t i = 0; i < points.size(); ++i) {
            models[i] = modelAt(points[i].latitude_deg);
            elevations_m[i] = elevationAt_m(points[i].latitude_deg, points[i].longitude_deg)
                                  .value_or(std::nan(""));
        }
    }
    std::string modelName(int model) override { return model == 0 ? "swiss_2m.tif" : "cop30.tif"; }
    std::vector<std::string> unreadableModels() override { return {"x.tif"}; }
    TiltedGround tiles;

  private:
    static int modelAt(double latitude_deg) {
        return latitude_deg >= 48.55 ? 0 : latitude_deg > 1 && latitude_deg < 48.0 ? 1 : kNoModel;
    }
};

TEST(TerrainFigures, TheTerrainRowNamesTheSourcesThatAnsweredThenTheUnreadableModels) {
    ModelsGround ground;
    ground.tiles.states[{47, 11}] = TileState::Missing;
    ground.tiles.states[{0, 0}] = TileState::Unreadable;
    // As in the test above: 48.5, (0, 0), 48.6 and 47.9 deg N; waypoint 3 lies in the fine model,
    // waypoint 4 in the coarse one, over the missing tile.
    const std::string plan =
        R"({"plan": {"wayPoints": [
        {"latitude": 48.5, "longitude": 11, "altitude": 100, "speed": 5, "yaw": 0, "lastYaw": 0,
         "continue": true, "followPOI": false, "follow": 0},
        {"latitude": 0, "longitude": 0, "altitude": 100, "speed": 5, "yaw": 0, "lastYaw": 0,
         "continue": true, "followPOI": false, "follow": 0},
        {"latitude": 48.6, "longitude": 11, "altitude": 50, "speed": 5, "yaw": 0, "lastYaw": 0,
         "continue": true, "followPOI": false, "follow": 0},
        {"latitude": 47.9, "longitude": 11, "altitude": 0, "speed": 5, "yaw": 0, "lastYaw": 0,
         "continue": true, "followPOI": false, "follow": 0}]}})";
    StringSink gpx;
    const ConversionResult result =
        convert(plan, {.ground = &ground, .folder = "tiles", .heightLimit_m = 1}, gpx);
    const std::vector<std::string> values = terrainValues(result);
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[1], "1000.0 (ground at waypoint 1)");
    // Waypoint 4 has ground now, from the coarse model: 0 + 1000 - 400 = 600 m above it.
    EXPECT_EQ(values[2], "-50.0 .. 600.0");
    EXPECT_EQ(values[4],
              "N48E011, N00E000 (unreadable), swiss_2m.tif, cop30.tif, x.tif (unreadable)");
}

TEST(TerrainFigures, SeaLevelGpxAddsTheTakeoffElevationAndSaysSo) {
    TiltedGround ground;
    StringSink gpx;
    const ConversionResult result =
        convert(testing::kTwoWaypointPlan,
                {.ground = &ground, .folder = "tiles", .seaLevelGpx = true}, gpx, true);
    ASSERT_FALSE(result.failure);
    const std::string& text = gpx.text();
    EXPECT_NE(text.find("<trk>\n  <name>P</name>\n  <desc>Elevations above sea level; takeoff at "
                        "500.0 m (ground at waypoint 1)</desc>\n  <trkseg>\n"),
              std::string::npos);
    EXPECT_NE(text.find("<wpt lat=\"48.000000000\" lon=\"11.000000000\"> <ele>530.0</ele> "
                        "<name>WP1</name> </wpt>"),
              std::string::npos);
    for (const char* elevation : {"530.0", "531.0", "535.0", "539.0", "540.0"}) {
        EXPECT_NE(text.find(std::string("<ele>") + elevation + "</ele> </trkpt>"),
                  std::string::npos)
            << elevation;
    }
    EXPECT_EQ(testing::strictGpxProblem(text), "");
}

TEST(TerrainFigures, NoTakeoffElevationFailsWithTheReason) {
    const std::string noWaypoints = R"({"plan": {"wayPoints": []}})";
    const struct {
        const char* name;
        TileState state;
        bool voids;
        std::string_view plan;
        const char* reason;
    } cases[] = {
        {"missing", TileState::Missing, false, testing::kTwoWaypointPlan,
         "no terrain tile N48E011 in \"tiles\""},
        {"unreadable", TileState::Unreadable, false, testing::kTwoWaypointPlan,
         "the terrain tile N48E011 in \"tiles\" is unreadable"},
        {"voids", TileState::Present, true, testing::kTwoWaypointPlan,
         "no ground known at waypoint 1"},
        {"no waypoints", TileState::Present, false, noWaypoints, "the plan has no waypoints"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TiltedGround ground;
        ground.states[{48, 11}] = c.state;
        ground.voids = c.voids;
        StringSink gpx;
        const ConversionResult result =
            convert(c.plan, {.ground = &ground, .folder = "tiles", .seaLevelGpx = true}, gpx);
        EXPECT_EQ(testing::failureTextOf(result.failure),
                  std::string("No takeoff elevation for \"p.json\": ") + c.reason);
        EXPECT_EQ(terrainValues(result)[1], "");  // the summary is filled all the same
        EXPECT_EQ(result.tables.flightSummary.cell(1, 1), c.plan == noWaypoints ? "0" : "2");
    }
}

// The big-endian posts of a 3 arc-second tile, all at `height_m`.
std::string flatTile(int height_m) {
    constexpr int kSide = 1201;
    std::string bytes(2 * kSide * kSide, '\0');
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        bytes[i] = static_cast<char>((height_m >> 8) & 0xFF);
        bytes[i + 1] = static_cast<char>(height_m & 0xFF);
    }
    return bytes;
}

// Through the whole run with a terrain folder on disk: the sea-level GPX file when the tile is
// there, and the earlier file kept byte for byte when it is not.
TEST(TerrainRun, SeaLevelGpxFromATileAndTheOldFileKeptWithoutOne) {
    testing::TemporaryFolder folder;
    fs::create_directories(folder / "terrain");
    testing::writeFile(folder / "tour.json", testing::kTwoWaypointPlan);
    const fs::path gpx = folder / "tour.gpx";
    testing::writeFile(gpx, "earlier");
    RunRequest request{.planFileName = (folder / "tour.json").string(),
                       .terrain = {.folder = (folder / "terrain").string(), .seaLevelGpx = true}};

    RunResult result = runConversion(request);
    EXPECT_EQ(testing::failureTextOf(result.failure),
              "No takeoff elevation for \"" + request.planFileName +
                  "\": no terrain tile N48E011 in \"" + request.terrain.folder + "\"");
    EXPECT_EQ(testing::readFile(gpx), "earlier");
    EXPECT_EQ(result.tables.waypoints.rowCount(), 3u);

    testing::writeFile(folder / "terrain" / "n48e011.hgt", flatTile(512));
    result = runConversion(request);
    ASSERT_FALSE(result.failure) << testing::failureTextOf(result.failure);
    const std::string text = testing::readFile(gpx);
    EXPECT_NE(text.find("<ele>542.0</ele>"), std::string::npos);  // 512 + 30
    EXPECT_EQ(testing::gpxSchemaProblems(gpx, WAYQUILL_GPX_SCHEMA), "");
    EXPECT_EQ(testing::strictGpxProblem(text), "");
}

}  // namespace
}  // namespace wayquill
