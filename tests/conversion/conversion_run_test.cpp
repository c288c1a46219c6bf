// What a run leaves behind when it cannot open, parse or save, and the status line it reports.
#include "conversion/conversion_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "conversion/errors.h"
#include "recording_host.h"
#include "support/sample_plans.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

namespace fs = std::filesystem;
using testing::RecordingHost;
using testing::TemporaryFolder;

constexpr const char* kSoundPlan = testing::kTwoWaypointPlan;

// Runs the plan and gives the failure message, empty when the run ended normally.
std::string runAndCatch(RecordingHost& host) {
    try {
        runConversion(host);
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return "";
}

struct RunFixture : ::testing::Test {
    TemporaryFolder folder;
    RecordingHost host;

    std::string plan(const std::string& name, std::string_view content) {
        const fs::path file = folder / name;
        testing::writeFile(file, content);
        host.planFile = file.string();
        return file.string();
    }
};

TEST_F(RunFixture, SoundPlanReportsThroughStatusLineAndCaption) {
    const std::string file = plan("tour.json", kSoundPlan);
    host.trackpoints = true;
    EXPECT_EQ(runAndCatch(host), "");
    EXPECT_EQ(host.status[0], "2");
    EXPECT_EQ(host.status[1], "11");  // 2 own track points and 9 additional ones
    EXPECT_EQ(host.status[2], (folder / "tour.gpx").string());
    EXPECT_EQ(host.caption, "Wayquill 1.0 (2020-03-07)    tour.json");
    EXPECT_EQ(host.busyChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(host.sized,
              (std::vector<TableId>{TableId::Waypoints, TableId::Meta, TableId::Points}));
    EXPECT_TRUE(host.failedSections.empty());
}

TEST_F(RunFixture, SecondRunGivesTheSameFileAndTables) {
    plan("tour.json", kSoundPlan);
    host.trackpoints = true;
    runConversion(host);
    const std::string first = testing::readFile(folder / "tour.gpx");
    const std::string firstTable = plainText(host.tablesHeld.waypoints);
    runConversion(host);
    EXPECT_EQ(testing::readFile(folder / "tour.gpx"), first);
    EXPECT_EQ(plainText(host.tablesHeld.waypoints), firstTable);
}

TEST_F(RunFixture, MissingOrEmptyNameCannotBeOpened) {
    for (const std::string& name : {std::string(""), (folder / "gone.json").string()}) {
        RecordingHost fresh;
        fresh.planFile = name;
        fresh.status = {"7", "E:poi", "old"};
        EXPECT_EQ(runAndCatch(fresh), "Unable to open file \"" + name + "\"");
        EXPECT_EQ(fresh.status[2], fs::path(name).filename().string());
        EXPECT_EQ(fresh.caption,
                  "Wayquill 1.0 (2020-03-07)    " + fs::path(name).filename().string());
        EXPECT_EQ(fresh.tablesHeld.meta.rowCount(), 1u);
        EXPECT_TRUE(fresh.busyChanges.empty());
        EXPECT_EQ(fresh.status[1], ".GPX");  // about this run only
    }
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(RunFixture, FolderAsPlanCannotBeOpened) {
    fs::create_directory(folder / "plans.json");
    host.planFile = (folder / "plans.json").string();
    EXPECT_EQ(runAndCatch(host), "Unable to open file \"" + host.planFile + "\"");
}

TEST_F(RunFixture, ExclusivelyLockedPlanCannotBeOpened) {
    const std::string file = plan("tour.json", kSoundPlan);
    // flock locks belong to the open file, so a second open in this process conflicts as
    // another process's would.
    const int holder = ::open(file.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(runAndCatch(host), "Unable to open file \"" + file + "\"");
    EXPECT_FALSE(fs::exists(folder / "tour.gpx"));
    ::close(holder);
    EXPECT_EQ(runAndCatch(host), "");
}

TEST_F(RunFixture, SharedLockOfAnotherReaderDoesNotStopTheRun) {
    const std::string file = plan("tour.json", kSoundPlan);
    const int reader = ::open(file.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(reader, LOCK_SH), 0);
    EXPECT_EQ(runAndCatch(host), "");
    ::close(reader);
}

TEST_F(RunFixture, ParseFailureWritesNothingAndKeepsAnEarlierGpxFile) {
    plan("notes.txt", "these are notes, not a plan");
    testing::writeFile(folder / "notes.gpx", "earlier");
    const std::string message = runAndCatch(host);
    EXPECT_NE(message, "");
    EXPECT_EQ(testing::readFile(folder / "notes.gpx"), "earlier");
    EXPECT_EQ(host.status[2], "notes.txt");
    EXPECT_EQ(host.tablesHeld.meta.rowCount(), 1u);
    EXPECT_TRUE(host.sized.empty());
    EXPECT_EQ(host.busyChanges, (std::vector<bool>{true, false}));
}

TEST_F(RunFixture, UnwritableGpxFileFailsAfterFillingTheTables) {
    // A folder where the GPX file should go stops root too.
    plan("tour.json", kSoundPlan);
    fs::create_directory(folder / "tour.gpx");
    EXPECT_EQ(runAndCatch(host),
              "Unable to create file \"" + (folder / "tour.gpx").string() + "\"");
    EXPECT_EQ(host.status[2], "tour.json");
    EXPECT_EQ(host.status[0], "2");
    EXPECT_EQ(host.tablesHeld.waypoints.rowCount(), 3u);
    EXPECT_EQ(host.sized.size(), 3u);
    EXPECT_TRUE(fs::is_empty(folder / "tour.gpx"));
}

TEST_F(RunFixture, PlanNamedGpxIsNeverReplaced) {
    const std::string file = plan("x.gpx", kSoundPlan);
    EXPECT_EQ(runAndCatch(host), "The GPX file would replace the plan file \"" + file + "\"");
    EXPECT_EQ(testing::readFile(file), kSoundPlan);
    EXPECT_EQ(host.status[2], "x.gpx");
}

TEST_F(RunFixture, LinkToThePlanIsNeverReplaced) {
    const std::string file = plan("tour.json", kSoundPlan);
    fs::create_symlink(file, folder / "tour.gpx");
    EXPECT_NE(runAndCatch(host), "");
    EXPECT_EQ(testing::readFile(file), kSoundPlan);
}

TEST_F(RunFixture, ReplacedGpxFileKeepsItsPermissions) {
    plan("tour.json", kSoundPlan);
    testing::writeFile(folder / "tour.gpx", "old");
    fs::permissions(folder / "tour.gpx",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    runConversion(host);
    EXPECT_EQ(fs::status(folder / "tour.gpx").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_NE(testing::readFile(folder / "tour.gpx"), "old");
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST_F(RunFixture, StatusLineTellsAboutThisRunOnly) {
    // A failed point-of-interest section, then a sound plan without trackpoints.
    plan("a.json", R"({"plan": {"poi": [{"latitude": 1}]}})");
    runConversion(host);
    EXPECT_EQ(host.status[1], "E:poi");
    plan("b.json", kSoundPlan);
    runConversion(host);
    EXPECT_EQ(host.status[1], ".GPX");
    EXPECT_EQ(host.status[0], "2");
}

TEST_F(RunFixture, CountShowsAnEarlierSectionMarker) {
    plan("a.json", R"({"title": "T", "plan": {"wayPoints": [
        {"latitude": 48, "longitude": 11, "altitude": 30, "speed": 5, "yaw": 0, "lastYaw": 0,
         "continue": true, "followPOI": false, "follow": 0}]}})");
    host.trackpoints = true;
    runConversion(host);
    EXPECT_EQ(host.status[1], "1 E:meta");
    EXPECT_EQ(host.failedSections, (std::vector<std::string>{"E:meta"}));
}

TEST_F(RunFixture, WaypointsAbsentWithTrackpointsShowsZero) {
    plan("a.json", R"({"plan": {}})");
    host.trackpoints = true;
    host.status[0] = "9";
    runConversion(host);
    EXPECT_EQ(host.status[0], "");
    EXPECT_EQ(host.status[1], "0 E:meta");
}

TEST_F(RunFixture, HugeHeightDeltaEndsTheWaypointSection) {
    plan("a.json", R"({"plan": {"wayPoints": [
        {"latitude": 48, "longitude": 11, "altitude": 0, "speed": 5, "yaw": 0, "lastYaw": 0,
         "continue": true, "followPOI": false, "follow": 0},
        {"latitude": 48, "longitude": 11, "altitude": 1e17, "speed": 5, "yaw": 0, "lastYaw": 0,
         "continue": true, "followPOI": false, "follow": 0}]}})");
    host.trackpoints = true;
    runConversion(host);
    EXPECT_EQ(host.status[1], "E:wpt");
    const PlanTable& table = host.tablesHeld.waypoints;
    EXPECT_EQ(table.cell(11, 2), "0.0");
    EXPECT_EQ(table.cell(12, 2), "100000000000000000.0");
    EXPECT_EQ(table.cell(13, 2), "");
    const std::string gpx = testing::readFile(folder / "a.gpx");
    EXPECT_EQ(std::count(gpx.begin(), gpx.end(), '\n'), 12);  // one track point, one waypoint
}

}  // namespace
}  // namespace wayquill
