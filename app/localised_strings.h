// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/plan_tables.h"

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
}  // namespace text_id

struct LocalisedString {
    std::string_view id;
    std::string_view defaultText;
};

// The shipped texts, in their stored order.
inline constexpr std::array<LocalisedString, 30> kLocalisedStringDefaults{{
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
