// SPDX-License-Identifier: GPL-3.0-or-later
// The English words of every failure kind, byte for byte as the converter and the window show
// them, and the section markers.
#include "conversion/failures/failure_message.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace wayquill {
namespace {

// Pairs one failure with the exact text that failureText must return for it, so that one table can
// drive both the text check and the check that every kind is covered.
struct Worded {
    Failure failure;
    std::string text;
};

// Each row's text is compared byte for byte. The table must then hold at least one row for each
// alternative of the Failure variant, so a new kind added without a row makes this test fail.
TEST(FailureText, EveryKindInEnglish) {
    using Parse = ParseFault::Kind;
    using Reason = TakeoffUnknown::Reason;
    // Builds a ParseFault from its kind, line, position and token, keeping each parse row on one
    // line. The token is moved in, so an empty string stands for a fault with no token.
    const auto parse = [](Parse kind, std::size_t line, std::size_t position, std::string token) {
        return ParseFault{kind, line, position, std::move(token)};
    };
    // The expected texts show rules that are easy to miss. StringPastLineEnd gives no line or
    // position. Other parse texts have no space after "Pos n:". NotEnoughMemory with no name drops
    // the quoted part. Tiles {46, 7} and {-1, -72} print as N46E007 and S01W072. A height of -0.01
    // prints as 0.0 m. A ProgramFault with no plan name drops the "ended the conversion of"
    // clause.
    const std::vector<Worded> cases = {
        {FileFailure{FileFailure::Kind::NotOpened, "plans/tour.json"},
         "Unable to open file \"plans/tour.json\""},
        {FileFailure{FileFailure::Kind::NotRead, "tour.json"}, "Unable to read file \"tour.json\""},
        {FileFailure{FileFailure::Kind::NotCreated, "out/tour.gpx"},
         "Unable to create file \"out/tour.gpx\""},

        {parse(Parse::InvalidCharacter, 1, 0, "\xEF\xBF\xBD"),
         "Invalid character at line 1, pos 0: '\xEF\xBF\xBD'"},
        {parse(Parse::StringPastLineEnd, 4, 9, ""), "string exceeds end of line"},
        {parse(Parse::UnexpectedEnd, 12, 3, ""),
         "Error at line 12, Pos 3:Unexpected EOF encountered."},
        {parse(Parse::UnexpectedToken, 19, 22, "yes"),
         "Error at line 19, Pos 22:Unexpected token (yes) encountered."},
        {parse(Parse::UnexpectedToken, 1, 9, "]"),
         "Error at line 1, Pos 9:Unexpected token (]) encountered."},
        {parse(Parse::EmptyElement, 2, 5, ""), "Error at line 2, Pos 5:Empty element encountered."},
        {parse(Parse::ExpectedSeparator, 22, 3, "}"),
         "Error at line 22, Pos 3:Expected , or ], got token \"}\"."},
        {parse(Parse::ExpectedName, 1, 2, "1"),
         "Error at line 1, Pos 2:Expected element name, got token \"1\""},
        {parse(Parse::ExpectedColon, 1, 4, "2"),
         "Error at line 1, Pos 4:Expected colon (:), got token \"2\"."},
        {parse(Parse::NumberNotReal, 20, 62, "1e400"),
         "Error at line 20, Pos 62:Number is not an integer or real number: 1e400"},
        {parse(Parse::NestingTooDeep, 1, 1001, ""), "Error at line 1, Pos 1001:Nesting too deep."},

        {SectionFailed{"a.json", PlanSection::Meta},
         "a.json: the meta data section failed (E:meta)"},
        {SectionFailed{"a.json", PlanSection::Takeoff},
         "a.json: the takeoff section failed (E:to)"},
        {SectionFailed{"a.json", PlanSection::PointsOfInterest},
         "a.json: the point-of-interest section failed (E:poi)"},
        {SectionFailed{"a.json", PlanSection::Waypoints},
         "a.json: the waypoint section failed (E:wpt)"},

        {NotEnoughMemory{"wide.json"}, "Not enough memory to convert \"wide.json\""},
        {NotEnoughMemory{}, "Not enough memory"},

        {NoTakeoffElevation{"p.json", {.reason = Reason::NoWaypoints}},
         "No takeoff elevation for \"p.json\": the plan has no waypoints"},
        {NoTakeoffElevation{"p.json", {.reason = Reason::NoTerrainFolder}},
         "No takeoff elevation for \"p.json\": no terrain folder"},
        {NoTakeoffElevation{"p.json", {Reason::NoTile, {46, 7}, "/srv/terrain"}},
         "No takeoff elevation for \"p.json\": no terrain tile N46E007 in \"/srv/terrain\""},
        {NoTakeoffElevation{"p.json", {Reason::TileUnreadable, {-1, -72}, "tiles"}},
         "No takeoff elevation for \"p.json\": the terrain tile S01W072 in \"tiles\" is "
         "unreadable"},
        {NoTakeoffElevation{"p.json", {.reason = Reason::NoGround}},
         "No takeoff elevation for \"p.json\": no ground known at waypoint 1"},

        {WouldReplacePlan{OutputDocument::Gpx, "x.gpx"},
         "The GPX file would replace the plan file \"x.gpx\""},
        {WouldReplacePlan{OutputDocument::Kml, "x.kml"},
         "The KML file would replace the plan file \"x.kml\""},
        {AlreadyWritten{OutputDocument::Gpx, "out/a.gpx", "a/a.json"},
         "The GPX file \"out/a.gpx\" was already written for \"a/a.json\" in this call"},
        {AlreadyWritten{OutputDocument::Kml, "out/a.kml", "a/a.json"},
         "The KML file \"out/a.kml\" was already written for \"a/a.json\" in this call"},

        {WouldReplacePlan{OutputDocument::FollowedPlan, "x.json"},
         "The new plan file would replace the plan file \"x.json\""},
        {FollowRefused{.planFileName = "t.json", .reason = FollowRefused::Reason::WaypointsNotList},
         "Unable to follow the terrain for \"t.json\": the plan's waypoints are no list"},
        {FollowRefused{.planFileName = "t.json",
                       .reason = FollowRefused::Reason::NoGround,
                       .waypoint = 4,
                       .tile = {46, 8},
                       .tileState = TileState::Unreadable},
         "Unable to follow the terrain for \"t.json\": no ground known on the leg to waypoint 4, "
         "terrain tile N46E008 (unreadable)"},
        {FollowRefused{.planFileName = "t.json",
                       .reason = FollowRefused::Reason::NoGround,
                       .waypoint = 1,
                       .tile = {46, 7}},
         "Unable to follow the terrain for \"t.json\": no ground known at waypoint 1, terrain "
         "tile N46E007"},
        {FollowRefused{.planFileName = "t.json",
                       .reason = FollowRefused::Reason::TooCloseToGround,
                       .waypoint = 2,
                       .height_m = -0.01,
                       .tolerance_m = 1},
         "Unable to follow the terrain for \"t.json\": the band at waypoint 2 comes within 2 m of "
         "the ground (height 0.0 m, tolerance 1.0 m)"},

        {StandardOutputNotWritten{}, "Unable to write to standard output"},
        {PictureNameWithoutType{"flight.jpg"},
         "Unable to create file \"flight.jpg\": a picture file name ends in .png or .svg"},
        {ProgramFault{"p.json", "the sink fails"},
         "A fault of the program ended the conversion of \"p.json\": the sink fails"},
        {ProgramFault{std::nullopt, "vector::_M_realloc_insert"},
         "A fault of the program: vector::_M_realloc_insert"},
    };
    // Each case is checked independently of the others, so one wrong text does not hide another.
    // gtest reports both strings when they differ.
    for (const Worded& c : cases) EXPECT_EQ(failureText(c.failure), c.text);
    // Every kind is in the table.
    std::vector<bool> seen(std::variant_size_v<Failure>);
    // index() is the position of the alternative the failure holds, from 0 to variant_size - 1.
    // Rows of the same kind mark the same slot again, which is harmless.
    for (const Worded& c : cases) seen[c.failure.index()] = true;
    // A slot still false means some Failure alternative has no row in the table above. The count
    // of such slots must be zero.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);
}

// A name is written as it is, quotes and control characters included: escaping them is the
// converter's business, and the window shows them as they are.
TEST(FailureText, NamesAsTheyAre) {
    // The embedded quote and newline come back exactly as given, between the usual quotes, with
    // nothing escaped.
    EXPECT_EQ(failureText(FileFailure{FileFailure::Kind::NotOpened, "a\"b\n.json"}),
              "Unable to open file \"a\"b\n.json\"");
    // An empty name keeps the quoted form with nothing between the quotes. The table's
    // NotEnoughMemory{} gives "Not enough memory", so the expected texts for these two cases
    // differ.
    EXPECT_EQ(failureText(NotEnoughMemory{""}), "Not enough memory to convert \"\"");
}

// The four markers are the same E: tags that end the SectionFailed texts in the table. Both tests
// expect each marker in both places, so changing a marker means changing it in both tests.
TEST(FailureText, SectionMarkers) {
    EXPECT_EQ(sectionMarker(PlanSection::Meta), "E:meta");
    EXPECT_EQ(sectionMarker(PlanSection::Takeoff), "E:to");
    EXPECT_EQ(sectionMarker(PlanSection::PointsOfInterest), "E:poi");
    EXPECT_EQ(sectionMarker(PlanSection::Waypoints), "E:wpt");
}

}  // namespace
}  // namespace wayquill
