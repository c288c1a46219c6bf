// SPDX-License-Identifier: GPL-3.0-or-later
// What a run leaves behind when it cannot open, parse or save, and the status line it reports.
#include "conversion/run/conversion_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <stop_token>
#include <string_view>
#include <thread>
#include <vector>

#include "conversion/output/kml_document.h"
#include "conversion/output/kml_input.h"
#include "conversion/run/stopping_sink.h"
#include "conversion/text/plan_table_text.h"
#include "support/failure_text.h"
#include "support/sample_plans.h"
#include "support/strict_kml_checker.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

constexpr const char* kSoundPlan = testing::kTwoWaypointPlan;

// The markers of the sections that failed, in order.
std::vector<std::string> markers(const RunResult& result) {
    std::vector<std::string> texts;
    for (const PlanSection section : result.model.failedSections)
        texts.emplace_back(sectionMarker(section));
    return texts;
}

// Each test gets a fresh folder and one request that it changes step by step. `run()` reads the
// request as it stands, so a field set before one call still holds for later calls in the same
// test, unless the test sets it again.
struct RunFixture : ::testing::Test {
    TemporaryFolder folder;
    RunRequest request;

    // Writes `content` into the folder and makes it the request's plan, keeping every other
    // request field. It returns the full path, which the expected failure messages quote.
    std::string plan(const std::string& name, std::string_view content) {
        const fs::path file = folder / name;
        testing::writeFile(file, content);
        request.planFileName = file.string();
        return file.string();
    }
    RunResult run() const { return runConversion(request); }
    // The three status texts of a result, as these tests read them: [0] the waypoint count, [1]
    // the trackpoint count and/or section markers, or ".GPX", and [2] the name of the file
    // written, or only the plan's file name when none was.
    std::array<std::string, 3> panels(const RunResult& result) const {
        return runStatusTexts(result, request);
    }
    // The failure message, empty when the run ended normally.
    std::string runFailure() const { return testing::failureTextOf(run().failure); }
};

TEST_F(RunFixture, SoundPlanReportsThroughStatusLineAndCaption) {
    plan("tour.json", kSoundPlan);
    request.options.addTrackpoints = true;
    const RunResult result = run();
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(panels(result)[0], "2");
    // Here panel 1 and `trackpointCount()` agree, so the status line shows the model's own count.
    EXPECT_EQ(panels(result)[1], "11");  // 2 own track points and 9 additional ones
    EXPECT_EQ(panels(result)[2], (folder / "tour.gpx").string());
    EXPECT_EQ(result.gpxFileName, (folder / "tour.gpx").string());
    EXPECT_EQ(result.model.trackpointCount(), 11);
    EXPECT_TRUE(result.reachedEnd);
    EXPECT_TRUE(result.model.failedSections.empty());
}

// Two runs of the same request: the second replaces the GPX file with the same bytes, and gives
// equal tables and status texts, so the output does not depend on an earlier run.
TEST_F(RunFixture, SecondRunGivesTheSameFileAndTables) {
    plan("tour.json", kSoundPlan);
    request.options.addTrackpoints = true;
    const RunResult first = run();
    const std::string firstFile = testing::readFile(folder / "tour.gpx");
    const RunResult second = run();
    EXPECT_EQ(testing::readFile(folder / "tour.gpx"), firstFile);
    EXPECT_EQ(plainText(second.tables.waypoints), plainText(first.tables.waypoints));
    EXPECT_EQ(panels(second), panels(first));
}

