// SPDX-License-Identifier: GPL-3.0-or-later
// The KML files of the sample plans: byte for byte the ones in examples/, well-formed for xmllint,
// strictly KML 2.2, and read back by an independent reader, GDAL (ogrinfo, with each of its two
// KML drivers), with the placemarks and coordinates of the GPX file of the same run, which GDAL's
// GPX driver reads. Plans with hostile texts still give KML that xmllint and GDAL read.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/converter.h"
#include "support/strict_gpx_checker.h"
#include "support/strict_kml_checker.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

const fs::path kExamples = WAYQUILL_EXAMPLES;

struct Example {
    const char* name;
    std::vector<std::string> options;  // its documented command's
};

void PrintTo(const Example& example, std::ostream* out) { *out << example.name; }

const Example kExampleCases[] = {
    {"survey", {"-t", "-r", "5"}},
    {"mast_inspection", {}},
    {"river_corridor", {"-t"}},
};

struct Outcome {
    int status;
    std::string out, err;
};

// The converter inside `folder`, so that the plan names stay relative.
Outcome convertIn(const TemporaryFolder& folder, std::vector<std::string> arguments) {
    std::ostringstream out, err;
    testing::WorkingFolder inside(folder.path());
    const int status = converterMain(arguments, out, err);
    return {status, out.str(), err.str()};
}

using Point = std::array<double, 3>;  // longitude, latitude, height

// A feature as ogrinfo lists it: its points, and its "ele" field where it has one.
struct Feature {
    std::vector<Point> points;
    std::optional<double> ele;
};

// Every feature of every layer of `file` that GDAL reads, by layer name; GDAL_SKIP names the
// driver to leave out. A reader that fails gives no layer, and the comparisons then fail.
std::map<std::string, std::vector<Feature>> readWithGdal(const fs::path& file,
                                                         const std::string& skippedDriver = "") {
    const std::string skip = skippedDriver.empty() ? "" : " --config GDAL_SKIP " + skippedDriver;
    const testing::CommandResult listing =
        testing::runCommand("ogrinfo -ro -al -q" + skip + " " + testing::shellQuoted(file));
    EXPECT_EQ(listing.status, 0) << listing.output;
    std::map<std::string, std::vector<Feature>> layers;
    std::vector<Feature>* layer = nullptr;
    std::istringstream lines(listing.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("OGRFeature(")) {
            layer = &layers[line.substr(11, line.rfind(')') - 11)];
            layer->emplace_back();
        } else if (layer && line.starts_with("  ele (Real) = ")) {
            layer->back().ele = std::stod(line.substr(15));
        } else if (layer && (line.starts_with("  POINT") || line.starts_with("  LINESTRING"))) {
            // "POINT Z (x y z)", "POINT (x y)", "LINESTRING Z (x y z,x y z)"
            std::istringstream tuples(line.substr(line.find('(') + 1));
            for (std::string tuple; std::getline(tuples, tuple, ',');) {
                std::istringstream numbers(tuple);
                Point point{0.0, 0.0, 0.0};
                numbers >> point[0] >> point[1];
                if (!(numbers >> point[2])) point[2] = 0.0;
                layer->back().points.push_back(point);
            }
        }
    }
    return layers;
}

// The points of a GPX layer, with their "ele" as the height.
std::vector<Point> gpxPoints(const std::vector<Feature>& features) {
    std::vector<Point> points;
    for (const Feature& feature : features) {
        EXPECT_EQ(feature.points.size(), 1u);
        points.push_back({feature.points.at(0)[0], feature.points.at(0)[1], feature.ele.value()});
    }
    return points;
}

void expectSamePoints(const std::vector<Point>& actual, const std::vector<Point>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(actual[i][axis], expected[i][axis], 1e-9) << "point " << i;
        }
    }
}

std::size_t featureCount(const std::map<std::string, std::vector<Feature>>& layers) {
    std::size_t count = 0;
    for (const auto& [name, features] : layers) count += features.size();
    return count;
}

class KmlExample : public ::testing::TestWithParam<Example> {};

TEST_P(KmlExample, GivesTheKmlFileOfTheExamples) {
    const Example& example = GetParam();
    const std::string name = example.name;
    TemporaryFolder folder;
    fs::copy_file(kExamples / (name + ".json"), folder / (name + ".json"));
    std::vector<std::string> arguments = example.options;
    arguments.insert(arguments.end(), {"-f", "gpx,kml", name + ".json"});
    const Outcome outcome = convertIn(folder, arguments);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err,
              "wayquill-convert: " + name + ".json -> " + name + ".gpx, " + name + ".kml\n");
    const fs::path kml = folder / (name + ".kml");
    EXPECT_EQ(testing::readFile(kml), testing::readFile(kExamples / (name + ".kml")));
    // The GPX file is the one without KML, as before.
    EXPECT_EQ(testing::readFile(folder / (name + ".gpx")),
              testing::readFile(kExamples / (name + ".gpx")));
    EXPECT_EQ(testing::xmlWellFormedProblems(kml), "");
    EXPECT_EQ(testing::strictKmlProblem(testing::readFile(kml)), "");
}

