// SPDX-License-Identifier: GPL-3.0-or-later
// Coordinates and altitudes that a GPX file cannot hold end their section where they are read:
// the tables keep what was written before, and the GPX file written is valid all the same.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/converter.h"
#include "support/strict_gpx_checker.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

namespace fs = std::filesystem;

// These are meta members without braces, spliced in right after an opening "{".
const std::string kMeta =
    R"("title": "T", "version": "1", "date": 1583580000000, "product": "P", "uuid": "u",
    "zoomLevel": 1, "rotation": 2, "tilt": 3, "mapType": "m",
    "progressive_course_activated": "no", "dirty": "no")";

// Coordinates are pasted in as raw JSON text, so cases can pass quoted strings or out-of-range
// numbers.
std::string pointOfInterest(const std::string& latitude, const std::string& longitude) {
    return R"({"latitude": )" + latitude + R"(, "longitude": )" + longitude +
           R"(, "altitude": 25, "color": "c"})";
}

// `more` goes in just before "follow", so it must end in ", ".
std::string waypoint(const std::string& latitude, const std::string& longitude,
                     const std::string& altitude, const std::string& more = "") {
    return R"({"latitude": )" + latitude + R"(, "longitude": )" + longitude + R"(, "altitude": )" +
           altitude +
           R"(, "speed": 5, "yaw": 0, "lastYaw": 0, "continue": true, "followPOI": "yes", )" +
           more + R"("follow": 0})";
}

struct Outcome {
    int status;
    std::string out, err, gpx;
};

// Converts the plan as plan.json and checks its GPX file, when there is one, to be valid.
Outcome convert(const std::string& plan, const char* table) {
    testing::TemporaryFolder folder;
    testing::writeFile(folder / "plan.json", plan);
    std::ostringstream out, err;
    int status = -1;
    {
        testing::WorkingFolder inside(folder.path());
        status = converterMain({"-q", "-p", table, "-p", "status", "plan.json"}, out, err);
    }
    Outcome outcome{status, out.str(), err.str(), ""};
    // A failed run may write no GPX file, and then `gpx` stays empty.
    if (fs::exists(folder / "plan.gpx")) {
        outcome.gpx = testing::readFile(folder / "plan.gpx");
        EXPECT_EQ(testing::gpxSchemaProblems(folder / "plan.gpx", WAYQUILL_GPX_SCHEMA), "");
        EXPECT_EQ(testing::strictGpxProblem(outcome.gpx), "");
    }
    return outcome;
}

// These are the rows written before the failing point: all of POI 1 and the title row of POI 2.
constexpr const char* kFirstPoint =
    "Parameter\tValue\n\t\nPOI 1\t---------\nlatitude\t1.000000000\nlongitude\t2.000000000\n"
    "altitude\t25\ncolor\tc\n\t\nPOI 2\t---------\n";

