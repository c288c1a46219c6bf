// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/failure_words.h"

#include <QCoreApplication>

#include "conversion/failures/failure_message.h"
#include "platform/qt_text.h"

namespace wayquill {
namespace {

// A value as it is put into the words: a name or token in its own bytes.
QString value(std::string_view text) { return toQString(text); }
// A number becomes plain decimal digits with no locale group separators, so 12345 stays "12345".
QString value(std::size_t number) { return QString::number(number); }

// One visitor over the kinds: no generic case, so that std::visit finds no words for a kind that
// has none here and the build stops. The texts are looked up in the context
// "wayquill::FailureWords" of the window's translations.
struct FailureWords {
    // NotCreated breaks out to the last return, so every path ends with a text, even for a value
    // outside the three listed kinds.
    QString operator()(const FileFailure& failure) const {
        const QString name = value(failure.fileName);
        switch (failure.kind) {
            case FileFailure::Kind::NotOpened:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "Unable to open file \"%1\"")
                    .arg(name);
            case FileFailure::Kind::NotRead:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "Unable to read file \"%1\"")
                    .arg(name);
            case FileFailure::Kind::NotCreated:
                break;
        }
        return QCoreApplication::translate("wayquill::FailureWords", "Unable to create file \"%1\"")
            .arg(name);
    }

