// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/text/plan_tables.h"

namespace wayquill {

// Identifiers of the window's localisable captions, hints and headers.
namespace text_id {
// tableHeaders reads this for the parameter column. LocalisedStrings compares every identifier
// here byte for byte, tarnlow_main. prefix included.
inline constexpr std::string_view kHdParameter = "tarnlow_main.hdparamter";  // sic: the stored name
// Value column header; tableHeaders reads it into the value field.
inline constexpr std::string_view kHdValue = "tarnlow_main.hdvalue";
// Distance column header; tableHeaders reads it into the distance field.
inline constexpr std::string_view kHdDistance = "tarnlow_main.hddistance";
// Its default text is "Delta", and tableHeaders puts this text into the delta field.
inline constexpr std::string_view kHdAscent = "tarnlow_main.hdascent";
// Header of the additional-trackpoints column, default "Add. trkpt"; tableHeaders reads it into
// addTrackpoints.
inline constexpr std::string_view kHdAddTrkpt = "tarnlow_main.hdaddtrkpt";
// The & in the default "&Open" is Qt's mnemonic marker: it makes O the mnemonic letter and is not
// shown itself.
inline constexpr std::string_view kCapOpen = "tarnlow_main.capopen";
// Hint of the Open control; its default describes the plan as a JSON file.
inline constexpr std::string_view kHntOpen = "tarnlow_main.hntopen";
// Default "&Close", with C as the mnemonic letter.
inline constexpr std::string_view kCapClose = "tarnlow_main.capclose";
// Hint of the Close control, default "Close application.".
inline constexpr std::string_view kHntClose = "tarnlow_main.hntclose";
// Hint of the meta data grid.
inline constexpr std::string_view kHntMetaGrid = "tarnlow_main.hntmetagrid";
// Hint of the points-of-interest grid; its default speaks of multiple points.
inline constexpr std::string_view kHntPoiGrid = "tarnlow_main.hntpoigrid";
// Hint of the waypoint grid.
inline constexpr std::string_view kHntWpGrid = "tarnlow_main.hntwpgrid";
// Caption of the additional-trackpoints option, default "Add. trackpoints".
inline constexpr std::string_view kCapTrkpt = "tarnlow_main.captrkpt";
// Its default says the extra trackpoints are linearly interpolated between the waypoints.
inline constexpr std::string_view kHntTrkpt = "tarnlow_main.hnttrkpt";
// Caption of the rate of additional trackpoints.
inline constexpr std::string_view kCapRate = "tarnlow_main.caprate";
// Its default states the rule a translation has to keep: a lower rate means more points.
inline constexpr std::string_view kHntRate = "tarnlow_main.hntrate";
// Default "Contact", with no placeholder.
inline constexpr std::string_view kRsContact = "tarnlow_main.rscontact";
// The Flight page.
inline constexpr std::string_view kCapFlight = "tarnlow_main.capflight";
// Its default warns that the estimated flight time counts the legs at the planned speeds only.
inline constexpr std::string_view kHntFlightGrid = "tarnlow_main.hntflightgrid";
// Hint of the route and profile pictures.
inline constexpr std::string_view kHntFlightPictures = "tarnlow_main.hntflightpictures";
// Three placeholders on three lines. For waypoint 3 at 40 m altitude and 250 m along the route,
// the default reads "Waypoint 3", "altitude 40 m", "distance 250 m".
inline constexpr std::string_view kHntWaypointMarker = "tarnlow_main.hntwaypointmarker";
// Default "&Save picture", with S as the mnemonic letter.
inline constexpr std::string_view kCapSavePicture = "tarnlow_main.capsavepicture";
// Its default names the two picture file types, PNG and SVG, with the route and profile saved
// together as one file.
inline constexpr std::string_view kHntSavePicture = "tarnlow_main.hntsavepicture";
// Heading of the route picture.
inline constexpr std::string_view kCapRoute = "tarnlow_main.caproute";
// Heading of the profile picture, default "Altitude profile".
inline constexpr std::string_view kCapProfile = "tarnlow_main.capprofile";
// Default "no waypoints", in lower case.
inline constexpr std::string_view kCapNoWaypoints = "tarnlow_main.capnowaypoints";
// Default "N", a single letter.
inline constexpr std::string_view kCapNorth = "tarnlow_main.capnorth";
// Default "m", the unit of metres.
inline constexpr std::string_view kCapMetres = "tarnlow_main.capmetres";
// Axis label with its unit in parentheses, default "altitude (m)".
inline constexpr std::string_view kCapAltitudeAxis = "tarnlow_main.capaltitudeaxis";
// Axis label with its unit in parentheses, default "distance (m)".
inline constexpr std::string_view kCapDistanceAxis = "tarnlow_main.capdistanceaxis";
// The terrain and file options on the Flight page, and the pictures with the ground known.
inline constexpr std::string_view kCapSeaLevelAxis = "tarnlow_main.capsealevelaxis";
// Legend text, default "ground".
inline constexpr std::string_view kCapGroundLegend = "tarnlow_main.capgroundlegend";
// Legend text, default "height limit".
inline constexpr std::string_view kCapLimitLegend = "tarnlow_main.caplimitlegend";
// Caption of the terrain folder field.
inline constexpr std::string_view kCapTerrainFolder = "tarnlow_main.capterrainfolder";
// %1 is the default folder. The default text lists the file types: .hgt, .hgt.zip, .tif, .tiff,
// .vrt and .asc.
inline constexpr std::string_view kHntTerrainFolder = "tarnlow_main.hntterrainfolder";
// Default "Choose...", ellipsis included.
inline constexpr std::string_view kCapChooseFolder = "tarnlow_main.capchoosefolder";
// Hint of the choose-folder control.
inline constexpr std::string_view kHntChooseFolder = "tarnlow_main.hntchoosefolder";
// One of three tile-count texts, with kCapOneTileFound and kCapNoTilesFound; only this one takes a
// number in %1.
inline constexpr std::string_view kCapTilesFound = "tarnlow_main.captilesfound";
// The count 1 is written into the text itself, not filled in.
inline constexpr std::string_view kCapOneTileFound = "tarnlow_main.caponetilefound";
// No placeholder: the zero count is carried by the words.
inline constexpr std::string_view kCapNoTilesFound = "tarnlow_main.capnotilesfound";
// Default "no such folder".
inline constexpr std::string_view kCapNoSuchFolder = "tarnlow_main.capnosuchfolder";
// %1 and %2 take the texts of kCapTiles or kCapOneTile and of kCapModels or kCapOneModel, giving
// e.g. "2 terrain tiles, 1 elevation model found".
inline constexpr std::string_view kCapTilesAndModelsFound = "tarnlow_main.captilesandmodelsfound";
// Takes the models' text alone in %1, e.g. "3 elevation models found".
inline constexpr std::string_view kCapModelsFound = "tarnlow_main.capmodelsfound";
// %1 is a tile count; kCapOneTile covers a single tile.
inline constexpr std::string_view kCapTiles = "tarnlow_main.captiles";
// Singular form, with no placeholder.
inline constexpr std::string_view kCapOneTile = "tarnlow_main.caponetile";
// %1 is a model count; kCapOneModel covers a single model.
inline constexpr std::string_view kCapModels = "tarnlow_main.capmodels";
// Singular form, with no placeholder.
inline constexpr std::string_view kCapOneModel = "tarnlow_main.caponemodel";
// Caption with its unit, default "Takeoff elevation (m)".
inline constexpr std::string_view kCapTakeoffElevation = "tarnlow_main.captakeoffelevation";
// Its default gives 512.3 as an example with a decimal point, and says an empty field takes the
// ground at waypoint 1.
inline constexpr std::string_view kHntTakeoffElevation = "tarnlow_main.hnttakeoffelevation";
// Default "from the terrain".
inline constexpr std::string_view kCapFromTerrain = "tarnlow_main.capfromterrain";
// Caption of the height limit.
inline constexpr std::string_view kCapHeightLimit = "tarnlow_main.capheightlimit";
// Its default states the range of 0 to 1000 m and says that 0 checks nothing.
inline constexpr std::string_view kHntHeightLimit = "tarnlow_main.hntheightlimit";
// Default "no check"; the hint above says that 0 checks nothing.
inline constexpr std::string_view kCapNoCheck = "tarnlow_main.capnocheck";
// Caption of the battery time.
inline constexpr std::string_view kCapBattery = "tarnlow_main.capbattery";
// Its default states the range of 0 to 600 minutes, with 0 meaning none.
inline constexpr std::string_view kHntBattery = "tarnlow_main.hntbattery";
// Default "min", the unit of the battery time.
inline constexpr std::string_view kCapMinutes = "tarnlow_main.capminutes";
// Default "none".
inline constexpr std::string_view kCapNoBattery = "tarnlow_main.capnobattery";
// Caption of the choice of GPX heights.
inline constexpr std::string_view kCapHeights = "tarnlow_main.capheights";
// Its default describes both choices: above takeoff, as in the plan, or above sea level, with the
// takeoff elevation added.
inline constexpr std::string_view kHntHeights = "tarnlow_main.hntheights";
// Default "above takeoff".
inline constexpr std::string_view kCapAboveTakeoff = "tarnlow_main.capabovetakeoff";
// Default "above sea level".
inline constexpr std::string_view kCapAboveSeaLevel = "tarnlow_main.capabovesealevel";
// Default "Also write KML", with no mnemonic.
inline constexpr std::string_view kCapKml = "tarnlow_main.capkml";
// Its default says the KML file is written beside the GPX file.
inline constexpr std::string_view kHntKml = "tarnlow_main.hntkml";
// %1 is the field's text as typed, quoted in the message.
inline constexpr std::string_view kRsNoTakeoffNumber = "tarnlow_main.rsnotakeoffnumber";
// Caption, default "Height above ground".
inline constexpr std::string_view kCapFollowHeight = "tarnlow_main.capfollowheight";
// Its default gives 1 to 1000 m, with 0 meaning each waypoint's own altitude, read as its height
// above the ground.
inline constexpr std::string_view kHntFollowHeight = "tarnlow_main.hntfollowheight";
// Default "each waypoint's own", the wording that the hint above gives for 0.
inline constexpr std::string_view kCapOwnHeights = "tarnlow_main.capownheights";
// Default "Tolerance".
inline constexpr std::string_view kCapFollowTolerance = "tarnlow_main.capfollowtolerance";
// Its default gives 1 to 50 m and says waypoints are added where the route would stray farther.
inline constexpr std::string_view kHntFollowTolerance = "tarnlow_main.hntfollowtolerance";
// Default "&Follow terrain...", with F as the mnemonic letter and an ellipsis.
inline constexpr std::string_view kCapFollowTerrain = "tarnlow_main.capfollowterrain";
// Its default warns that the tiles hold no trees, buildings or masts.
inline constexpr std::string_view kHntFollowTerrain = "tarnlow_main.hntfollowterrain";
}  // namespace text_id

// Pairs an identifier with its English default; both views point into string literals, so they
// stay valid for the whole program.
struct LocalisedString {
    // The key that LocalisedStrings::text and replace match.
    std::string_view id;
    // The source text passed to QCoreApplication::translate with kWindowTextContext; it has to be
    // the exact marked literal for a translation to be found.
    std::string_view defaultText;
};

// The translations' context of the window's texts: tr() in TForm1 and the texts below.
inline constexpr const char* kWindowTextContext = "wayquill::TForm1";

// The shipped texts, in their stored order, in English; each marked for lupdate, so that the
// window's translations (app/translations) carry it.
inline constexpr std::array<LocalisedString, 71> kLocalisedStringDefaults{{
    {text_id::kHdParameter, QT_TRANSLATE_NOOP("wayquill::TForm1", "Parameter")},
    {text_id::kHdValue, QT_TRANSLATE_NOOP("wayquill::TForm1", "Value")},
    {text_id::kHdDistance, QT_TRANSLATE_NOOP("wayquill::TForm1", "Distance")},
    {text_id::kHdAscent, QT_TRANSLATE_NOOP("wayquill::TForm1", "Delta")},
    {text_id::kHdAddTrkpt, QT_TRANSLATE_NOOP("wayquill::TForm1", "Add. trkpt")},
    {text_id::kCapOpen, QT_TRANSLATE_NOOP("wayquill::TForm1", "&Open")},
    {text_id::kHntOpen,
     QT_TRANSLATE_NOOP("wayquill::TForm1", "Open and process Anafi flight plan JSON file.")},
    {text_id::kCapClose, QT_TRANSLATE_NOOP("wayquill::TForm1", "&Close")},
    {text_id::kHntClose, QT_TRANSLATE_NOOP("wayquill::TForm1", "Close application.")},
    {text_id::kHntMetaGrid, QT_TRANSLATE_NOOP("wayquill::TForm1", "Meta data from flight plan")},
    {text_id::kHntPoiGrid,
     QT_TRANSLATE_NOOP("wayquill::TForm1", "Multiple points from flight plan")},
    {text_id::kHntWpGrid,
     QT_TRANSLATE_NOOP("wayquill::TForm1", "List of waypoints from flight plan")},
    {text_id::kCapTrkpt, QT_TRANSLATE_NOOP("wayquill::TForm1", "Add. trackpoints")},
    {text_id::kHntTrkpt,
     QT_TRANSLATE_NOOP(
         "wayquill::TForm1",
         "Create additional trackpoints between the waypoints (linear interpolated)")},
    {text_id::kCapRate, QT_TRANSLATE_NOOP("wayquill::TForm1", "Rate of additional trkpt")},
    {text_id::kHntRate,
     QT_TRANSLATE_NOOP("wayquill::TForm1",
                       "Rate of additional trackpoints (less rate means more points)")},
    {text_id::kRsContact, QT_TRANSLATE_NOOP("wayquill::TForm1", "Contact")},
    {text_id::kCapFlight, QT_TRANSLATE_NOOP("wayquill::TForm1", "Flight")},
    {text_id::kHntFlightGrid,
     QT_TRANSLATE_NOOP(
         "wayquill::TForm1",
         "Figures of the flight plan. The estimated flight time counts the legs at the planned "
         "speeds only: it leaves out takeoff, landing, hovering, turns and actions.")},
    {text_id::kHntFlightPictures,
     QT_TRANSLATE_NOOP("wayquill::TForm1",
                       "The route seen from above and the altitude profile; point at a waypoint "
                       "for its figures")},
    //: %1 the waypoint's number, %2 its altitude, %3 its distance along the route.
    {text_id::kHntWaypointMarker,
     QT_TRANSLATE_NOOP("wayquill::TForm1", "Waypoint %1\naltitude %2 m\ndistance %3 m")},
    {text_id::kCapSavePicture, QT_TRANSLATE_NOOP("wayquill::TForm1", "&Save picture")},
    {text_id::kHntSavePicture,
     QT_TRANSLATE_NOOP("wayquill::TForm1",
                       "Save the route and the altitude profile as one PNG or SVG file.")},
    {text_id::kCapRoute, QT_TRANSLATE_NOOP("wayquill::TForm1", "Route")},
    {text_id::kCapProfile, QT_TRANSLATE_NOOP("wayquill::TForm1", "Altitude profile")},
    {text_id::kCapNoWaypoints, QT_TRANSLATE_NOOP("wayquill::TForm1", "no waypoints")},
    {text_id::kCapNorth, QT_TRANSLATE_NOOP("wayquill::TForm1", "N")},
    {text_id::kCapMetres, QT_TRANSLATE_NOOP("wayquill::TForm1", "m")},
    {text_id::kCapAltitudeAxis, QT_TRANSLATE_NOOP("wayquill::TForm1", "altitude (m)")},
    {text_id::kCapDistanceAxis, QT_TRANSLATE_NOOP("wayquill::TForm1", "distance (m)")},
    {text_id::kCapSeaLevelAxis,
     QT_TRANSLATE_NOOP("wayquill::TForm1", "height above sea level (m)")},
    {text_id::kCapGroundLegend, QT_TRANSLATE_NOOP("wayquill::TForm1", "ground")},
    {text_id::kCapLimitLegend, QT_TRANSLATE_NOOP("wayquill::TForm1", "height limit")},
    {text_id::kCapTerrainFolder, QT_TRANSLATE_NOOP("wayquill::TForm1", "Terrain folder")},
    //: %1 the default folder.
    {text_id::kHntTerrainFolder,
     QT_TRANSLATE_NOOP(
         "wayquill::TForm1",
         "The folder of terrain tiles (N46E007.hgt, plain or zipped as .hgt.zip) and elevation "
         "models (.tif, .tiff, .vrt, .asc), for the heights above sea level and above ground; "
         "empty: the default folder, %1")},
    {text_id::kCapChooseFolder, QT_TRANSLATE_NOOP("wayquill::TForm1", "Choose...")},
    {text_id::kHntChooseFolder,
     QT_TRANSLATE_NOOP("wayquill::TForm1", "Choose the folder of terrain tiles")},
    //: %1 the number of tile files in the terrain folder, 2 or more.
    {text_id::kCapTilesFound, QT_TRANSLATE_NOOP("wayquill::TForm1", "%1 terrain tiles found")},
    {text_id::kCapOneTileFound, QT_TRANSLATE_NOOP("wayquill::TForm1", "1 terrain tile found")},
    {text_id::kCapNoTilesFound, QT_TRANSLATE_NOOP("wayquill::TForm1", "no terrain tiles found")},
    {text_id::kCapNoSuchFolder, QT_TRANSLATE_NOOP("wayquill::TForm1", "no such folder")},
    {text_id::kCapTakeoffElevation, QT_TRANSLATE_NOOP("wayquill::TForm1", "Takeoff elevation (m)")},
    {text_id::kHntTakeoffElevation,
     QT_TRANSLATE_NOOP(
         "wayquill::TForm1",
         "The takeoff point's height above sea level in metres (512.3); empty: the ground at "
         "waypoint 1 from the terrain tiles")},
    {text_id::kCapFromTerrain, QT_TRANSLATE_NOOP("wayquill::TForm1", "from the terrain")},
    {text_id::kCapHeightLimit, QT_TRANSLATE_NOOP("wayquill::TForm1", "Height limit")},
    {text_id::kHntHeightLimit,
     QT_TRANSLATE_NOOP(
         "wayquill::TForm1",
         "The height above the ground beneath the route that the flight must stay within, 0 to "
         "1000 m; 0 checks nothing")},
    {text_id::kCapNoCheck, QT_TRANSLATE_NOOP("wayquill::TForm1", "no check")},
    {text_id::kCapBattery, QT_TRANSLATE_NOOP("wayquill::TForm1", "Battery time")},
    {text_id::kHntBattery,
     QT_TRANSLATE_NOOP(
         "wayquill::TForm1",
         "A battery's flight time, 0 to 600 minutes, for the batteries the flight needs; 0: none")},
    {text_id::kCapMinutes, QT_TRANSLATE_NOOP("wayquill::TForm1", "min")},
    {text_id::kCapNoBattery, QT_TRANSLATE_NOOP("wayquill::TForm1", "none")},
    {text_id::kCapHeights, QT_TRANSLATE_NOOP("wayquill::TForm1", "GPX heights")},
    {text_id::kHntHeights,
     QT_TRANSLATE_NOOP(
         "wayquill::TForm1",
         "The GPX file's elevations: above the takeoff point, as the plan has them, or above sea "
         "level, the takeoff elevation added")},
    {text_id::kCapAboveTakeoff, QT_TRANSLATE_NOOP("wayquill::TForm1", "above takeoff")},
    {text_id::kCapAboveSeaLevel, QT_TRANSLATE_NOOP("wayquill::TForm1", "above sea level")},
    {text_id::kCapKml, QT_TRANSLATE_NOOP("wayquill::TForm1", "Also write KML")},
    {text_id::kHntKml, QT_TRANSLATE_NOOP("wayquill::TForm1",
                                         "Also write a KML file beside the GPX file, to see the "
                                         "flight in 3D in Google Earth or a GIS")},
    //: %1 the takeoff elevation field's text.
    {text_id::kRsNoTakeoffNumber,
     QT_TRANSLATE_NOOP(
         "wayquill::TForm1",
         "The takeoff elevation \"%1\" is not a number: type metres above sea level, or leave the "
         "field empty to take the ground at waypoint 1")},
    {text_id::kCapFollowHeight, QT_TRANSLATE_NOOP("wayquill::TForm1", "Height above ground")},
    {text_id::kHntFollowHeight,
     QT_TRANSLATE_NOOP(
         "wayquill::TForm1",
         "The height above the ground that \"Follow terrain...\" keeps, 1 to 1000 m; 0: each "
         "waypoint's own altitude, read as its height above the ground")},
    {text_id::kCapOwnHeights, QT_TRANSLATE_NOOP("wayquill::TForm1", "each waypoint's own")},
    {text_id::kCapFollowTolerance, QT_TRANSLATE_NOOP("wayquill::TForm1", "Tolerance")},
    {text_id::kHntFollowTolerance,
     QT_TRANSLATE_NOOP(
         "wayquill::TForm1",
         "How far the new route may lie above or below the height to keep, 1 to 50 m; waypoints "
         "are added where it would stray farther")},
    {text_id::kCapFollowTerrain, QT_TRANSLATE_NOOP("wayquill::TForm1", "&Follow terrain...")},
    {text_id::kHntFollowTerrain,
     QT_TRANSLATE_NOOP(
         "wayquill::TForm1",
         "Write a new plan that keeps the height above ground along the whole route, from the "
         "terrain tiles, and open it. The ground is only as good as the tiles (no trees, "
         "buildings or masts): check the new plan in the drone's app before flying it.")},
    //: With elevation models in the folder: %1 the tiles ("2 terrain tiles"), %2 the models
    //: ("1 elevation model"); without tiles, %1 the models alone.
    {text_id::kCapTilesAndModelsFound, QT_TRANSLATE_NOOP("wayquill::TForm1", "%1, %2 found")},
    {text_id::kCapModelsFound, QT_TRANSLATE_NOOP("wayquill::TForm1", "%1 found")},
    {text_id::kCapTiles, QT_TRANSLATE_NOOP("wayquill::TForm1", "%1 terrain tiles")},
    {text_id::kCapOneTile, QT_TRANSLATE_NOOP("wayquill::TForm1", "1 terrain tile")},
    {text_id::kCapModels, QT_TRANSLATE_NOOP("wayquill::TForm1", "%1 elevation models")},
    {text_id::kCapOneModel, QT_TRANSLATE_NOOP("wayquill::TForm1", "1 elevation model")},
}};

// The current texts by identifier: the defaults in the window's language (the translation
// installed when the object is made), until replace() puts others in.
class LocalisedStrings {
  public:
    // Reads kLocalisedStringDefaults in order, so the entries keep the array's order, which is not
    // the order of the text_id declarations.
    LocalisedStrings();

    // The text of a known identifier; empty for an unknown one.
    const std::string& text(std::string_view id) const;
    // Replaces the text of a known identifier; false for an unknown one.
    bool replace(std::string_view id, std::string text);

  private:
    // One current text, owned here, keyed by an identifier that views a static literal.
    struct Entry {
        std::string_view id;
        // Starts as the translated default; replace() overwrites it.
        std::string text;
    };
    // One entry per default; text() and replace() search it linearly, and the first match wins.
    std::vector<Entry> entries_;  // stored order
};

// The header texts of the plan tables in the current language.
TableHeaders tableHeaders(const LocalisedStrings& strings);

}  // namespace wayquill
