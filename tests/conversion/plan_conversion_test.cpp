// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion of a plan's text, with no file in sight: the GPX text handed to the sink in
// pieces, the failures that end a conversion, and the run's trackpoint cap taken from the request.
#include "conversion/run/plan_conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "conversion/output/status_texts.h"
#include "conversion/text/plan_table_text.h"
#include "support/failure_text.h"
#include "support/sample_plans.h"
#include "support/strict_gpx_checker.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

const std::filesystem::path kGolden = std::filesystem::path(WAYQUILL_TEST_DATA) / "golden";

// Keeps every piece it is handed apart.
class PieceSink final : public TextSink {
  public:
    void write(std::string_view bytes) override { pieces.emplace_back(bytes); }
    std::vector<std::string> pieces;
};

// Throws what it is given at the first piece.
template <typename Failure>
class ThrowingSink final : public TextSink {
  public:
    void write(std::string_view /*bytes*/) override { throw Failure("the sink fails"); }
};
template <>
class ThrowingSink<std::bad_alloc> final : public TextSink {
  public:
    void write(std::string_view /*bytes*/) override { throw std::bad_alloc(); }
};

TEST(PlanConversion, GivesTheGoldenGpxTextFromTheBytesAlone) {
    StringSink gpx;
    const ConversionResult result = convertPlanText(
        testing::readFile(kGolden / "worked_example_trackpoints.json"),
        {.planFileName = "worked_example_trackpoints.json", .options = {.addTrackpoints = true}},
        gpx);
    EXPECT_FALSE(result.failure);
    EXPECT_TRUE(result.reachedEnd);
    EXPECT_EQ(gpx.text(), testing::readFile(kGolden / "worked_example_trackpoints~gpx.gpx"));
    EXPECT_EQ(statusTexts(result.model, true, "plan"),
              (std::array<std::string, 3>{"2", "11", "plan"}));
}

TEST(PlanConversion, HandsALongTextOverInPiecesOfOneChunk) {
    PieceSink pieces;
    StringSink whole;
    const ConversionRequest request{.planFileName = "p.json",
                                    .options = {.addTrackpoints = true, .rate_m = 1}};
    // About 100 m at 1 m a trackpoint, many times over: several chunks of text.
    std::string plan = R"({"title": "T", "version": "1", "date": 1583580000000, "product": "P",
        "uuid": "u", "zoomLevel": 1, "rotation": 2, "tilt": 3, "mapType": "m",
        "progressive_course_activated": "no", "dirty": "no", "plan": {"wayPoints": [)";
    for (int i = 0; i < 120; ++i) {
        plan += i ? "," : "";
        plan += R"({"latitude": )" + std::string(i % 2 ? "48.0009" : "48") +
                R"(, "longitude": 11, "altitude": 30, "speed": 5, "yaw": 0, "lastYaw": 0,
                    "continue": true, "followPOI": false, "follow": 0})";
    }
    plan += "]}}";
    const ConversionResult result = convertPlanText(plan, request, pieces);
    convertPlanText(plan, request, whole);
    ASSERT_FALSE(result.failure);
    ASSERT_GT(pieces.pieces.size(), 2u);
    std::string joined;
    for (const std::string& piece : pieces.pieces) {
        EXPECT_LE(piece.size(), ChunkedText::kChunkSize);
        joined += piece;
    }
    EXPECT_EQ(joined, whole.text());
    EXPECT_EQ(testing::strictGpxProblem(joined), "");
    EXPECT_EQ(result.model.trackpointCount(), 120 + 119 * 99);
}

TEST(PlanConversion, ParseFailureHandsNothingToTheSink) {
    PieceSink gpx;
    const ConversionResult result = convertPlanText("{'a':1,}", {.planFileName = "p.json"}, gpx);
    ASSERT_TRUE(result.failure);
    EXPECT_TRUE(gpx.pieces.empty());
    EXPECT_FALSE(result.reachedEnd);
    EXPECT_EQ(plainText(result.tables.flightSummary), "Parameter\tValue\n");
}

// Only the conversion's own failures stay within a section; anything else is no fault of the
// plan's and ends the conversion with a failure that says what it is.
TEST(PlanConversion, FailuresOutsideThePlansOwnEndTheConversion) {
    ThrowingSink<std::logic_error> faulty;
    const ConversionResult fault =
        convertPlanText(testing::kTwoWaypointPlan, {.planFileName = "p.json"}, faulty);
    EXPECT_EQ(testing::failureTextOf(fault.failure),
              "A fault of the program ended the conversion of \"p.json\": the sink fails");
    EXPECT_TRUE(fault.model.failedSections.empty());

    ThrowingSink<std::bad_alloc> full;
    const ConversionResult memory =
        convertPlanText(testing::kTwoWaypointPlan, {.planFileName = "p.json"}, full);
    EXPECT_EQ(testing::failureTextOf(memory.failure), "Not enough memory to convert \"p.json\"");
    EXPECT_TRUE(memory.model.failedSections.empty());
}

// The run's cap on additional trackpoints comes with the request: a leg past it ends the waypoint
// section, as the two million of a normal run would.
TEST(PlanConversion, TrackpointCapFromTheRequest) {
    StringSink gpx;
    const ConversionResult result = convertPlanText(
        testing::kTwoWaypointPlan,
        {.planFileName = "p.json",
         .options = {.addTrackpoints = true, .rate_m = 10, .mostRunTrackpoints = 8}},
        gpx);
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(result.model.failedSections, std::vector{PlanSection::Waypoints});
    EXPECT_EQ(statusTexts(result.model, true, "")[1], "E:wpt");
    EXPECT_EQ(testing::strictGpxProblem(gpx.text()), "");
}

}  // namespace
}  // namespace wayquill