    QString operator()(const ParseFault& fault) const {
        // All three are made before the switch, even where the chosen text uses none of them.
        const QString line = value(fault.line);
        const QString position = value(fault.position);
        const QString token = value(fault.token);
        switch (fault.kind) {
            case ParseFault::Kind::InvalidCharacter:
                // The multi-argument arg() fills all three in one pass, so a "%2" inside the token
                // is not filled again.
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "Invalid character at line %1, pos %2: '%3'")
                    .arg(line, position, token);
            // This text carries neither the line nor the position.
            case ParseFault::Kind::StringPastLineEnd:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "string exceeds end of line");
            // Every structural kind lands here, including UnexpectedEnd.
            default:
                break;
        }
        return QCoreApplication::translate("wayquill::FailureWords", "Error at line %1, Pos %2:%3")
            .arg(line, position, structureFault(fault.kind, token));
    }

    // What follows "Error at line L, Pos P:" for the faults of the plan's structure.
    static QString structureFault(ParseFault::Kind kind, const QString& token) {
        // There is no default here. InvalidCharacter and StringPastLineEnd are listed only so the
        // switch names every kind; they never arrive here, because the only caller answers them
        // first.
        switch (kind) {
            case ParseFault::Kind::UnexpectedToken:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "Unexpected token (%1) encountered.")
                    .arg(token);
            case ParseFault::Kind::EmptyElement:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "Empty element encountered.");
            case ParseFault::Kind::ExpectedSeparator:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "Expected , or ], got token \"%1\".")
                    .arg(token);
            case ParseFault::Kind::ExpectedName:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "Expected element name, got token \"%1\"")
                    .arg(token);
            case ParseFault::Kind::ExpectedColon:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "Expected colon (:), got token \"%1\".")
                    .arg(token);
            case ParseFault::Kind::NumberNotReal:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "Number is not an integer or real number: %1")
                    .arg(token);
            case ParseFault::Kind::NestingTooDeep:
                return QCoreApplication::translate("wayquill::FailureWords", "Nesting too deep.");
            case ParseFault::Kind::InvalidCharacter:
            case ParseFault::Kind::StringPastLineEnd:
            // UnexpectedEnd breaks to the last return, which words it as an unexpected end of
            // file.
            case ParseFault::Kind::UnexpectedEnd:
                break;
        }
        return QCoreApplication::translate("wayquill::FailureWords", "Unexpected EOF encountered.");
    }

    // Puts the plan's file name in front of the failed section. sectionFailed below has the same
    // texts without that name, as separate strings for the translators.
    QString operator()(const SectionFailed& failure) const {
        const QString plan = value(failure.planFileName);
        // The section's marker goes, untranslated, in parentheses after the sentence.
        const QString marker = value(sectionMarker(failure.section));
        // Meta, Takeoff and PointsOfInterest have their own sentences; Waypoints breaks to the
        // last return.
        switch (failure.section) {
            case PlanSection::Meta:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "%1: the meta data section failed (%2)")
                    .arg(plan, marker);
            case PlanSection::Takeoff:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "%1: the takeoff section failed (%2)")
                    .arg(plan, marker);
            case PlanSection::PointsOfInterest:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "%1: the point-of-interest section failed (%2)")
                    .arg(plan, marker);
            case PlanSection::Waypoints:
                break;
        }
        return QCoreApplication::translate("wayquill::FailureWords",
                                           "%1: the waypoint section failed (%2)")
            .arg(plan, marker);
    }

    // planFileName is optional; without one, the message names no file.
    QString operator()(const NotEnoughMemory& failure) const {
        if (!failure.planFileName)
            return QCoreApplication::translate("wayquill::FailureWords", "Not enough memory");
        return QCoreApplication::translate("wayquill::FailureWords",
                                           "Not enough memory to convert \"%1\"")
            .arg(value(*failure.planFileName));
    }

    // The reason comes from reason() below, so the same wording also serves FollowRefused's
    // NoTakeoffElevation case, inside parentheses.
    QString operator()(const NoTakeoffElevation& failure) const {
        return QCoreApplication::translate("wayquill::FailureWords",
                                           "No takeoff elevation for \"%1\": %2")
            .arg(value(failure.planFileName), reason(failure.because));
    }

    // Tile and folder are made for every reason, but only NoTile and TileUnreadable put them in.
    // NoGround breaks to the last return, which always names waypoint 1.
    static QString reason(const TakeoffUnknown& unknown) {
        const QString tile = value(tileName(unknown.tile));
        const QString folder = value(unknown.folder);
        switch (unknown.reason) {
            case TakeoffUnknown::Reason::NoWaypoints:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "the plan has no waypoints");
            case TakeoffUnknown::Reason::NoTerrainFolder:
                return QCoreApplication::translate("wayquill::FailureWords", "no terrain folder");
            case TakeoffUnknown::Reason::NoTile:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "no terrain tile %1 in \"%2\"")
                    .arg(tile, folder);
            case TakeoffUnknown::Reason::TileUnreadable:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "the terrain tile %1 in \"%2\" is unreadable")
                    .arg(tile, folder);
            case TakeoffUnknown::Reason::NoGround:
                break;
        }
        return QCoreApplication::translate("wayquill::FailureWords",
                                           "no ground known at waypoint 1");
    }

    // GPX and KML read the same in every language and are not looked up; only FollowedPlan's
    // words, "new plan", are translated. For example, WouldReplacePlan for Kml reads "The KML file
    // would replace the plan file ...".
    static QString document(OutputDocument document) {
        switch (document) {
            case OutputDocument::Gpx:
                return QStringLiteral("GPX");
            case OutputDocument::Kml:
                return QStringLiteral("KML");
            case OutputDocument::FollowedPlan:
                break;
        }
        return QCoreApplication::translate("wayquill::FailureWords", "new plan");
    }

    QString operator()(const WouldReplacePlan& failure) const {
        return QCoreApplication::translate("wayquill::FailureWords",
                                           "The %1 file would replace the plan file \"%2\"")
            .arg(document(failure.document), value(failure.planFileName));
    }

    // Three values fill in one arg() pass: the document's name, the file already written and the
    // plan.
    QString operator()(const AlreadyWritten& failure) const {
        return QCoreApplication::translate(
                   "wayquill::FailureWords",
                   "The %1 file \"%2\" was already written for \"%3\" in this call")
            .arg(document(failure.document), value(failure.fileName), value(failure.planFileName));
    }

    // The plan's name comes first; followReason supplies everything after the colon.
    QString operator()(const FollowRefused& refused) const {
        return QCoreApplication::translate("wayquill::FailureWords",
                                           "Unable to follow the terrain for \"%1\": %2")
            .arg(value(refused.planFileName), followReason(refused));
    }

    // Why no new plan follows the ground; heights as "57.3 m", with a decimal point in every
    // language, as the files have them.
    static QString followReason(const FollowRefused& refused) {
        using Reason = FollowRefused::Reason;
        // Made for every reason, but used only by AltitudeNotNumber, LegNotMeasured,
        // AboveHeightLimit and TooCloseToGround; noGround makes its own.
        const QString waypoint = value(refused.waypoint);
        switch (refused.reason) {
            case Reason::TooFewWaypoints:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "the plan has fewer than two waypoints");
            case Reason::SectionFailed:
                // No plan name here, because the outer sentence already names the plan.
                return sectionFailed(refused.section);
            case Reason::AltitudeNotNumber:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "the altitude of waypoint %1 is no number")
                    .arg(waypoint);
            case Reason::WaypointsNotList:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "the plan's waypoints are no list");
            case Reason::NoTakeoffElevation:
                // Nests reason()'s wording for the TakeoffUnknown inside parentheses, e.g. "no
                // takeoff elevation (no terrain folder)".
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "no takeoff elevation (%1)")
                    .arg(reason(refused.takeoff));
            case Reason::LegNotMeasured:
                return QCoreApplication::translate(
                           "wayquill::FailureWords",
                           "the leg to waypoint %1 cannot be measured (longer than 30 km, or "
                           "from latitude 0, longitude 0)")
                    .arg(waypoint);
            // The wording depends on both the waypoint number and the tile's state, so it has a
            // function of its own.
            case Reason::NoGround:
                return noGround(refused);
            case Reason::AboveHeightLimit:
                return QCoreApplication::translate(
                           "wayquill::FailureWords",
                           "the height to keep at waypoint %1, %2 m, is above the height limit "
                           "of %3 m")
                    .arg(waypoint, metres(refused.height_m), metres(refused.limit_m));
            // TooCloseToGround breaks to the last return. The 2 m in that text is fixed wording,
            // not a value taken from the failure.
            case Reason::TooCloseToGround:
                break;
        }
        return QCoreApplication::translate("wayquill::FailureWords",
                                           "the band at waypoint %1 comes within 2 m of the "
                                           "ground (height %2 m, tolerance %3 m)")
            .arg(waypoint, metres(refused.height_m), metres(refused.tolerance_m));
    }

    // Called only from followReason, for the SectionFailed reason.
    static QString sectionFailed(PlanSection section) {
        const QString marker = value(sectionMarker(section));
        switch (section) {
            case PlanSection::Meta:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "the meta data section failed (%1)")
                    .arg(marker);
            case PlanSection::Takeoff:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "the takeoff section failed (%1)")
                    .arg(marker);
            case PlanSection::PointsOfInterest:
                return QCoreApplication::translate("wayquill::FailureWords",
                                                   "the point-of-interest section failed (%1)")
                    .arg(marker);
            case PlanSection::Waypoints:
                break;
        }
        return QCoreApplication::translate("wayquill::FailureWords",
                                           "the waypoint section failed (%1)")
            .arg(marker);
    }

    // The tile state adds a suffix only for Missing or Unreadable; any other state leaves the bare
    // tile name.
    static QString noGround(const FollowRefused& refused) {
        QString tile = value(tileName(refused.tile));
        if (refused.tileState == TileState::Missing)
            tile = QCoreApplication::translate("wayquill::FailureWords", "%1 (missing)").arg(tile);
        if (refused.tileState == TileState::Unreadable)
            tile =
                QCoreApplication::translate("wayquill::FailureWords", "%1 (unreadable)").arg(tile);
        const QString waypoint = value(refused.waypoint);
        // Up to waypoint 1, the text names the waypoint itself; from 2 on, it names the leg
        // leading to it. For example, waypoint 3 with a missing tile T gives "no ground known on
        // the leg to waypoint 3, terrain tile T (missing)".
        if (refused.waypoint <= 1)
            return QCoreApplication::translate("wayquill::FailureWords",
                                               "no ground known at waypoint %1, terrain tile %2")
                .arg(waypoint, tile);
        return QCoreApplication::translate(
                   "wayquill::FailureWords",
                   "no ground known on the leg to waypoint %1, terrain tile %2")
            .arg(waypoint, tile);
    }

    // The parameter is not called value, because that name would hide the value() overloads called
    // in the body.
    static QString metres(double value_m) { return value(oneDecimalText(value_m)); }

    QString operator()(const StandardOutputNotWritten&) const {
        return QCoreApplication::translate("wayquill::FailureWords",
                                           "Unable to write to standard output");
    }

    // Starts the way FileFailure's NotCreated text does, then adds the reason after a colon.
    QString operator()(const PictureNameWithoutType& failure) const {
        return QCoreApplication::translate(
                   "wayquill::FailureWords",
                   "Unable to create file \"%1\": a picture file name ends in .png or .svg")
            .arg(value(failure.fileName));
    }

    // Without a plan name, the fault stands alone; with one, the plan's name comes before the
    // fault's own detail.
    QString operator()(const ProgramFault& fault) const {
        if (!fault.planFileName) {
            return QCoreApplication::translate("wayquill::FailureWords",
                                               "A fault of the program: %1")
                .arg(value(fault.detail));
        }
        return QCoreApplication::translate("wayquill::FailureWords",
                                           "A fault of the program ended the conversion of "
                                           "\"%1\": %2")
            .arg(value(*fault.planFileName), value(fault.detail));
    }

    // The file name, line, position and problem fill %1 to %4 in one pass.
    QString operator()(const SettingsNotWellFormed& failure) const {
        return QCoreApplication::translate("wayquill::FailureWords",
                                           "In \"%1\" (line %2, pos %3): %4")
            .arg(value(failure.fileName), value(failure.line), value(failure.position),
                 value(failure.problem));
    }
};

}  // namespace

// Makes a fresh, stateless visitor on each call; std::visit calls the overload that matches the
// alternative the variant holds.
QString failureWords(const Failure& failure) { return std::visit(FailureWords{}, failure); }

// Uses the same FailureWords visitor as failureWords, so each alternative of SettingsFailure needs
// its overload in that struct, just as Failure's alternatives do.
QString settingsFailureWords(const SettingsFailure& failure) {
    return std::visit(FailureWords{}, failure);
}

}  // namespace wayquill
