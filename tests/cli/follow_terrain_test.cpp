// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's --follow-terrain: the new plan written beside the plan and converted in its
// place, its usage errors, and its refusals that leave every file as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/converter.h"
#include "support/sample_plans.h"
#include "support/test_files.h"
#include "terrain/tile_maker.h"

namespace wayquill {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

struct Outcome {
    int status;
    std::string out, err;
};

// Runs the converter in this process, catching both streams in memory.
Outcome run(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = converterMain(arguments, out, err);
    return {status, out.str(), err.str()};
}

// A folder "plans" with tour.json (the two-waypoint plan at 48 N, 11 E) and a folder "tiles" with
// ridges every 3 arc-seconds beneath it, in the working folder.
class FollowTerrain : public ::testing::Test {
  protected:
    // folder_ and inside_ are built before this body runs, in declaration order, so these relative
    // paths land inside the temporary folder.
    FollowTerrain() {
        fs::create_directory("plans");
        fs::create_directory("tiles");
        testing::writeFile("plans/tour.json", testing::kTwoWaypointPlan);
        // Even rows are 500 m and odd rows 530 m (row % 2 adds 30), which makes a ridge every
        // other post.
        testing::writeFile("tiles/N48E011.hgt", testing::postBytes(1201, [](int row, int) {
                               return 500 + 30 * (row % 2);
                           }));
    }
    TemporaryFolder folder_;
    // inside_ must stay declared after folder_, because it changes into folder_'s path when it is
    // built.
    testing::WorkingFolder inside_{folder_.path()};
};

TEST_F(FollowTerrain, WritesTheNewPlanAndConvertsIt) {
    Outcome outcome = run({"--terrain=tiles", "--follow-terrain", "--follow-height=40",
                           "--follow-tolerance=2", "-p", "status", "plans/tour.json"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The new plan is named after the plan's stem plus "-terrain" and sits beside it. Its title
    // gains " (terrain)".
    const std::string newPlan = testing::readFile("plans/tour-terrain.json");
    EXPECT_NE(newPlan.find("\"title\": \"T (terrain)\""), std::string::npos);
    // 2 + the added waypoints, as the summary line tells them.
    const std::size_t waypoints = std::stoul(outcome.out);
    ASSERT_GT(waypoints, 2u);
    // The message takes the singular only for one added waypoint: 3 waypoints give "(1 waypoint
    // added)", 5 give "(3 waypoints added)".
    EXPECT_EQ(outcome.err, "wayquill-convert: plans/tour.json -> plans/tour-terrain.json (" +
                               std::to_string(waypoints - 2) +
                               (waypoints == 3 ? " waypoint" : " waypoints") +
                               " added), plans/tour-terrain.gpx\n");
    EXPECT_EQ(outcome.out, std::to_string(waypoints) + "\t.GPX\tplans/tour-terrain.gpx\n");
    EXPECT_TRUE(fs::exists("plans/tour-terrain.gpx"));
    // Only the new plan is converted; the original plan gets no GPX file and its bytes stay the
    // same.
    EXPECT_FALSE(fs::exists("plans/tour.gpx"));
    EXPECT_EQ(testing::readFile("plans/tour.json"), testing::kTwoWaypointPlan);

    fs::create_directory("out");
    // With -d, the new plan and its KML file both go to "out" rather than beside the plan.
    outcome = run({"--terrain=tiles", "--follow-terrain", "--follow-height=40", "-f", "kml", "-d",
                   "out", "plans/tour.json"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // rfind(prefix, 0) == 0 checks that the message starts with this text.
    EXPECT_EQ(outcome.err.rfind("wayquill-convert: plans/tour.json -> out/tour-terrain.json (", 0),
              0u);
    EXPECT_TRUE(fs::exists("out/tour-terrain.kml"));
}

TEST_F(FollowTerrain, UsageErrors) {
    const std::string plan = "plans/tour.json";
    // The cases are: -o together with follow; heights 0.5, 1000.5, -1 and a word; tolerances 0.9
    // and 51; a missing tolerance value; a value on the flag itself; and a height without the
    // flag.
    const std::vector<std::vector<std::string>> cases = {
        {"--follow-terrain", "-o", "x.gpx", plan},
        {"--follow-terrain", "--follow-height=0.5", plan},
        {"--follow-terrain", "--follow-height=1000.5", plan},
        {"--follow-terrain", "--follow-height=-1", plan},
        {"--follow-terrain", "--follow-height=high", plan},
        {"--follow-terrain", "--follow-tolerance=0.9", plan},
        {"--follow-terrain", "--follow-tolerance=51", plan},
        {"--follow-terrain", plan, "--follow-tolerance"},
        {"--follow-terrain=yes", plan},
        {"--follow-height=50", plan},  // without --follow-terrain
    };
    for (const auto& arguments : cases) {
        const Outcome outcome = run(arguments);
        // arguments[1] is the word that tells most cases apart in a failure message.
        EXPECT_EQ(outcome.status, 2) << arguments[1];
        EXPECT_NE(outcome.err.find("Usage: wayquill-convert"), std::string::npos);
    }
    // A height of 1000 is accepted as a value, and with --height-limit=0 the run succeeds.
    EXPECT_EQ(run({"--follow-terrain", "--follow-height=1000", "--height-limit=0",
                   "--terrain=tiles", plan})
                  .status,
              0);
    // Once this run's two files are removed, the single file left shows that no usage error wrote
    // anything.
    fs::remove("plans/tour-terrain.json");
    fs::remove("plans/tour-terrain.gpx");
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator("plans"), {}).size(), 1u);
}

// A refusal writes nothing: no new plan, no GPX file; an earlier new plan stays byte for byte.
TEST_F(FollowTerrain, RefusalsLeaveEveryFile) {
    const std::string older = "{\"an\": \"earlier new plan\"}\n";
    testing::writeFile("plans/tour-terrain.json", older);
    // Each refusal exits with 1, and the lambda returns its standard error for comparison.
    const auto refused = [](const std::vector<std::string>& arguments) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 1);
        return outcome.err;
    };
    // 130 m exceeds the 120 m limit at the first waypoint.
    EXPECT_EQ(
        refused({"--terrain=tiles", "--follow-terrain", "--follow-height=130", "plans/tour.json"}),
        "wayquill-convert: error: Unable to follow the terrain for \"plans/tour.json\": the "
        "height to keep at waypoint 1, 130.0 m, is above the height limit of 120.0 m.\n");
    // The "none" folder does not exist, so no tile gives a takeoff elevation.
    EXPECT_EQ(refused({"--terrain=none", "--follow-terrain", "plans/tour.json"}),
              "wayquill-convert: error: Unable to follow the terrain for \"plans/tour.json\": no "
              "takeoff elevation (no terrain tile N48E011 in \"none\").\n");
    // The new plan would replace a plan of the call.
    EXPECT_EQ(
        refused({"--terrain=tiles", "--follow-terrain", "-q", "plans/tour.json",
                 "plans/tour-terrain.json"}),
        "wayquill-convert: error: The new plan file would replace the plan file "
        "\"plans/tour-terrain.json\".\n"
        "wayquill-convert: error: Unable to follow the terrain for \"plans/tour-terrain.json\": "
        "the meta data section failed (E:meta).\n");
    // A given takeoff elevation is not enough, because following still needs the ground at the
    // first waypoint.
    EXPECT_EQ(refused({"--terrain=none", "--takeoff-elevation=480", "--follow-terrain",
                       "plans/tour.json"}),
              "wayquill-convert: error: Unable to follow the terrain for \"plans/tour.json\": no "
              "ground known at waypoint 1, terrain tile N48E011 (missing).\n");
    EXPECT_EQ(testing::readFile("plans/tour-terrain.json"), older);
    EXPECT_EQ(testing::readFile("plans/tour.json"), testing::kTwoWaypointPlan);
    // Only tour.json and the earlier tour-terrain.json remain.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator("plans"), {}).size(), 2u);
}

}  // namespace
}  // namespace wayquill