TEST_F(RunFixture, MissingOrEmptyNameCannotBeOpened) {
    // An empty name and a name in the folder that does not exist must both fail the same way at
    // the open step.
    for (const std::string& name : {std::string(""), (folder / "gone.json").string()}) {
        // A fresh request per name; the designated initializer leaves every other field at its
        // default.
        const RunRequest named{.planFileName = name};
        const RunResult result = runConversion(named);
        const auto panels = [&](const RunResult& run) { return runStatusTexts(run, named); };
        EXPECT_EQ(testing::failureTextOf(result.failure), "Unable to open file \"" + name + "\"");
        // Panel 2 keeps only the last path component; for the empty name that is the empty string.
        EXPECT_EQ(panels(result)[2], fs::path(name).filename().string());
        // The meta table still has one row although no plan was read.
        EXPECT_EQ(result.tables.meta.rowCount(), 1u);
        EXPECT_FALSE(result.reachedEnd);
        EXPECT_FALSE(result.gpxFileName);
        EXPECT_EQ(panels(result)[1], ".GPX");  // about this run only
    }
    // Neither name left any file behind, a GPX file included.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(RunFixture, FolderAsPlanCannotBeOpened) {
    // A directory with a plan's name fails with the same message as a missing file.
    fs::create_directory(folder / "plans.json");
    request.planFileName = (folder / "plans.json").string();
    EXPECT_EQ(runFailure(), "Unable to open file \"" + request.planFileName + "\"");
}

TEST_F(RunFixture, ExclusivelyLockedPlanCannotBeOpened) {
    const std::string file = plan("tour.json", kSoundPlan);
    // flock locks belong to the open file, so a second open in this process conflicts as
    // another process's would.
    const int holder = ::open(file.c_str(), O_RDONLY);
    // ASSERT, so that a failed lock stops the test rather than making the next expectation
    // meaningless.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    // The run's open conflicts with the exclusive lock, and the run stops before it creates a GPX
    // file.
    EXPECT_EQ(runFailure(), "Unable to open file \"" + file + "\"");
    EXPECT_FALSE(fs::exists(folder / "tour.gpx"));
    ::close(holder);
    // Once the lock is released, the same request succeeds, so the earlier failure came from the
    // lock alone.
    EXPECT_EQ(runFailure(), "");
}

TEST_F(RunFixture, SharedLockOfAnotherReaderDoesNotStopTheRun) {
    const std::string file = plan("tour.json", kSoundPlan);
    const int reader = ::open(file.c_str(), O_RDONLY);
    // A shared lock held by another open file must not block the run's read of the plan.
    ASSERT_EQ(::flock(reader, LOCK_SH), 0);
    EXPECT_EQ(runFailure(), "");
    ::close(reader);
}

TEST_F(RunFixture, ParseFailureWritesNothingAndKeepsAnEarlierGpxFile) {
    plan("notes.txt", "these are notes, not a plan");
    testing::writeFile(folder / "notes.gpx", "earlier");
    const RunResult result = run();
    // A parse error reports its line and position; the earlier GPX file beside the plan stays as
    // it was.
    EXPECT_EQ(testing::failureTextOf(result.failure),
              "Error at line 1, Pos 5:Unexpected token (these) encountered.");
    EXPECT_EQ(testing::readFile(folder / "notes.gpx"), "earlier");
    // No file was written, so panel 2 shows the plan's file name.
    EXPECT_EQ(panels(result)[2], "notes.txt");
    EXPECT_EQ(result.tables.meta.rowCount(), 1u);
    EXPECT_FALSE(result.reachedEnd);
    EXPECT_FALSE(result.gpxFileName);
}

TEST_F(RunFixture, UnwritableGpxFileFailsAfterFillingTheTables) {
    // A folder where the GPX file should go stops root too.
    plan("tour.json", kSoundPlan);
    // A directory takes the GPX file's place; a directory cannot be replaced by a file, whatever
    // the permissions.
    fs::create_directory(folder / "tour.gpx");
    const RunResult result = run();
    EXPECT_EQ(testing::failureTextOf(result.failure),
              "Unable to create file \"" + (folder / "tour.gpx").string() + "\"");
    EXPECT_EQ(panels(result)[2], "tour.json");
    EXPECT_EQ(panels(result)[0], "2");
    // The tables were filled before saving failed: a header row and the two waypoints, with
    // `reachedEnd` set.
    EXPECT_EQ(result.tables.waypoints.rowCount(), 3u);
    EXPECT_TRUE(result.reachedEnd);
    EXPECT_FALSE(result.gpxFileName);
    // The run wrote nothing into the directory either.
    EXPECT_TRUE(fs::is_empty(folder / "tour.gpx"));
}

