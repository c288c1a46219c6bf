// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/text/plan_tables.h"

namespace wayquill {

// Identifiers of the window's localisable captions, hints and headers.
namespace text_id {
inline constexpr std::string_view kHdParameter = "tarnlow_main.hdparamter";  // sic: the stored name
inline constexpr std::string_view kHdValue = "tarnlow_main.hdvalue";
inline constexpr std::string_view kHdDistance = "tarnlow_main.hddistance";
inline constexpr std::string_view kHdAscent = "tarnlow_main.hdascent";
inline constexpr std::string_view kHdAddTrkpt = "tarnlow_main.hdaddtrkpt";
inline constexpr std::string_view kCapOpen = "tarnlow_main.capopen";
inline constexpr std::string_view kHntOpen = "tarnlow_main.hntopen";
inline constexpr std::string_view kCapClose = "tarnlow_main.capclose";
inline constexpr std::string_view kHntClose = "tarnlow_main.hntclose";
inline constexpr std::string_view kHntMetaGrid = "tarnlow_main.hntmetagrid";
inline constexpr std::string_view kHntPoiGrid = "tarnlow_main.hntpoigrid";
inline constexpr std::string_view kHntWpGrid = "tarnlow_main.hntwpgrid";
inline constexpr std::string_view kCapTrkpt = "tarnlow_main.captrkpt";
inline constexpr std::string_view kHntTrkpt = "tarnlow_main.hnttrkpt";
inline constexpr std::string_view kCapRate = "tarnlow_main.caprate";
inline constexpr std::string_view kHntRate = "tarnlow_main.hntrate";
inline constexpr std::string_view kRsContact = "tarnlow_main.rscontact";
// The Flight page.
inline constexpr std::string_view kCapFlight = "tarnlow_main.capflight";
inline constexpr std::string_view kHntFlightGrid = "tarnlow_main.hntflightgrid";
inline constexpr std::string_view kHntFlightPictures = "tarnlow_main.hntflightpictures";
inline constexpr std::string_view kHntWaypointMarker = "tarnlow_main.hntwaypointmarker";
inline constexpr std::string_view kCapSavePicture = "tarnlow_main.capsavepicture";
inline constexpr std::string_view kHntSavePicture = "tarnlow_main.hntsavepicture";
inline constexpr std::string_view kCapRoute = "tarnlow_main.caproute";
inline constexpr std::string_view kCapProfile = "tarnlow_main.capprofile";
inline constexpr std::string_view kCapNoWaypoints = "tarnlow_main.capnowaypoints";
inline constexpr std::string_view kCapNorth = "tarnlow_main.capnorth";
inline constexpr std::string_view kCapMetres = "tarnlow_main.capmetres";
inline constexpr std::string_view kCapAltitudeAxis = "tarnlow_main.capaltitudeaxis";
inline constexpr std::string_view kCapDistanceAxis = "tarnlow_main.capdistanceaxis";
// The terrain and file options on the Flight page, and the pictures with the ground known.
inline constexpr std::string_view kCapSeaLevelAxis = "tarnlow_main.capsealevelaxis";
inline constexpr std::string_view kCapGroundLegend = "tarnlow_main.capgroundlegend";
inline constexpr std::string_view kCapLimitLegend = "tarnlow_main.caplimitlegend";
inline constexpr std::string_view kCapTerrainFolder = "tarnlow_main.capterrainfolder";
inline constexpr std::string_view kHntTerrainFolder = "tarnlow_main.hntterrainfolder";
inline constexpr std::string_view kCapChooseFolder = "tarnlow_main.capchoosefolder";
inline constexpr std::string_view kHntChooseFolder = "tarnlow_main.hntchoosefolder";
inline constexpr std::string_view kCapTilesFound = "tarnlow_main.captilesfound";
inline constexpr std::string_view kCapOneTileFound = "tarnlow_main.caponetilefound";
inline constexpr std::string_view kCapNoTilesFound = "tarnlow_main.capnotilesfound";
inline constexpr std::string_view kCapNoSuchFolder = "tarnlow_main.capnosuchfolder";
inline constexpr std::string_view kCapTilesAndModelsFound = "tarnlow_main.captilesandmodelsfound";
inline constexpr std::string_view kCapModelsFound = "tarnlow_main.capmodelsfound";
inline constexpr std::string_view kCapTiles = "tarnlow_main.captiles";
inline constexpr std::string_view kCapOneTile = "tarnlow_main.caponetile";
inline constexpr std::string_view kCapModels = "tarnlow_main.capmodels";
inline constexpr std::string_view kCapOneModel = "tarnlow_main.caponemodel";
inline constexpr std::string_view kCapTakeoffElevation = "tarnlow_main.captakeoffelevation";
inline constexpr std::string_view kHntTakeoffElevation = "tarnlow_main.hnttakeoffelevation";
inline constexpr std::string_view kCapFromTerrain = "tarnlow_main.capfromterrain";
inline constexpr std::string_view kCapHeightLimit = "tarnlow_main.capheightlimit";
inline constexpr std::string_view kHntHeightLimit = "tarnlow_main.hntheightlimit";
inline constexpr std::string_view kCapNoCheck = "tarnlow_main.capnocheck";
inline constexpr std::string_view kCapBattery = "tarnlow_main.capbattery";
inline constexpr std::string_view kHntBattery = "tarnlow_main.hntbattery";
inline constexpr std::string_view kCapMinutes = "tarnlow_main.capminutes";
inline constexpr std::string_view kCapNoBattery = "tarnlow_main.capnobattery";
inline constexpr std::string_view kCapHeights = "tarnlow_main.capheights";
inline constexpr std::string_view kHntHeights = "tarnlow_main.hntheights";
inline constexpr std::string_view kCapAboveTakeoff = "tarnlow_main.capabovetakeoff";
inline constexpr std::string_view kCapAboveSeaLevel = "tarnlow_main.capabovesealevel";
inline constexpr std::string_view kCapKml = "tarnlow_main.capkml";
inline constexpr std::string_view kHntKml = "tarnlow_main.hntkml";
inline constexpr std::string_view kRsNoTakeoffNumber = "tarnlow_main.rsnotakeoffnumber";
}  // namespace text_id

struct LocalisedString {
    std::string_view id;
    std::string_view defaultText;
};

// The shipped texts, in their stored order.
inline constexpr std::array<LocalisedString, 64> kLocalisedStringDefaults{{
    {text_id::kHdParameter, "Parameter"},
    {text_id::kHdValue, "Value"},
    {text_id::kHdDistance, "Distance"},
    {text_id::kHdAscent, "Delta"},
    {text_id::kHdAddTrkpt, "Add. trkpt"},
    {text_id::kCapOpen, "&Open"},
    {text_id::kHntOpen, "Open and process Anafi flight plan JSON file."},
    {text_id::kCapClose, "&Close"},
    {text_id::kHntClose, "Close application."},
    {text_id::kHntMetaGrid, "Meta data from flight plan"},
    {text_id::kHntPoiGrid, "Multiple points from flight plan"},
    {text_id::kHntWpGrid, "List of waypoints from flight plan"},
    {text_id::kCapTrkpt, "Add. trackpoints"},
    {text_id::kHntTrkpt,
     "Create additional trackpoints between the waypoints (linear interpolated)"},
    {text_id::kCapRate, "Rate of additional trkpt"},
    {text_id::kHntRate, "Rate of additional trackpoints (less rate means more points)"},
    {text_id::kRsContact, "Contact"},
    {text_id::kCapFlight, "Flight"},
    {text_id::kHntFlightGrid,
     "Figures of the flight plan. The estimated flight time counts the legs at the planned "
     "speeds only: it leaves out takeoff, landing, hovering, turns and actions."},
    {text_id::kHntFlightPictures,
     "The route seen from above and the altitude profile; point at a waypoint for its figures"},
    // %1 the waypoint's number, %2 its altitude, %3 its distance along the route.
    {text_id::kHntWaypointMarker, "Waypoint %1\naltitude %2 m\ndistance %3 m"},
    {text_id::kCapSavePicture, "&Save picture"},
    {text_id::kHntSavePicture, "Save the route and the altitude profile as one PNG or SVG file."},
    {text_id::kCapRoute, "Route"},
    {text_id::kCapProfile, "Altitude profile"},
    {text_id::kCapNoWaypoints, "no waypoints"},
    {text_id::kCapNorth, "N"},
    {text_id::kCapMetres, "m"},
    {text_id::kCapAltitudeAxis, "altitude (m)"},
    {text_id::kCapDistanceAxis, "distance (m)"},
    {text_id::kCapSeaLevelAxis, "height above sea level (m)"},
    {text_id::kCapGroundLegend, "ground"},
    {text_id::kCapLimitLegend, "height limit"},
    {text_id::kCapTerrainFolder, "Terrain folder"},
    // %1 the default folder.
    {text_id::kHntTerrainFolder,
     "The folder of terrain tiles (N46E007.hgt, plain or zipped as .hgt.zip), for the heights "
     "above sea level and above ground; empty: the default folder, %1"},
    {text_id::kCapChooseFolder, "Choose..."},
    {text_id::kHntChooseFolder, "Choose the folder of terrain tiles"},
    // %1 the number of tile files in the terrain folder, 2 or more.
    {text_id::kCapTilesFound, "%1 terrain tiles found"},
    {text_id::kCapOneTileFound, "1 terrain tile found"},
    {text_id::kCapNoTilesFound, "no terrain tiles found"},
    {text_id::kCapNoSuchFolder, "no such folder"},
    // With elevation models in the folder: %1 the tiles (kCapTiles, kCapOneTile), %2 the models
    // (kCapModels, kCapOneModel); without tiles, %1 the models alone.
    {text_id::kCapTilesAndModelsFound, "%1, %2 found"},
    {text_id::kCapModelsFound, "%1 found"},
    {text_id::kCapTiles, "%1 terrain tiles"},
    {text_id::kCapOneTile, "1 terrain tile"},
    {text_id::kCapModels, "%1 elevation models"},
    {text_id::kCapOneModel, "1 elevation model"},
    {text_id::kCapTakeoffElevation, "Takeoff elevation (m)"},
    {text_id::kHntTakeoffElevation,
     "The takeoff point's height above sea level in metres (512.3); empty: the ground at "
     "waypoint 1 from the terrain tiles"},
    {text_id::kCapFromTerrain, "from the terrain"},
    {text_id::kCapHeightLimit, "Height limit"},
    {text_id::kHntHeightLimit,
     "The height above the ground beneath the route that the flight must stay within, 0 to "
     "1000 m; 0 checks nothing"},
    {text_id::kCapNoCheck, "no check"},
    {text_id::kCapBattery, "Battery time"},
    {text_id::kHntBattery,
     "A battery's flight time, 0 to 600 minutes, for the batteries the flight needs; 0: none"},
    {text_id::kCapMinutes, "min"},
    {text_id::kCapNoBattery, "none"},
    {text_id::kCapHeights, "GPX heights"},
    {text_id::kHntHeights,
     "The GPX file's elevations: above the takeoff point, as the plan has them, or above sea "
     "level, the takeoff elevation added"},
    {text_id::kCapAboveTakeoff, "above takeoff"},
    {text_id::kCapAboveSeaLevel, "above sea level"},
    {text_id::kCapKml, "Also write KML"},
    {text_id::kHntKml,
     "Also write a KML file beside the GPX file, to see the flight in 3D in Google Earth or a GIS"},
    // %1 the takeoff elevation field's text.
    {text_id::kRsNoTakeoffNumber,
     "The takeoff elevation \"%1\" is not a number: type metres above sea level, or leave the "
     "field empty to take the ground at waypoint 1"},
}};

// The current texts by identifier: the defaults until a translation replaces some of them.
class LocalisedStrings {
  public:
    LocalisedStrings();

    // The text of a known identifier; empty for an unknown one.
    const std::string& text(std::string_view id) const;
    // Replaces the text of a known identifier; false for an unknown one.
    bool replace(std::string_view id, std::string text);

  private:
    struct Entry {
        std::string_view id;
        std::string text;
    };
    std::vector<Entry> entries_;  // stored order
};

// The header texts of the plan tables in the current language.
TableHeaders tableHeaders(const LocalisedStrings& strings);

}  // namespace wayquill
