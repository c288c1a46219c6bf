// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wayquill {

// The main window's stored properties, named as the window names its components ("cbTrkpt.Checked";
// an entry without "." is a property of the window itself). The list's order is the order in which
// they are restored and saved.
inline constexpr std::string_view SessionProperties =
    "cbTrkpt.Checked;Height;OpenDialog1.FileName;speRate.Value;Width;PageControl1.ActivePage";

// The further stored properties, saved after the six by the same rules.
inline constexpr std::string_view FurtherProperties =
    "edTerrainFolder.Text;edTakeoffElevation.Text;speHeightLimit.Value;speBattery.Value;"
    "rgHeights.ItemIndex;cbKml.Checked;speFollowHeight.Value;speFollowTolerance.Value";

// The ranges of the further numbers, which the window's spin boxes take too.
inline constexpr int kHeightLimitMaximum_m = 1000;
inline constexpr int kBatteryMaximum_min = 600;
inline constexpr int kFollowHeightMaximum_m = 1000;
inline constexpr int kFollowToleranceMinimum_m = 1;
inline constexpr int kFollowToleranceMaximum_m = 50;

// The stored properties as plain values; the members' defaults are the designed values.
struct WindowSettings {
    bool addTrackpoints = false;       // cbTrkpt.Checked
    int height_px = 546;               // Height
    std::string planFileName;          // OpenDialog1.FileName, the current plan file
    int rate_m = 10;                   // speRate.Value
    int width_px = 750;                // Width
    std::string activePage = "pMeta";  // PageControl1.ActivePage, a page's component name
    std::string terrainFolder{};       // edTerrainFolder.Text; empty: the default folder
    std::string takeoffElevation{};    // edTakeoffElevation.Text; empty: from the terrain
    int heightLimit_m = 120;           // speHeightLimit.Value, 0..1000; 0: no check
    int battery_min = 0;               // speBattery.Value, 0..600; 0: none
    int heights = 0;                   // rgHeights.ItemIndex: 0 above takeoff, 1 above sea level
    bool alsoKml = false;              // cbKml.Checked
    int followHeight_m = 0;            // speFollowHeight.Value, 0..1000; 0: each waypoint's own
    int followTolerance_m = 5;         // speFollowTolerance.Value, 1..50

    bool operator==(const WindowSettings&) const = default;
};

// What restoring needs to know about the window: its smallest size and its pages' names.
struct WindowLimits {
    int minimumWidth_px = 640;
    int minimumHeight_px = 480;
    std::vector<std::string> pageNames{"pMeta", "pWaypoints", "pFlight"};
};

// One setting as the settings file holds it: the key and the value's text form.
struct StoredSetting {
    std::string key;
    std::string text;
    bool operator==(const StoredSetting&) const = default;
};

// Texts found in the settings file, by key; a key that is not there has no entry.
using StoredTexts = std::map<std::string, std::string, std::less<>>;

// The keys of the SessionProperties entries and then of the further ones, in list order:
// component, "_", property, with "Form1" as the component of the window's own properties
// ("Form1_Height").
std::vector<std::string> settingKeys();

// The settings after restoring `stored` into `current`, entry by entry in list order: a missing
// key keeps the current value; a text that is no whole number counts as 0; the rate is held to
// 1..100 and the size to the smallest size; the page is looked up by name without regard to
// letter case, and an empty name or one that names no page keeps the current page. Of the further
// properties, a text that does not read gives the default (the takeoff elevation: a number or
// empty) and a number outside its range the nearest bound.
WindowSettings restoredSettings(const WindowSettings& current, const StoredTexts& stored,
                                const WindowLimits& limits = {});

// The settings to store, in list order, each in its trimmed text form ("1" or "0" for the check
// box, decimal digits for numbers, the page's name). Trimming drops the characters of codes 0 to
// 32 at either end, on the way in as on the way out.
std::vector<StoredSetting> settingsToStore(const WindowSettings& settings);

}  // namespace wayquill