TEST_F(RunFixture, PlanNamedGpxIsNeverReplaced) {
    // The GPX name derived beside a plan called x.gpx is the plan's own path, so the run must
    // refuse before writing.
    const std::string file = plan("x.gpx", kSoundPlan);
    const RunResult result = run();
    EXPECT_EQ(testing::failureTextOf(result.failure),
              "The GPX file would replace the plan file \"" + file + "\"");
    EXPECT_EQ(testing::readFile(file), kSoundPlan);
    EXPECT_EQ(panels(result)[2], "x.gpx");
}

TEST_F(RunFixture, LinkToThePlanIsNeverReplaced) {
    const std::string file = plan("tour.json", kSoundPlan);
    // Writing through this link would overwrite the plan; the test only needs some failure and an
    // intact plan.
    fs::create_symlink(file, folder / "tour.gpx");
    EXPECT_NE(runFailure(), "");
    EXPECT_EQ(testing::readFile(file), kSoundPlan);
}

TEST_F(RunFixture, ReplacedGpxFileKeepsItsPermissions) {
    plan("tour.json", kSoundPlan);
    testing::writeFile(folder / "tour.gpx", "old");
    // Unusual permissions, so that a replaced file with default permissions would show.
    fs::permissions(folder / "tour.gpx",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    run();
    EXPECT_EQ(fs::status(folder / "tour.gpx").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_NE(testing::readFile(folder / "tour.gpx"), "old");
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

TEST_F(RunFixture, StatusLineTellsAboutThisRunOnly) {
    // A failed point-of-interest section, then a sound plan without trackpoints.
    plan("a.json", R"({"plan": {"poi": [{"latitude": 1}]}})");
    EXPECT_EQ(panels(run())[1], "E:poi");
    plan("b.json", kSoundPlan);
    const RunResult result = run();
    // The second plan's status line shows nothing of the first run's failure.
    EXPECT_EQ(panels(result)[1], ".GPX");
    EXPECT_EQ(panels(result)[0], "2");
}

TEST_F(RunFixture, CountShowsAnEarlierSectionMarker) {
    plan("a.json", R"({"title": "T", "plan": {"wayPoints": [
        {"latitude": 48, "longitude": 11, "altitude": 30, "speed": 5, "yaw": 0, "lastYaw": 0,
         "continue": true, "followPOI": false, "follow": 0}]}})");
    request.options.addTrackpoints = true;
    const RunResult result = run();
    // One waypoint with trackpoints gives the count "1". The plan has a title but no meta data, so
    // "E:meta" follows the count.
    EXPECT_EQ(panels(result)[1], "1 E:meta");
    EXPECT_EQ(markers(result), (std::vector<std::string>{"E:meta"}));
}

TEST_F(RunFixture, WaypointsAbsentWithTrackpointsShowsZero) {
    // With no waypoints, panel 0 is empty while panel 1 still shows the count 0 and the meta
    // marker.
    plan("a.json", R"({"plan": {}})");
    request.options.addTrackpoints = true;
    const RunResult result = run();
    EXPECT_EQ(panels(result)[0], "");
    EXPECT_EQ(panels(result)[1], "0 E:meta");
}

