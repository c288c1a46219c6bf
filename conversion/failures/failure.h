// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "files/file_error.h"
#include "terrain/tile_key.h"

namespace wayquill {

// The failures of a conversion run as values: a kind with the values that its message names (file
// names, line, position, token). failureText (failure_message.h) words them in English; the
// window may word them in its own language. No text is made until a failure is shown.

// The four sections of a plan that the run reads, in this order; a reading that fails inside one
// ends that section only.
enum class PlanSection { Meta, Takeoff, PointsOfInterest, Waypoints };

// "E:meta", "E:to", "E:poi", "E:wpt": the section's marker in the status line and the converter's
// warning, the same in every language.
std::string_view sectionMarker(PlanSection section);

// The documents a run writes: the GPX and KML files, and the new plan that follows the ground.
enum class OutputDocument { Gpx, Kml, FollowedPlan };

// A plan text that is not in the plan dialect: what ended the reading, where (the line from 1 and
// the position in bytes within it, as the message shows them) and the token as the message shows
// it (a string's text, a number's or word's own text, "EOF", ",", ...; the character for
// InvalidCharacter; empty where the message names none).
struct ParseFault {
    enum class Kind {
        InvalidCharacter,   // a character that starts no token, or a string's bad escape
        StringPastLineEnd,  // a string not closed on its line
        UnexpectedEnd,      // the text ends where a value is expected
        UnexpectedToken,    // a token where a value is expected ("]" or "}" after a comma too)
        EmptyElement,       // an array element missing between two commas
        ExpectedSeparator,  // neither "," nor the container's end after a value
        ExpectedName,       // no member name in an object
        ExpectedColon,      // no ":" after a member name
        NumberNotReal,      // a number token that reads as no number
        NestingTooDeep,     // containers nested deeper than the reader goes
    };
    Kind kind = Kind::UnexpectedEnd;
    std::size_t line = 1;
    std::size_t position = 0;
    std::string token{};

    bool operator==(const ParseFault&) const = default;
};

// A section of the plan failed; the run goes on with the next.
struct SectionFailed {
    std::string planFileName{};
    PlanSection section = PlanSection::Meta;

    bool operator==(const SectionFailed&) const = default;
};

// Memory ran out, while converting the plan or (no plan) outside any plan's run.
struct NotEnoughMemory {
    std::optional<std::string> planFileName{};

    bool operator==(const NotEnoughMemory&) const = default;
};

// Why waypoint 1 gives no takeoff elevation, for heights above sea level.
struct TakeoffUnknown {
    enum class Reason {
        NoWaypoints,      // the plan has none
        NoTerrainFolder,  // none given
        NoTile,           // `tile` is not in `folder`
        TileUnreadable,   // `tile` in `folder` cannot be read
        NoGround,         // the tile is there, but holds only voids at waypoint 1
    };
    Reason reason = Reason::NoWaypoints;
    TileKey tile{};        // NoTile, TileUnreadable: the tile of waypoint 1
    std::string folder{};  // NoTile, TileUnreadable: the terrain folder

    bool operator==(const TakeoffUnknown&) const = default;
};

// Heights above sea level were asked for, but the takeoff elevation is not known.
struct NoTakeoffElevation {
    std::string planFileName{};
    TakeoffUnknown because{};

    bool operator==(const NoTakeoffElevation&) const = default;
};

// No new plan that follows the ground could be made for the plan: why, with the values its
// message names (only those of its reason are set).
struct FollowRefused {
    enum class Reason {
        TooFewWaypoints,     // fewer than two waypoints
        SectionFailed,       // `section` of the plan does not read: the new plan would not either
        AltitudeNotNumber,   // waypoint `waypoint` has no number reading of its altitude
        WaypointsNotList,    // the plan's waypoints are the members of an object, not a list
        NoTakeoffElevation,  // `takeoff` says why
        LegNotMeasured,      // the leg to waypoint `waypoint` is over 30 km or starts at 0, 0
        NoGround,            // on the leg to waypoint `waypoint`, in `tile` (`tileState`)
        AboveHeightLimit,    // the height to keep at waypoint `waypoint`, `height_m`, > `limit_m`
        TooCloseToGround,    // the band at waypoint `waypoint`: `height_m` - `tolerance_m` < 2 m
    };
    std::string planFileName{};
    Reason reason = Reason::TooFewWaypoints;
    std::size_t waypoint = 0;  // from 1
    PlanSection section = PlanSection::Meta;
    TakeoffUnknown takeoff{};
    TileKey tile{};
    TileState tileState = TileState::Present;
    double height_m = 0.0;
    double limit_m = 0.0;
    double tolerance_m = 0.0;

    bool operator==(const FollowRefused&) const = default;
};

// A file the run would write leads to a plan file (the run's own or one of the call's).
struct WouldReplacePlan {
    OutputDocument document = OutputDocument::Gpx;
    std::string planFileName{};  // the plan it would replace

    bool operator==(const WouldReplacePlan&) const = default;
};

// A file the run would write was written by an earlier run of the same converter call.
struct AlreadyWritten {
    OutputDocument document = OutputDocument::Gpx;
    std::string fileName{};
    std::string planFileName{};  // the plan it was written for

    bool operator==(const AlreadyWritten&) const = default;
};

// A write to standard output failed (a full disk, a closed pipe).
struct StandardOutputNotWritten {
    bool operator==(const StandardOutputNotWritten&) const = default;
};

// A picture file whose name ends in neither ".png" nor ".svg".
struct PictureNameWithoutType {
    std::string fileName{};

    bool operator==(const PictureNameWithoutType&) const = default;
};

// Something no plan and no file explains ended the run (or, with no plan, the program's work):
// `detail` is what the fault itself says, in the program's words.
struct ProgramFault {
    std::optional<std::string> planFileName{};
    std::string detail{};

    bool operator==(const ProgramFault&) const = default;
};

// A failure: one of the kinds above with its values. A file failure (FileFailure: not opened,
// not read, not created) comes from the file work below the core.
using Failure =
    std::variant<FileFailure, ParseFault, SectionFailed, NotEnoughMemory, NoTakeoffElevation,
                 WouldReplacePlan, AlreadyWritten, StandardOutputNotWritten, PictureNameWithoutType,
                 ProgramFault, FollowRefused>;

}  // namespace wayquill
