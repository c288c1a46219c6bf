// SPDX-License-Identifier: GPL-3.0-or-later
// Plans that follow the ground, over terrain tiles the tests write: a hill, a valley, a steep
// slope, and voids away from the route. The new route is checked against the band at every
// sample of its own legs, its waypoints against the height to keep, and the waypoints added
// against a slow, obvious version of the rule.
#include "conversion/model/terrain_following.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "conversion/model/plan_sections.h"
#include "conversion/output/file_names.h"
#include "conversion/output/followed_plan_text.h"
#include "conversion/reading/plan_document.h"
#include "conversion/run/plan_conversion.h"
#include "conversion/run/terrain_following_run.h"
#include "conversion/run/tiles_ground.h"
#include "support/failure_text.h"
#include "support/test_files.h"
#include "terrain/tile_maker.h"

namespace wayquill {
namespace {

namespace fs = std::filesystem;

// The routes run east along 46.5 deg N from 7.5 deg E, in the tile N46E007 (3 arc-seconds).
constexpr double kMetresPerDegree = 111195.0;
const double kEastMetresPerDegree = kMetresPerDegree * std::cos(46.5 * M_PI / 180.0);
constexpr double kVoid = -32768;

// A terrain as heights over metres east and north of (46.5, 7.5).
using Terrain = std::function<double(double east_m, double north_m)>;

const std::map<std::string, Terrain>& terrains() {
    static const std::map<std::string, Terrain> all = {
        {"flat", [](double, double) { return 500.0; }},
        {"hill",
         [](double east_m, double north_m) {
             return 500.0 + 100.0 * std::exp(-(std::pow(east_m - 750.0, 2) + north_m * north_m) /
                                             (400.0 * 400.0));
         }},
        {"valley",
         [](double east_m, double) {
             return 800.0 - 150.0 * std::exp(-std::pow(east_m - 750.0, 2) / (350.0 * 350.0));
         }},
        {"slope", [](double east_m,
                     double) { return 500.0 + 150.0 * (1 + std::tanh((east_m - 750.0) / 300.0)); }},
        // The hill, with voids 2 km north and south of the route.
        {"voids",
         [](double east_m, double north_m) {
             if (std::abs(north_m) > 2000.0) return kVoid;
             return 500.0 + 100.0 * std::exp(-(std::pow(east_m - 750.0, 2) + north_m * north_m) /
                                             (400.0 * 400.0));
         }},
    };
    return all;
}

// A folder with the tile N46E007 of a terrain, written once for the whole program.
const fs::path& terrainFolder(const std::string& name) {
    static std::map<std::string, std::unique_ptr<testing::TemporaryFolder>> folders;
    auto& folder = folders[name];
    if (!folder) {
        folder = std::make_unique<testing::TemporaryFolder>();
        const Terrain& terrain = terrains().at(name);
        testing::writeFile(folder->path() / "N46E007.hgt",
                           testing::postBytes(1201, [&](int row, int column) {
                               const double latitude = 47.0 - row / 1200.0;
                               const double longitude = 7.0 + column / 1200.0;
                               return static_cast<int>(
                                   std::lround(terrain((longitude - 7.5) * kEastMetresPerDegree,
                                                       (latitude - 46.5) * kMetresPerDegree)));
                           }));
    }
    return folder->path();
}

struct Spot {
    double east_m = 0.0;
    double north_m = 0.0;
    double altitude_m = 50.0;
};

// A plan whose waypoints stand at the spots, each with actions, and a point of interest.
std::string planText(const std::vector<Spot>& spots, std::string_view title = R"("Ridge")") {
    std::string text = "{\n  \"title\": " + std::string(title) + R"(,
  "version": "1", "date": 1583580000000, "product": "ANAFI", "uuid": "7f3c0a52-old",
  "zoomLevel": 15, "rotation": 0, "tilt": 0, "mapType": "satellite",
  "progressive_course_activated": false, "dirty": false,
  "plan": {
    "poi": [{"latitude": 46.501, "longitude": 7.505, "altitude": "20", "color": "red"}],
    "wayPoints": [)";
    for (std::size_t i = 0; i < spots.size(); ++i) {
        char position[96];
        std::snprintf(position, sizeof position, R"("latitude": %.9f, "longitude": %.9f)",
                      46.5 + spots[i].north_m / kMetresPerDegree,
                      7.5 + spots[i].east_m / kEastMetresPerDegree);
        text += i == 0 ? "\n" : ",\n";
        text +=
            "      {" + std::string(position) +
            ", \"altitude\": " + std::to_string(static_cast<int>(spots[i].altitude_m)) +
            ",\n       \"speed\": 8, \"yaw\": 90, \"lastYaw\": 90, \"continue\": false, "
            "\"followPOI\": 0, \"follow\": 0,\n       \"actions\": [{\"type\": \"TAKE_PHOTO\"}]}";
    }
    return text + "]}}\n";
}

PlanModel modelOf(std::string_view text) {
    struct NoRows final : WaypointListener {
        void waypointRead(const Waypoint&, const WaypointTexts&, std::size_t) override {}
    } noRows;
    return readPlanModel(std::make_shared<const PlanDocument>(PlanDocument::parse(text)),
                         LegOptions{}, noRows);
}

struct Followed {
    FollowOutcome outcome;
    std::string newText;  // when followed
};

Followed follow(const std::string& text, const std::string& terrain, FollowSettings settings,
                double limit_m = 120.0) {
    TilesGround ground(terrainFolder(terrain).string());
    const PlanModel model = modelOf(text);
    Followed followed{
        followTerrain(model,
                      {.planFileName = "p.json",
                       .terrain = {.ground = &ground, .folder = "tiles", .heightLimit_m = limit_m},
                       .settings = settings}),
        {}};
    if (const auto* route = std::get_if<FollowedRoute>(&followed.outcome)) {
        StringSink sink;
        writeFollowedPlanText(sink, model, *route, UuidBytes{});
        followed.newText = sink.take();
    }
    return followed;
}

const FollowedRoute& routeOf(const Followed& followed) {
    const auto* route = std::get_if<FollowedRoute>(&followed.outcome);
    if (route == nullptr)
        throw std::runtime_error("refused: " +
                                 failureText(std::get<FollowRefused>(followed.outcome)));
    return *route;
}

// The slow, obvious rule on one leg: from each waypoint, the farthest sample for which every
// sample between lies in the band of a straight line; the count of waypoints it adds.
std::size_t slowAddedOnLeg(const std::vector<double>& distance_m,
                           const std::vector<double>& target_m, const std::vector<double>& low_m,
                           const std::vector<double>& high_m) {
    const std::size_t last = distance_m.size() - 1;
    std::size_t added = 0;
    for (std::size_t from = 0; from < last;) {
        std::size_t to = last;
        for (; to > from + 1; --to) {
            bool inBand = true;
            for (std::size_t k = from + 1; k < to && inBand; ++k) {
                const double line = target_m[from] + (target_m[to] - target_m[from]) *
                                                         (distance_m[k] - distance_m[from]) /
                                                         (distance_m[to] - distance_m[from]);
                inBand = line >= low_m[k] - 1e-6 && line <= high_m[k] + 1e-6;
            }
            if (inBand) break;
        }
        if (to < last) ++added;
        from = to;
    }
    return added;
}

// The slow rule over a whole plan with one height to keep.
std::size_t slowAdded(const std::string& text, const std::string& terrain, double height_m,
                      double tolerance_m, double limit_m) {
    TilesGround ground(terrainFolder(terrain).string());
    const PlanModel model = modelOf(text);
    std::size_t added = 0;
    for (std::size_t i = 1; i < model.waypoints.size(); ++i) {
        const LegSamples samples = legSamplesOf(model.waypoints[i - 1], model.waypoints[i]);
        std::vector<double> distance, target, low, high;
        for (std::int64_t k = 0; k <= samples.steps; ++k) {
            GroundPoint at = samples.pointAt(k);
            if (k == samples.steps) {
                at = {model.waypoints[i].position.latitude_deg,
                      model.waypoints[i].position.longitude_deg};
            }
            const double ground_m = *ground.elevationAt_m(at.latitude_deg, at.longitude_deg);
            distance.push_back(samples.distanceAt_m(k));
            target.push_back(ground_m + height_m);
            low.push_back(ground_m + height_m - tolerance_m);
            high.push_back(limit_m > 0
                               ? std::min(ground_m + height_m + tolerance_m, ground_m + limit_m)
                               : ground_m + height_m + tolerance_m);
        }
        added += slowAddedOnLeg(distance, target, low, high);
    }
    return added;
}

// The lowest and highest height above ground over every sample of the new plan's legs, less the
// height to keep there: the band is [-T, T] (and the limit), but for rounding and the ground's
// bend between the old samples.
struct BandMiss {
    double below_m = 0.0;  // how far the route went under H - T, at most
    double above_m = 0.0;  // how far over H + T or the limit, at most
    std::size_t samples = 0;
};

BandMiss bandMiss(const std::string& oldText, const std::string& newText,
                  const std::string& terrain, FollowSettings settings, double limit_m) {
    TilesGround ground(terrainFolder(terrain).string());
    StringSink gpx;
    const ConversionResult result =
        convertPlanText(newText, {.planFileName = "new.json", .terrain = {.ground = &ground}}, gpx);
    EXPECT_TRUE(result.model.failedSections.empty());
    const PlanModel& model = result.model;
    const double takeoff_m = result.terrain.takeoff->elevation_m;
    // The height to keep at each new waypoint: along the old leg it lies on, by distance.
    const PlanModel old = modelOf(oldText);
    std::vector<double> heights;
    std::size_t oldIndex = 0;
    for (const Waypoint& waypoint : model.waypoints) {
        if (settings.height_m > 0.0) {
            heights.push_back(settings.height_m);
            continue;
        }
        const auto& olds = old.waypoints;
        const auto same = [&](const Waypoint& a) {
            return a.position.latitude_deg == waypoint.position.latitude_deg &&
                   a.position.longitude_deg == waypoint.position.longitude_deg;
        };
        if (oldIndex < olds.size() && same(olds[oldIndex])) {
            heights.push_back(olds[oldIndex++].position.altitude_m);
            continue;
        }
        const GeoPoint& a = olds[oldIndex - 1].position;
        const GeoPoint& b = olds[oldIndex].position;
        const double share = legDistance_m(a, waypoint.position) / legDistance_m(a, b);
        heights.push_back(a.altitude_m + (b.altitude_m - a.altitude_m) * share);
    }
    if (settings.height_m == 0.0) {
        EXPECT_EQ(oldIndex, old.waypoints.size());
    }
    BandMiss miss;
    for (std::size_t i = 1; i < model.waypoints.size(); ++i) {
        const LegSamples samples = legSamplesOf(model.waypoints[i - 1], model.waypoints[i]);
        for (std::int64_t k = 0; k <= samples.steps; ++k) {
            const GroundPoint at = samples.pointAt(k);
            const double ground_m = *ground.elevationAt_m(at.latitude_deg, at.longitude_deg);
            const double share = samples.steps == 0 ? 0.0 : static_cast<double>(k) / samples.steps;
            const double height_m = heights[i - 1] + (heights[i] - heights[i - 1]) * share;
            const double above_m = takeoff_m + samples.altitudeAt_m(k) - ground_m;
            double high_m = height_m + settings.tolerance_m;
            if (limit_m > 0.0) high_m = std::min(high_m, limit_m);
            miss.below_m = std::max(miss.below_m, height_m - settings.tolerance_m - above_m);
            miss.above_m = std::max(miss.above_m, above_m - high_m);
            ++miss.samples;
        }
    }
    return miss;
}

const std::vector<Spot> kLine = {{0, 0, 50}, {800, 0, 50}, {1500, 0, 50}};

// Each kept waypoint sits H above the ground (but for the rounding of its altitude), every sample
// of the new legs lies in the band, and no more waypoints are added than the slow rule adds.
TEST(TerrainFollowing, TerrainsAgainstTheSlowRule) {
    struct Case {
        std::string terrain;
        double height_m;
        double tolerance_m;
        double limit_m;
    };
    const std::vector<Case> cases = {
        {"flat", 50, 5, 120},   {"hill", 50, 5, 120},   {"hill", 30, 2, 120},
        {"hill", 110, 10, 120}, {"valley", 50, 5, 120}, {"valley", 60, 1, 0},
        {"slope", 50, 5, 120},  {"slope", 40, 3, 120},  {"voids", 50, 5, 120},
    };
    const std::string text = planText(kLine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terrain + " H " + std::to_string(c.height_m) + " T " +
                     std::to_string(c.tolerance_m));
        const FollowSettings settings{c.height_m, c.tolerance_m};
        const Followed followed = follow(text, c.terrain, settings, c.limit_m);
        const FollowedRoute& route = routeOf(followed);
        EXPECT_EQ(route.addedCount,
                  slowAdded(text, c.terrain, c.height_m, c.tolerance_m, c.limit_m));
        if (c.terrain == "flat") {
            EXPECT_EQ(route.addedCount, 0u);
        } else {
            EXPECT_GT(route.addedCount, 0u);
        }
        const BandMiss miss = bandMiss(text, followed.newText, c.terrain, settings, c.limit_m);
        EXPECT_GT(miss.samples, 150u);
        EXPECT_LE(miss.below_m, 0.1);
        EXPECT_LE(miss.above_m, 0.1);

        TilesGround ground(terrainFolder(c.terrain).string());
        for (const FollowedWaypoint& waypoint : route.waypoints) {
            if (waypoint.added) continue;
            const double ground_m =
                *ground.elevationAt_m(waypoint.latitude_deg, waypoint.longitude_deg);
            EXPECT_NEAR(route.takeoff.elevation_m + waypoint.altitude_m - ground_m, c.height_m,
                        1e-9);
        }
    }
}

// With no height given each waypoint keeps its own altitude as its height above the ground, and
// the band follows it from one waypoint to the next.
TEST(TerrainFollowing, EachWaypointsOwnHeight) {
    const std::string text = planText({{0, 0, 30}, {700, 0, 90}, {1500, 0, 40}});
    const FollowSettings settings{0, 4};
    const Followed followed = follow(text, "hill", settings);
    const FollowedRoute& route = routeOf(followed);
    TilesGround ground(terrainFolder("hill").string());
    std::vector<double> kept;
    for (const FollowedWaypoint& waypoint : route.waypoints) {
        if (waypoint.added) continue;
        kept.push_back(route.takeoff.elevation_m + waypoint.altitude_m -
                       *ground.elevationAt_m(waypoint.latitude_deg, waypoint.longitude_deg));
    }
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_NEAR(kept[0], 30, 1e-9);
    EXPECT_NEAR(kept[1], 90, 1e-9);
    EXPECT_NEAR(kept[2], 40, 1e-9);
    EXPECT_GT(route.addedCount, 0u);
    const BandMiss miss = bandMiss(text, followed.newText, "hill", settings, 120);
    EXPECT_LE(miss.below_m, 0.1);
    EXPECT_LE(miss.above_m, 0.1);
}

// The new plan's text differs from the old only in the waypoints' altitudes, the added
// waypoints, the UUID and the title; it reads back with no failed section.
TEST(TerrainFollowing, NewPlanTextAgainstItsGoldenFile) {
    const fs::path golden = fs::path(WAYQUILL_TEST_DATA) / "golden-following";
    const std::string plan = testing::readFile(golden / "hill.json");
    TilesGround ground(terrainFolder("hill").string());
    const PlanModel model = modelOf(plan);
    const FollowOutcome outcome = followTerrain(
        model, {.planFileName = "hill.json", .terrain = {.ground = &ground}, .settings = {50, 5}});
    const auto& route = std::get<FollowedRoute>(outcome);
    UuidBytes random{};
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<std::uint8_t>(17 * i + 3);
    StringSink text;
    writeFollowedPlanText(text, model, route, random);
    if (std::getenv("WAYQUILL_REGENERATE_GOLDEN"))
        testing::writeFile(golden / "hill~terrain.json", text.text());
    EXPECT_EQ(text.text(), testing::readFile(golden / "hill~terrain.json"));

    StringSink gpx;
    const ConversionResult back = convertPlanText(text.text(), {.planFileName = "x.json"}, gpx);
    EXPECT_TRUE(back.model.failedSections.empty());
    EXPECT_EQ(back.model.meta.title, "Hill \"walk\" (terrain)");
    EXPECT_EQ(back.model.meta.uuid, "03142536-4758-497a-8b9c-adbecfe0f102");
    EXPECT_EQ(back.model.waypoints.size(), model.waypoints.size() + route.addedCount);
}

TEST(TerrainFollowing, VersionFourUuids) {
    UuidBytes ones;
    ones.fill(0xff);
    EXPECT_EQ(versionFourUuid(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    EXPECT_EQ(versionFourUuid(UuidBytes{}), "00000000-0000-4000-8000-000000000000");
}

// Titles and UUIDs in the other forms the plan dialect allows, and a waypoint object without
// actions: its copies get none.
TEST(TerrainFollowing, UnusualMembers) {
    std::string text = planText(kLine, "1234");
    // The middle waypoint without actions, the UUID single-quoted.
    const auto cut = [&](std::string_view what, std::size_t nth) {
        std::size_t at = 0;
        for (std::size_t i = 0; i <= nth; ++i) at = text.find(what, at + (i ? 1 : 0));
        text.erase(at, what.size());
    };
    cut(",\n       \"actions\": [{\"type\": \"TAKE_PHOTO\"}]", 1);
    text.replace(text.find("\"7f3c0a52-old\""), 14, "'old'");
    const Followed followed = follow(text, "hill", {50, 5});
    const FollowedRoute& route = routeOf(followed);
    ASSERT_GT(route.addedCount, 0u);
    const std::string& made = followed.newText;
    EXPECT_NE(made.find(R"x("title": "1234 (terrain)")x"), std::string::npos);
    EXPECT_NE(made.find("\"uuid\": '00000000-0000-4000-8000-000000000000'"), std::string::npos);
    // Copies of waypoint 2 (no actions) and of waypoint 3 (its actions emptied), all flying
    // through.
    std::size_t withActions = 0;
    for (std::size_t at = 0; (at = made.find("\"actions\": []", at)) != std::string::npos; ++at)
        ++withActions;
    std::size_t continuing = 0;
    for (std::size_t at = 0; (at = made.find("\"continue\": true", at)) != std::string::npos; ++at)
        ++continuing;
    EXPECT_EQ(continuing, route.addedCount);
    EXPECT_GT(withActions, 0u);
    EXPECT_LT(withActions, route.addedCount);
    StringSink gpx;
    EXPECT_TRUE(convertPlanText(made, {}, gpx).model.failedSections.empty());
}

// A refusal for each reason, worded as the converter and the window show it.
TEST(TerrainFollowing, Refusals) {
    const auto refusal = [](const std::string& text, FollowSettings settings, double limit_m = 120,
                            const std::string& terrain = "hill") {
        const Followed followed = follow(text, terrain, settings, limit_m);
        const auto* refused = std::get_if<FollowRefused>(&followed.outcome);
        return refused ? failureText(*refused) : std::string("followed");
    };
    const std::string line = planText(kLine);
    EXPECT_EQ(refusal(planText({{0, 0, 50}}), {50, 5}),
              "Unable to follow the terrain for \"p.json\": the plan has fewer than two waypoints");
    std::string noAltitude = line;
    noAltitude.replace(noAltitude.rfind("\"altitude\": 50"), 14, "\"altitude\": \"high\"");
    EXPECT_EQ(
        refusal(noAltitude, {0, 5}),
        "Unable to follow the terrain for \"p.json\": the altitude of waypoint 3 is no number");
    std::string noMeta = line;
    noMeta.replace(noMeta.find("\"dirty\""), 7, "\"tidy\"");
    EXPECT_EQ(refusal(noMeta, {50, 5}),
              "Unable to follow the terrain for \"p.json\": the meta data section failed (E:meta)");
    EXPECT_EQ(refusal(line, {150, 5}),
              "Unable to follow the terrain for \"p.json\": the height to keep at waypoint 1, "
              "150.0 m, is above the height limit of 120.0 m");
    EXPECT_EQ(refusal(line, {150, 5}, 0), "followed");
    EXPECT_EQ(refusal(planText({{0, 0, 50}, {800, 0, 130}}), {0, 5}),
              "Unable to follow the terrain for \"p.json\": the height to keep at waypoint 2, "
              "130.0 m, is above the height limit of 120.0 m");
    EXPECT_EQ(
        refusal(line, {6, 4.5}),
        "Unable to follow the terrain for \"p.json\": the band at waypoint 1 comes within 2 m "
        "of the ground (height 6.0 m, tolerance 4.5 m)");
    // Into the tile to the east, which the folder does not hold; into the voids.
    EXPECT_EQ(refusal(planText({{0, 0, 50}, {800, 0, 50}, {40000, 0, 50}}), {50, 5}),
              "Unable to follow the terrain for \"p.json\": the leg to waypoint 3 cannot be "
              "measured (longer than 30 km, or from latitude 0, longitude 0)");
    EXPECT_EQ(refusal(planText({{0, 0, 50}, {800, 0, 50}, {800, 2500, 50}}), {50, 5}, 120, "voids"),
              "Unable to follow the terrain for \"p.json\": no ground known on the leg to waypoint "
              "3, terrain tile N46E007");
    EXPECT_EQ(
        refusal(planText({{0, 0, 50},
                          {0.25 * kEastMetresPerDegree, 0, 50},
                          {0.501 * kEastMetresPerDegree, 0, 50}}),
                {50, 5}),
        "Unable to follow the terrain for \"p.json\": no ground known on the leg to waypoint 3, "
        "terrain tile N46E008 (missing)");
}

// The file: beside the plan, written whole; every refusal writes nothing and leaves an older new
// plan byte for byte.
TEST(TerrainFollowing, NewPlanFile) {
    testing::TemporaryFolder folder;
    const fs::path plan = folder / "tour.json";
    const fs::path newPlan = folder / "tour-terrain.json";
    EXPECT_EQ(followedPlanFileName(plan.string()), newPlan.string());
    EXPECT_EQ(followedPlanFileName("tour"), "tour-terrain.json");
    EXPECT_EQ(followedPlanFileNameIn("out", "a/b.v1.json"), "out/b.v1-terrain.json");
    const auto run = [&](FollowSettings settings, std::span<const KeptPlanFile> kept = {},
                         std::string terrain = "hill") {
        return followTerrainFile({.planFileName = plan.string(),
                                  .newPlanFileName = newPlan.string(),
                                  .terrain = {.folder = terrainFolder(terrain).string()},
                                  .settings = settings,
                                  .keptPlans = kept});
    };
    testing::writeFile(plan, planText(kLine));
    const FollowRunResult made = run({50, 5});
    ASSERT_FALSE(made.failure) << failureText(*made.failure);
    EXPECT_EQ(made.newPlanFileName, newPlan.string());
    EXPECT_GT(made.addedWaypoints, 0u);
    const std::string written = testing::readFile(newPlan);
    EXPECT_NE(written.find("\"title\": \"Ridge (terrain)\""), std::string::npos);
    // A second new plan gets a UUID of its own.
    const FollowRunResult again = run({50, 5});
    ASSERT_FALSE(again.failure);
    EXPECT_NE(testing::readFile(newPlan), written);

    const std::string older = "older new plan\n";
    const std::vector<KeptPlanFile> kept{KeptPlanFile(newPlan.string())};
    testing::writeFile(newPlan, older);
    EXPECT_TRUE(run({150, 5}).failure);
    EXPECT_TRUE(run({50, 5}, kept).failure);
    EXPECT_EQ(failureText(*run({50, 5}, kept).failure),
              "The new plan file would replace the plan file \"" + newPlan.string() + "\"");
    testing::writeFile(newPlan, older);
    testing::TemporaryFolder empty;
    const FollowRunResult noTile = followTerrainFile({.planFileName = plan.string(),
                                                      .newPlanFileName = newPlan.string(),
                                                      .terrain = {.folder = empty.path().string()},
                                                      .settings = {50, 5}});
    ASSERT_TRUE(noTile.failure);
    EXPECT_EQ(failureText(*noTile.failure),
              "Unable to follow the terrain for \"" + plan.string() +
                  "\": no takeoff elevation (no terrain tile N46E007 in \"" +
                  empty.path().string() + "\")");
    // An altitude that is no number: one height for the whole route replaces it, each
    // waypoint's own cannot be read.
    std::string noAltitude = planText(kLine);
    noAltitude.replace(noAltitude.find("\"altitude\": 50", noAltitude.find("wayPoints")), 14,
                       "\"altitude\": null");
    testing::writeFile(plan, noAltitude);
    const FollowRunResult fixed = run({50, 5});
    ASSERT_FALSE(fixed.failure) << failureText(*fixed.failure);
    StringSink gpx;
    const ConversionResult back = convertPlanText(testing::readFile(newPlan), {}, gpx);
    EXPECT_TRUE(back.model.failedSections.empty());
    EXPECT_EQ(back.model.waypoints.size(), 3 + fixed.addedWaypoints);
    testing::writeFile(newPlan, older);
    EXPECT_EQ(failureText(*run({0, 5}).failure), "Unable to follow the terrain for \"" +
                                                     plan.string() +
                                                     "\": the altitude of waypoint 1 is no number");
    testing::writeFile(plan, planText({{0, 0, 50}}));
    EXPECT_TRUE(run({50, 5}).failure);
    testing::writeFile(plan, "{\"title\": ");
    EXPECT_TRUE(run({50, 5}).failure);
    EXPECT_EQ(testing::readFile(newPlan), older);
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder.path()), {}).size(), 2u);
}

}  // namespace
}  // namespace wayquill