// Without trackpoints the GPX track's points are the waypoints, and its GPX waypoints the points
// of interest: GDAL must find the same in the KML file, with either of its KML drivers.
TEST_P(KmlExample, ReadBackByGdalAsTheGpxFileOfTheSameRun) {
    const std::string name = GetParam().name;
    TemporaryFolder folder;
    fs::copy_file(kExamples / (name + ".json"), folder / (name + ".json"));
    ASSERT_EQ(convertIn(folder, {"-q", "-f", "gpx,kml", name + ".json"}).status, 0);
    const auto gpx = readWithGdal(folder / (name + ".gpx"));
    ASSERT_TRUE(gpx.contains("track_points"));
    const std::vector<Point> waypoints = gpxPoints(gpx.at("track_points"));
    const std::vector<Point> pointsOfInterest =
        gpx.contains("waypoints") ? gpxPoints(gpx.at("waypoints")) : std::vector<Point>{};
    ASSERT_GE(waypoints.size(), 2u);

    for (const char* skipped : {"LIBKML", "KML"}) {
        SCOPED_TRACE(std::string("without GDAL's driver ") + skipped);
        auto kml = readWithGdal(folder / (name + ".kml"), skipped);
        // The placemarks: the flight path, one per waypoint, one per point of interest.
        EXPECT_EQ(featureCount(kml), 1 + waypoints.size() + pointsOfInterest.size());
        std::vector<Point> kmlWaypoints, path;
        for (const Feature& feature : kml["Waypoints"]) {
            ASSERT_EQ(feature.points.size(), 1u);
            kmlWaypoints.push_back(feature.points[0]);
        }
        expectSamePoints(kmlWaypoints, waypoints);
        std::vector<Point> kmlPoints;
        for (const Feature& feature : kml["Points of interest"]) {
            ASSERT_EQ(feature.points.size(), 1u);
            kmlPoints.push_back(feature.points[0]);
        }
        expectSamePoints(kmlPoints, pointsOfInterest);
        for (const auto& [layer, features] : kml) {
            for (const Feature& feature : features) {
                if (feature.points.size() > 1) path = feature.points;
            }
        }
        expectSamePoints(path, waypoints);
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, KmlExample, ::testing::ValuesIn(kExampleCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Markup, control characters and bytes that are not UTF-8 in the title and the waypoints' texts,
// and a point of interest without a height.
TEST(KmlFile, HostileTextsStillGiveKmlThatReadersRead) {
    const std::string waypoint =
        R"({"latitude": 46.5, "longitude": 7.25, "altitude": 30, "speed": "5</a>\u0001]]>",
            "yaw": 0, "lastYaw": 0, "continue": true, "followPOI": false, "follow": 0,
            "actions": [{"type": "<script>alert(1)</script>\u001b[2J", "angle": "&amp;"}]})";
    const std::string plan =
        "{\"title\": \"<Document>&\\u0000\\u0007 \xFF\xC3( \xEF\xBF\xBE ]]> \\uDC00\",\n"
        " \"plan\": {\"poi\": [{\"latitude\": 46.51, \"longitude\": 7.26, \"altitude\": \"x<y\","
        " \"color\": \"c\"}],\n \"wayPoints\": [" +
        waypoint + ", " + waypoint + "]}}";
    TemporaryFolder folder;
    testing::writeFile(folder / "hostile.json", plan);
    const Outcome outcome = convertIn(folder, {"-q", "-f", "gpx,kml", "hostile.json"});
    EXPECT_EQ(outcome.status, 3) << outcome.err;  // the meta data section fails: no version
    const fs::path kml = folder / "hostile.kml";
    EXPECT_EQ(testing::xmlWellFormedProblems(kml), "");
    EXPECT_EQ(testing::strictKmlProblem(testing::readFile(kml)), "");
    EXPECT_EQ(testing::strictGpxProblem(testing::readFile(folder / "hostile.gpx")), "");
    for (const char* skipped : {"LIBKML", "KML"}) {
        EXPECT_EQ(featureCount(readWithGdal(kml, skipped)), 4u) << skipped;
    }
}

}  // namespace
}  // namespace wayquill