TEST_F(RunFixture, HugeHeightDeltaEndsTheWaypointSection) {
    // Both waypoints are at one spot and only the height changes, from 0 to 1e17. The step count
    // of that leg is too large, so the waypoint section ends with "E:wpt".
    plan("a.json", R"({"plan": {"wayPoints": [
        {"latitude": 48, "longitude": 11, "altitude": 0, "speed": 5, "yaw": 0, "lastYaw": 0,
         "continue": true, "followPOI": false, "follow": 0},
        {"latitude": 48, "longitude": 11, "altitude": 1e17, "speed": 5, "yaw": 0, "lastYaw": 0,
         "continue": true, "followPOI": false, "follow": 0}]}})");
    request.options.addTrackpoints = true;
    const RunResult result = run();
    EXPECT_EQ(panels(result)[1], "E:wpt");
    EXPECT_EQ(markers(result), (std::vector<std::string>{"E:meta", "E:wpt"}));
    const PlanTable& table = result.tables.waypoints;
    // In these cells the second index is the table row, waypoint n at row n after the header.
    // Columns 11 and 12 hold the leg's two heights, and 13 its additional trackpoints, which stays
    // empty because the section ended.
    EXPECT_EQ(table.cell(11, 2), "0.0");
    EXPECT_EQ(table.cell(12, 2), "100000000000000000.0");
    EXPECT_EQ(table.cell(13, 2), "");
    const std::string gpx = testing::readFile(folder / "a.gpx");
    EXPECT_EQ(std::count(gpx.begin(), gpx.end(), '\n'), 12);  // one track point, one waypoint
}

// Waypoints at one spot: each leg's steps come from its height delta alone.
std::string climbingPlan(std::initializer_list<const char*> altitudes) {
    // All waypoints are at one position, so each leg's additional trackpoints depend only on its
    // height change and the rate.
    std::string plan = R"({"plan": {"wayPoints": [)";
    for (const char* altitude : altitudes) {
        // The comma goes in only between objects: before the first waypoint the text ends with
        // '[', after each one with '}'.
        if (plan.back() == '}') plan += ',';
        plan += R"({"latitude": 48, "longitude": 11, "altitude": )";
        plan += altitude;
        plan += R"(, "speed": 5, "yaw": 0, "lastYaw": 0, "continue": true, "followPOI": false,
                    "follow": 0})";
    }
    return plan + "]}}";
}

TEST_F(RunFixture, TwoMillionAdditionalTrackpointsInAllEndTheWaypointSection) {
    // At rate 1: a million additional trackpoints up, a million down (two million in all), then
    // one more.
    plan("a.json", climbingPlan({"0", "1000001", "0", "2", "0"}));
    // Trackpoints on, at rate 1.
    request.options = {true, 1};
    const RunResult result = run();
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(markers(result), (std::vector<std::string>{"E:meta", "E:wpt"}));
    EXPECT_EQ(panels(result)[1], "E:wpt");
    const PlanTable& table = result.tables.waypoints;
    // The down leg from 1000001 to 0 adds 1000000 points, as the up leg did. The next leg, 0 to 2,
    // would add one more past the limit of two million, so its count stays empty.
    EXPECT_EQ(table.cell(13, 3), "1000000");
    EXPECT_EQ(table.cell(11, 4), "0.0");
    EXPECT_EQ(table.cell(12, 4), "2.0");
    EXPECT_EQ(table.cell(13, 4), "");
    // The fourth waypoint still gets its row, with its heights; the fifth gets none.
    EXPECT_EQ(table.rowCount(), 5u);  // the header and four waypoints: the section ended
    // 3 own waypoint points + 1000000 + 1000000 = 2000003.
    EXPECT_EQ(result.model.trackpointCount(), 2'000'003);
    // The track ends with the third waypoint's own point: none of the fourth's.
    const std::string gpx = testing::readFile(folder / "a.gpx");
    std::size_t trackpoints = 0;
    for (auto at = gpx.find("<trkpt"); at != std::string::npos; at = gpx.find("<trkpt", at + 1))
        ++trackpoints;
    EXPECT_EQ(trackpoints, 2'000'003u);
    // The last trackpoint in the text is the third waypoint's own point at height 0.
    const std::string_view trackEnd = std::string_view(gpx).substr(gpx.rfind("<trkpt"));
    EXPECT_EQ(trackEnd.substr(0, trackEnd.find('\n')),
              R"(<trkpt lat="48.000000000" lon="11.000000000"> <ele>0.0</ele> </trkpt>)");

    // Legs whose trackpoints are not added do not count.
    request.options.addTrackpoints = false;
    // With trackpoints off the same plan ends no section, and column 13 still shows each leg's
    // count: one for 0 to 2, one for 2 to 0.
    const RunResult clear = run();
    EXPECT_EQ(markers(clear), (std::vector<std::string>{"E:meta"}));
    EXPECT_EQ(clear.tables.waypoints.cell(13, 4), "1");
    EXPECT_EQ(clear.tables.waypoints.cell(13, 5), "1");
}