TEST(GpxBounds, PointOfInterestOutsideEndsItsSection) {
    const struct {
        const char *latitude, *longitude;
        // A bad latitude fails before any row is written. A bad longitude fails after the latitude
        // row, for example "latitude<TAB>0.000000000".
        const char* rows;  // the second point's rows after its title row
    } cases[] = {
        {"90.0000000001", "0", ""},
        {"-90.0000000001", "0", ""},
        {"1000", "0", ""},
        {"'-91'", "0", ""},
        {"0", "180.0000000001", "latitude\t0.000000000\n"},
        {"-90", "-180.0000000001", "latitude\t-90.000000000\n"},
        {"90", "'1e3'", "latitude\t90.000000000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.latitude) + ", " + c.longitude);
        const Outcome outcome =
            convert("{" + kMeta + R"(, "plan": {"poi": [)" + pointOfInterest("1", "2") + ", " +
                        pointOfInterest(c.latitude, c.longitude) + "]}}",
                    "points");
        EXPECT_EQ(outcome.status, kSectionFailed);
        // The status row then shows the failed section with the GPX file that was still written.
        EXPECT_EQ(outcome.out, kFirstPoint + std::string(c.rows) + "\tE:poi\tplan.gpx\n");
        EXPECT_EQ(outcome.err,
                  "wayquill-convert: warning: plan.json: the point-of-interest section failed "
                  "(E:poi)\n");
        // The GPX file keeps the first point and drops the failing one.
        EXPECT_NE(outcome.gpx.find("<name>POI 1</name>"), std::string::npos);
        EXPECT_EQ(outcome.gpx.find("<name>POI 2</name>"), std::string::npos);
    }
}

// Columns 11 to 13 show ### for this waypoint.
constexpr const char* kFirstWaypoint =
    "1\t48.000000000\t11.000000000\t30.0\t5\t0.00\t0.00\tTrue\tyes\t0\t\t###\t###\t###\n";

TEST(GpxBounds, WaypointOutsideEndsItsSectionAfterColumnZero) {
    const struct {
        const char *latitude, *longitude, *altitude;
    } cases[] = {
        {"90.0000000001", "11", "30"},  {"-90.0000000001", "11", "30"},
        {"48", "180.0000000001", "30"}, {"48", "-180.0000000001", "30"},
        {"48", "11", "1e18"},           {"48", "11", "-1e18"},
        {"48", "11", "'1e19'"},         {"48", "11", "1000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.latitude) + ", " + c.longitude + ", " + c.altitude);
        const Outcome outcome =
            convert("{" + kMeta + R"(, "plan": {"wayPoints": [)" + waypoint("48", "11", "30") +
                        ", " + waypoint(c.latitude, c.longitude, c.altitude) + "]}}",
                    "waypoints");
        EXPECT_EQ(outcome.status, kSectionFailed);
        // The header is compared as printed, whatever it holds.
        const std::string header = outcome.out.substr(0, outcome.out.find('\n') + 1);
        // The failing waypoint's row keeps only its number, column zero, followed by 13 empty
        // columns for 14 in all.
        EXPECT_EQ(outcome.out, header + kFirstWaypoint + "2" + std::string(13, '\t') + "\n" +
                                   "2\tE:wpt\tplan.gpx\n");
        EXPECT_EQ(outcome.err,
                  "wayquill-convert: warning: plan.json: the waypoint section failed (E:wpt)\n");
        // The first waypoint's track point only.
        ASSERT_NE(outcome.gpx.find("<trkpt"), std::string::npos);
        // The first and last "<trkpt" are at the same place, so there is exactly one.
        EXPECT_EQ(outcome.gpx.find("<trkpt"), outcome.gpx.rfind("<trkpt"));
    }
}

// Column 8 is written right after the followPOI reading; a test member's text replaces it.
TEST(GpxBounds, FailedTestReadingLeavesTheFollowPoiText) {
    // A number under "test" replaces "yes" in column 8. A null or an array keeps "yes" and leaves
    // every later column empty.
    const struct {
        const char* test;
        const char* row;
    } cases[] = {
        {"", "1\t48.000000000\t11.000000000\t30.0\t5\t0.00\t0.00\tTrue\tyes\t0\t\t###\t###\t###"},
        {R"("test": 7, )",
         "1\t48.000000000\t11.000000000\t30.0\t5\t0.00\t0.00\tTrue\t7\t0\t\t###\t###\t###"},
        {R"("test": null, )",
         "1\t48.000000000\t11.000000000\t30.0\t5\t0.00\t0.00\tTrue\tyes\t\t\t\t\t"},
        {R"("test": [], )",
         "1\t48.000000000\t11.000000000\t30.0\t5\t0.00\t0.00\tTrue\tyes\t\t\t\t\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.test);
        const Outcome outcome = convert("{" + kMeta + R"(, "plan": {"wayPoints": [)" +
                                            waypoint("48", "11", "30", c.test) + "]}}",
                                        "waypoints");
        const std::string rows = outcome.out.substr(outcome.out.find('\n') + 1);
        EXPECT_EQ(rows.substr(0, rows.find('\n')), c.row);
    }
}

// A number token that begins with "." is read, and shown, as if "0" stood before it.
TEST(GpxBounds, NumberTokenWithLeadingPointShowsTheZero) {
    // The Pos values are those the parser reports for each plan. "..5" is shown as "0..5", and a
    // lone ".5" token as "0.5".
    const struct {
        const char *plan, *message;
    } cases[] = {
        {R"({"zoomLevel": ..5})",
         "Error at line 1, Pos 17:Number is not an integer or real number: 0..5."},
        {R"({"zoomLevel" .5})", "Error at line 1, Pos 15:Expected colon (:), got token \"0.5\"."},
        {R"({"zoomLevel": [1 .5]})", "Error at line 1, Pos 19:Expected , or ], got token \"0.5\"."},
    };
    for (const auto& c : cases) {
        const Outcome outcome = convert(c.plan, "meta");
        // A parse error fails the whole run, not just one section.
        EXPECT_EQ(outcome.status, kRunFailed);
        EXPECT_EQ(outcome.err, "wayquill-convert: error: " + std::string(c.message) + "\n");
        EXPECT_EQ(outcome.gpx, "");  // a failed run writes no GPX file
    }
}

}  // namespace
}  // namespace wayquill
