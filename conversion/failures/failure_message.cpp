// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/failures/failure_message.h"

#include <charconv>

namespace wayquill {
namespace {

// The name goes between double quotes as it is, with nothing inside escaped: plan.json becomes
// "plan.json".
std::string quoted(std::string_view name) {
    std::string text = "\"";
    (text += name) += '"';
    return text;
}

// FollowedPlan, and any value outside the enumerators, falls through to "new plan".
std::string_view documentName(OutputDocument document) {
    switch (document) {
        case OutputDocument::Gpx:
            return "GPX";
        case OutputDocument::Kml:
            return "KML";
        case OutputDocument::FollowedPlan:
            break;
    }
    return "new plan";
}

// The words that a converter's warning uses for a section.
std::string_view sectionName(PlanSection section) {
    switch (section) {
        case PlanSection::Meta:
            return "meta data";
        case PlanSection::Takeoff:
            return "takeoff";
        case PlanSection::PointsOfInterest:
            return "point-of-interest";
        case PlanSection::Waypoints:
            break;
    }
    return "waypoint";
}

// What follows "Error at line L, Pos P:" for the faults found in the plan's structure.
std::string structureFault(const ParseFault& fault) {
    // textOf words InvalidCharacter and StringPastLineEnd itself, so of the three kinds that fall
    // through below, only UnexpectedEnd arrives here from it.
    const std::string& token = fault.token;
    switch (fault.kind) {
        case ParseFault::Kind::UnexpectedToken:
            return "Unexpected token (" + token + ") encountered.";
        case ParseFault::Kind::EmptyElement:
            return "Empty element encountered.";
        case ParseFault::Kind::ExpectedSeparator:
            return "Expected , or ], got token \"" + token + "\".";
        case ParseFault::Kind::ExpectedName:
            return "Expected element name, got token \"" + token + "\"";
        case ParseFault::Kind::ExpectedColon:
            return "Expected colon (:), got token \"" + token + "\".";
        case ParseFault::Kind::NumberNotReal:
            // The token follows unquoted here, unlike in the other messages.
            return "Number is not an integer or real number: " + token;
        case ParseFault::Kind::NestingTooDeep:
            return "Nesting too deep.";
        case ParseFault::Kind::InvalidCharacter:
        case ParseFault::Kind::StringPastLineEnd:
        case ParseFault::Kind::UnexpectedEnd:
            break;
    }
    return "Unexpected EOF encountered.";
}

std::string textOf(const FileFailure& failure) { return fileFailureText(failure); }

std::string textOf(const ParseFault& fault) {
    const std::string line = std::to_string(fault.line);
    const std::string position = std::to_string(fault.position);
    switch (fault.kind) {
        case ParseFault::Kind::InvalidCharacter:
            return "Invalid character at line " + line + ", pos " + position + ": '" + fault.token +
                   "'";
        case ParseFault::Kind::StringPastLineEnd:
            // This message names neither line nor position.
            return "string exceeds end of line";
        default:
            return "Error at line " + line + ", Pos " + position + ":" + structureFault(fault);
    }
}

std::string textOf(const SectionFailed& failure) {
    std::string text = failure.planFileName;
    (((text += ": the ") += sectionName(failure.section)) += " section failed (") +=
        sectionMarker(failure.section);
    return text += ')';
}

std::string textOf(const NotEnoughMemory& failure) {
    std::string text(kNotEnoughMemoryText);
    // A plan name, when there is one, follows quoted after " to convert ".
    if (failure.planFileName) text += " to convert " + quoted(*failure.planFileName);
    return text;
}

// Shared by NoTakeoffElevation and by FollowRefused's NoTakeoffElevation reason, so both word the
// cause alike.
std::string reasonText(const TakeoffUnknown& unknown) {
    switch (unknown.reason) {
        case TakeoffUnknown::Reason::NoWaypoints:
            return "the plan has no waypoints";
        case TakeoffUnknown::Reason::NoTerrainFolder:
            return "no terrain folder";
        case TakeoffUnknown::Reason::NoTile:
            return "no terrain tile " + tileName(unknown.tile) + " in " + quoted(unknown.folder);
        case TakeoffUnknown::Reason::TileUnreadable:
            return "the terrain tile " + tileName(unknown.tile) + " in " + quoted(unknown.folder) +
                   " is unreadable";
        case TakeoffUnknown::Reason::NoGround:
            break;
    }
    return "no ground known at waypoint 1";
}

std::string textOf(const NoTakeoffElevation& failure) {
    return "No takeoff elevation for " + quoted(failure.planFileName) + ": " +
           reasonText(failure.because);
}

std::string textOf(const WouldReplacePlan& failure) {
    return "The " + std::string(documentName(failure.document)) +
           " file would replace the plan file " + quoted(failure.planFileName);
}

std::string textOf(const AlreadyWritten& failure) {
    return "The " + std::string(documentName(failure.document)) + " file " +
           quoted(failure.fileName) + " was already written for " + quoted(failure.planFileName) +
           " in this call";
}

std::string textOf(const StandardOutputNotWritten&) { return "Unable to write to standard output"; }

std::string textOf(const PictureNameWithoutType& failure) {
    // Worded as a file that was not created, followed by the naming rule.
    return fileFailureText({FileFailure::Kind::NotCreated, failure.fileName}) +
           ": a picture file name ends in .png or .svg";
}

std::string textOf(const ProgramFault& fault) {
    std::string text = "A fault of the program";
    // With plan a.json and detail "bad state", this reads: A fault of the program ended the
    // conversion of "a.json": bad state.
    if (fault.planFileName) text += " ended the conversion of " + quoted(*fault.planFileName);
    return (text += ": ") += fault.detail;
}

// "57.3 m".
std::string metresText(double value_m) { return oneDecimalText(value_m) += " m"; }

std::string followReason(const FollowRefused& refused) {
    using Reason = FollowRefused::Reason;
    // refused.waypoint counts from 1, so it is shown as stored.
    const std::string waypoint = "waypoint " + std::to_string(refused.waypoint);
    switch (refused.reason) {
        case Reason::TooFewWaypoints:
            return "the plan has fewer than two waypoints";
        case Reason::SectionFailed:
            return "the " + std::string(sectionName(refused.section)) + " section failed (" +
                   std::string(sectionMarker(refused.section)) + ")";
        case Reason::AltitudeNotNumber:
            return "the altitude of " + waypoint + " is no number";
        case Reason::WaypointsNotList:
            return "the plan's waypoints are no list";
        case Reason::NoTakeoffElevation:
            return "no takeoff elevation (" + reasonText(refused.takeoff) + ")";
        case Reason::LegNotMeasured:
            return "the leg to " + waypoint +
                   " cannot be measured (longer than 30 km, or from latitude 0, longitude 0)";
        case Reason::NoGround: {
            // A waypoint number of 0 or 1 picks "at", any higher number "on the leg to";
            // TileState::Present adds no suffix.
            std::string text =
                (refused.waypoint <= 1 ? "no ground known at " + waypoint
                                       : "no ground known on the leg to " + waypoint) +
                ", terrain tile " + tileName(refused.tile);
            if (refused.tileState == TileState::Missing) text += " (missing)";
            if (refused.tileState == TileState::Unreadable) text += " (unreadable)";
            return text;
        }
        case Reason::AboveHeightLimit:
            return "the height to keep at " + waypoint + ", " + metresText(refused.height_m) +
                   ", is above the height limit of " + metresText(refused.limit_m);
        case Reason::TooCloseToGround:
            break;
    }
    // With height 3.0 and tolerance 1.5 (3.0 - 1.5 < 2), this ends: (height 3.0 m, tolerance 1.5
    // m).
    return "the band at " + waypoint + " comes within 2 m of the ground (height " +
           metresText(refused.height_m) + ", tolerance " + metresText(refused.tolerance_m) + ")";
}

std::string textOf(const FollowRefused& refused) {
    return "Unable to follow the terrain for " + quoted(refused.planFileName) + ": " +
           followReason(refused);
}

}  // namespace

// The failures' floor has no fixed-decimal texts of its own: std::to_chars, as they are made.
std::string oneDecimalText(double value_m) {
    // The largest double in fixed form has 309 digits before the point; with a sign, the point and
    // one decimal that makes 312 characters, which fits in 400.
    char digits[400];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value_m, std::chars_format::fixed, 1).ptr;
    std::string text(digits, end);
    // Values from -0.05 up to negative zero round to "-0.0", which is shown as "0.0".
    if (text == "-0.0") text = "0.0";
    return text;
}

std::string failureText(const Failure& failure) {
    // std::visit picks the textOf overload for the alternative held; a FileFailure is worded by
    // fileFailureText.
    return std::visit([](const auto& kind) { return textOf(kind); }, failure);
}

std::string failureMessage(std::string_view message) {
    std::string shown(message);
    // An empty message stays empty; "Unable to write" becomes "Unable to write.".
    if (!shown.empty() && shown.back() != '.') shown.push_back('.');
    return shown;
}

}  // namespace wayquill