TEST_F(RunFixture, NamedGpxFileTakesThePlaceOfTheOneBesideThePlan) {
    plan("tour.json", kSoundPlan);
    fs::create_directory(folder / "out");
    const std::string target = (folder / "out" / "named.gpx").string();
    // A GPX name in another folder replaces the name beside the plan, which then is never created.
    request.gpxFileName = target;
    const RunResult result = run();
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(result.gpxFileName, target);
    EXPECT_EQ(panels(result)[2], target);
    EXPECT_FALSE(fs::exists(folder / "tour.gpx"));
    // The named file must still validate against the GPX schema.
    EXPECT_EQ(testing::gpxSchemaProblems(target, WAYQUILL_GPX_SCHEMA), "");
}

TEST_F(RunFixture, TextTargetGivesTheFileBytesAndWritesNoFile) {
    plan("tour.json", kSoundPlan);
    request.options.addTrackpoints = true;
    // A file run first gives the reference bytes; that file is then removed, so the text run's
    // lack of a file shows.
    run();
    const std::string file = testing::readFile(folder / "tour.gpx");
    fs::remove(folder / "tour.gpx");
    request.gpxTarget = GpxTarget::Text;
    const RunResult result = run();
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(result.gpxText, file);
    EXPECT_FALSE(result.gpxFileName);
    EXPECT_EQ(panels(result)[2], "tour.json");  // no file written
    EXPECT_FALSE(fs::exists(folder / "tour.gpx"));

    plan("notes.txt", "not a plan");
    // The same request with a plan that fails to parse.
    EXPECT_EQ(run().gpxText, "");  // a failed run gives no GPX text
}

// For a whole converter call: the GPX file never replaces another plan of the call, found
// by name or as the same file, and the message names the plan it would replace.
TEST_F(RunFixture, KeptPlansAreNeverReplaced) {
    // x.json's GPX file is named x.gpx, so in every case the kept plan leads to the path the run
    // would write.
    const std::string other = (folder / "x.gpx").string();
    const struct {
        const char* name;
        std::function<std::string()> keptName;  // makes the kept plan, returns its name
    } cases[] = {
        {"same name", [&] { return other; }},
        {"same name, not there yet",
         [&] {
             // Here the kept name refers to a file that does not exist at run time; the run must
             // still refuse it by name.
             fs::remove(other);
             return other;
         }},
        {"link to it",
         [&] {
             fs::create_symlink(other, folder / "link.json");
             return (folder / "link.json").string();
         }},
        {"hard link",
         [&] {
             fs::create_hard_link(other, folder / "hard.json");
             return (folder / "hard.json").string();
         }},
        {"other spelling", [&] { return (folder / "." / "x.gpx").string(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewritten on each pass, because the "not there yet" case removes it.
        testing::writeFile(other, kSoundPlan);
        const std::string own = plan("x.json", kSoundPlan);
        // kept[0] is the run's own plan; kept[1] is the one that the failure message must name.
        const std::vector<KeptPlanFile> kept{KeptPlanFile(own), KeptPlanFile(c.keptName())};
        request.keptPlans = kept;
        const RunResult result = run();
        EXPECT_EQ(testing::failureTextOf(result.failure),
                  "The GPX file would replace the plan file \"" + kept[1].name + "\"");
        EXPECT_FALSE(result.gpxFileName);
        // Only checked when the file exists, since one case removed it.
        if (fs::exists(other)) {
            EXPECT_EQ(testing::readFile(other), kSoundPlan);
        }
        // The links are cleared so that the next pass can create them again; removing a missing
        // file just returns false.
        fs::remove(folder / "link.json");
        fs::remove(folder / "hard.json");
    }
}

TEST_F(RunFixture, NamedGpxFileNeverReplacesItsOwnPlan) {
    const std::string own = plan("tour.json", kSoundPlan);
    fs::create_symlink(own, folder / "link.gpx");
    // A target equal to the plan's path, and a link to the plan, are both refused, and the message
    // names the plan itself.
    for (const fs::path& target : {fs::path(own), folder / "link.gpx"}) {
        request.gpxFileName = target.string();
        EXPECT_EQ(runFailure(), "The GPX file would replace the plan file \"" + own + "\"");
        EXPECT_EQ(testing::readFile(own), kSoundPlan);
    }
}

// The KML file beside the GPX file: both written whole from one conversion, the KML the document
// of that conversion's result; the status line names the GPX file.
TEST_F(RunFixture, BothFormatsWriteTheGpxAndTheKmlFile) {
    plan("tour.json", kSoundPlan);
    request.formats = {.gpx = true, .kml = true};
    const RunResult result = run();
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(result.gpxFileName, (folder / "tour.gpx").string());
    EXPECT_EQ(result.kmlFileName, (folder / "tour.kml").string());
    EXPECT_EQ(panels(result)[2], (folder / "tour.gpx").string());
    StringSink gpx, kml;
    // A reference built from the same plan text with default options, as the request has here. Its
    // GPX sink and its KML document must match the run's files byte for byte.
    const ConversionResult conversion =
        convertPlanText(kSoundPlan, {.planFileName = request.planFileName}, gpx);
    writeKml(kml, kmlInputOf(conversion.model, conversion.terrain, request.planFileName));
    EXPECT_EQ(testing::readFile(folder / "tour.gpx"), gpx.text());
    EXPECT_EQ(testing::readFile(folder / "tour.kml"), kml.text());
    EXPECT_EQ(testing::strictKmlProblem(kml.text()), "");
    // The plan and the two output files, nothing more.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);
}

TEST_F(RunFixture, KmlAloneWritesNoGpxFile) {
    plan("tour.json", kSoundPlan);
    request.formats = {.gpx = false, .kml = true};
    const RunResult result = run();
    EXPECT_FALSE(result.failure);
    EXPECT_FALSE(result.gpxFileName);
    EXPECT_EQ(result.kmlFileName, (folder / "tour.kml").string());
    // With only KML written, panel 2 names the KML file.
    EXPECT_EQ(panels(result)[2], (folder / "tour.kml").string());
    EXPECT_FALSE(fs::exists(folder / "tour.gpx"));
    EXPECT_EQ(testing::xmlWellFormedProblems(folder / "tour.kml"), "");
}

// The KML file is named as the GPX file with ".kml", unless the request names it.
TEST_F(RunFixture, KmlFileNames) {
    plan("tour.json", kSoundPlan);
    fs::create_directory(folder / "out");
    const struct {
        std::optional<std::string> gpx, kml;
        std::string expected;
    } cases[] = {
        {(folder / "out" / "named.gpx").string(), std::nullopt,
         (folder / "out" / "named.kml").string()},
        {std::nullopt, (folder / "out" / "3d").string(), (folder / "out" / "3d").string()},
        {(folder / "out" / "a.gpx").string(), (folder / "b.kml").string(),
         (folder / "b.kml").string()},
    };
    for (const auto& c : cases) {
        // Set on each pass; the GPX and KML names are replaced by each case.
        request.formats = {.gpx = true, .kml = true};
        request.gpxFileName = c.gpx;
        request.kmlFileName = c.kml;
        const RunResult result = run();
        EXPECT_FALSE(result.failure);
        EXPECT_EQ(result.kmlFileName, c.expected);
        EXPECT_TRUE(fs::exists(c.expected)) << c.expected;
    }
}

// Neither file replaces a plan: a plan named x.kml, or another plan of the call that the KML
// file's name leads to. The run then writes no file at all, the GPX file neither.
TEST_F(RunFixture, PlanNamedKmlIsNeverReplaced) {
    // x.kml's KML name is the plan's own path, with or without the GPX format; the GPX file x.gpx
    // is not written either.
    const std::string own = plan("x.kml", kSoundPlan);
    for (const bool gpx : {false, true}) {
        request.formats = {.gpx = gpx, .kml = true};
        const RunResult result = run();
        EXPECT_EQ(testing::failureTextOf(result.failure),
                  "The KML file would replace the plan file \"" + own + "\"");
        EXPECT_FALSE(result.gpxFileName);
        EXPECT_FALSE(result.kmlFileName);
        EXPECT_EQ(testing::readFile(own), kSoundPlan);
        EXPECT_FALSE(fs::exists(folder / "x.gpx"));
    }
    const std::string other = (folder / "y.kml").string();
    testing::writeFile(other, kSoundPlan);
    plan("y.json", kSoundPlan);
    // `request.planFileName` is y.json here, set by the call just above.
    const std::vector<KeptPlanFile> kept{KeptPlanFile(request.planFileName), KeptPlanFile(other)};
    request.keptPlans = kept;
    EXPECT_EQ(runFailure(), "The KML file would replace the plan file \"" + other + "\"");
    EXPECT_EQ(testing::readFile(other), kSoundPlan);
    EXPECT_FALSE(fs::exists(folder / "y.gpx"));
}

// A failed run leaves older files as they were, byte for byte.
TEST_F(RunFixture, FailedRunKeepsOlderFilesOfBothFormats) {
    plan("notes.txt", "these are notes, not a plan");
    testing::writeFile(folder / "notes.gpx", "earlier gpx");
    // Built with an explicit length, so the NUL and the 0xFF byte stay in the string and the
    // comparison is byte for byte.
    const std::string olderKml("earlier\0kml\xFF", 12);
    testing::writeFile(folder / "notes.kml", olderKml);
    request.formats = {.gpx = true, .kml = true};
    const RunResult result = run();
    EXPECT_EQ(testing::failureTextOf(result.failure),
              "Error at line 1, Pos 5:Unexpected token (these) encountered.");
    EXPECT_FALSE(result.gpxFileName);
    EXPECT_FALSE(result.kmlFileName);
    EXPECT_EQ(testing::readFile(folder / "notes.gpx"), "earlier gpx");
    EXPECT_EQ(testing::readFile(folder / "notes.kml"), olderKml);
    // The plan and the two older files, with nothing added.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);
}

// The GPX file goes first: when the KML file cannot be written after it, the run fails naming the
// KML file, and the GPX file stays written.
TEST_F(RunFixture, UnwritableKmlFileFailsAfterTheGpxFile) {
    plan("tour.json", kSoundPlan);
    fs::create_directory(folder / "tour.kml");
    request.formats = {.gpx = true, .kml = true};
    const RunResult result = run();
    EXPECT_EQ(testing::failureTextOf(result.failure),
              "Unable to create file \"" + (folder / "tour.kml").string() + "\"");
    EXPECT_EQ(result.gpxFileName, (folder / "tour.gpx").string());
    EXPECT_FALSE(result.kmlFileName);
    // The KML directory is still empty, while the GPX file written before it remains.
    EXPECT_TRUE(fs::is_empty(folder / "tour.kml"));
    EXPECT_TRUE(fs::exists(folder / "tour.gpx"));

    // An unwritable GPX file: neither is written.
    fs::remove(folder / "tour.gpx");
    // This works because the directory is empty; `remove` deletes only empty directories.
    fs::remove(folder / "tour.kml");
    fs::create_directory(folder / "tour.gpx");
    const RunResult second = run();
    EXPECT_EQ(testing::failureTextOf(second.failure),
              "Unable to create file \"" + (folder / "tour.gpx").string() + "\"");
    EXPECT_FALSE(second.kmlFileName);
    EXPECT_FALSE(fs::exists(folder / "tour.kml"));
}

TEST_F(RunFixture, TextTargetGivesTheKmlText) {
    plan("tour.json", kSoundPlan);
    request.formats = {.gpx = false, .kml = true};
    run();
    const std::string file = testing::readFile(folder / "tour.kml");
    fs::remove(folder / "tour.kml");
    request.gpxTarget = GpxTarget::Text;
    const RunResult result = run();
    EXPECT_EQ(result.kmlText, file);
    // The GPX format is off, so only the KML text is given.
    EXPECT_EQ(result.gpxText, "");
    EXPECT_FALSE(fs::exists(folder / "tour.kml"));
    plan("notes.txt", "not a plan");
    EXPECT_EQ(run().kmlText, "");
}

}  // namespace
}  // namespace wayquill

namespace wayquill {
namespace {

// A stop asked of a run: the window's Cancel, or its close during a run.

TEST_F(RunFixture, StoppedRunWritesNothingAndKeepsTheOlderFiles) {
    plan("tour.json", kSoundPlan);
    testing::writeFile(folder / "tour.gpx", "earlier gpx");
    testing::writeFile(folder / "tour.kml", "earlier kml");
    request.formats = {.gpx = true, .kml = true};
    std::stop_source stop;
    // The stop is asked before the run starts, so nothing may be written.
    stop.request_stop();
    request.stop = stop.get_token();
    const RunResult result = run();
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.gpxFileName);
    EXPECT_FALSE(result.kmlFileName);
    EXPECT_EQ(testing::readFile(folder / "tour.gpx"), "earlier gpx");
    EXPECT_EQ(testing::readFile(folder / "tour.kml"), "earlier kml");
    // The plan and the two older files: no temporary file is left after the stop.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 3);
}

// The text ends within one piece of the stop: here the stop comes with the first piece, and the
// conversion ends before it hands on the second.
TEST(StoppingSinkTest, StopEndsTheTextWithinOnePiece) {
    // An inner sink that counts the pieces it gets and asks for a stop on the very first one.
    struct StopAfterFirstPiece final : TextSink {
        std::stop_source stop;
        std::size_t pieces = 0;
        void write(std::string_view) override {
            ++pieces;
            stop.request_stop();
        }
    } counting;
    // The wrapping sink passes pieces to `counting` and checks the same token that `counting`
    // triggers.
    StoppingSink sink(counting, counting.stop.get_token());
    // Enough trackpoints at 1 m for many pieces of text.
    const ConversionResult result =
        convertPlanText(climbingPlan({"0", "100001", "0"}), {.options = {true, 1}}, sink);
    // A stop shows as a failure of the conversion, which does not reach the end.
    EXPECT_TRUE(result.failure);
    EXPECT_FALSE(result.reachedEnd);
    EXPECT_EQ(counting.pieces, 1u);
}

// Whenever the stop comes, the run's file is whole or untouched, and no other file is left.
TEST_F(RunFixture, StopDuringTheRunLeavesTheFileWholeOrUntouched) {
    plan("long.json", climbingPlan({"0", "100001", "0"}));
    request.options = {true, 1};
    // The comma operator runs an unstopped conversion first and then reads the whole file it
    // wrote.
    const std::string whole = (run(), testing::readFile(folder / "long.gpx"));
    testing::writeFile(folder / "long.gpx", "earlier gpx");
    std::stop_source stop;
    request.stop = stop.get_token();
    // The run and the stop race, so the stop can land before, during or after the writing.
    std::thread worker([this, &whole] {
        const RunResult result = run();
        const std::string file = testing::readFile(folder / "long.gpx");
        // A stopped run keeps the earlier bytes, and a finished one writes exactly the reference
        // file.
        EXPECT_EQ(file, result.stopped ? std::string("earlier gpx") : whole);
    });
    stop.request_stop();
    worker.join();
    // The plan and its GPX file: no temporary file is left, whenever the stop came.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace wayquill
