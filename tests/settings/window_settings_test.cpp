// SPDX-License-Identifier: GPL-3.0-or-later
// The stored properties: their keys, their text forms and what restoring a stored text does.
#include "settings/window_settings.h"

#include <gtest/gtest.h>

namespace wayquill {
namespace {

// The keys come in one fixed list order, which settingsToStore and the written files follow.
TEST(WindowSettings, KeysFollowTheSessionPropertiesInListOrder) {
    EXPECT_EQ(settingKeys(),
              (std::vector<std::string>{"cbTrkpt_Checked", "Form1_Height", "OpenDialog1_FileName",
                                        "speRate_Value", "Form1_Width", "PageControl1_ActivePage",
                                        "edTerrainFolder_Text", "edTakeoffElevation_Text",
                                        "speHeightLimit_Value", "speBattery_Value",
                                        "rgHeights_ItemIndex", "cbKml_Checked",
                                        "speFollowHeight_Value", "speFollowTolerance_Value"}));
}

TEST(WindowSettings, StoredTextsInListOrder) {
    // Default construction gives the designed values.
    const WindowSettings designed;
    EXPECT_EQ(settingsToStore(designed),
              (std::vector<StoredSetting>{{"cbTrkpt_Checked", "0"},
                                          {"Form1_Height", "546"},
                                          {"OpenDialog1_FileName", ""},
                                          {"speRate_Value", "10"},
                                          {"Form1_Width", "750"},
                                          {"PageControl1_ActivePage", "pMeta"},
                                          {"edTerrainFolder_Text", ""},
                                          {"edTakeoffElevation_Text", ""},
                                          {"speHeightLimit_Value", "120"},
                                          {"speBattery_Value", "0"},
                                          {"rgHeights_ItemIndex", "0"},
                                          {"cbKml_Checked", "0"},
                                          {"speFollowHeight_Value", "0"},
                                          {"speFollowTolerance_Value", "5"}}));

    // Aggregate order follows the key list: track points, height, plan file, rate, width, page,
    // terrain folder, takeoff elevation, height limit, battery, heights, KML, follow height,
    // follow tolerance.
    const WindowSettings changed{true,         1200,    " \t/data/my tour.json \n",
                                 25,           -3,      "pWaypoints",
                                 "/srv/srtm ", "512.5", 90,
                                 25,           1,       true,
                                 60,           12};
    // Storing trims the texts, as the plan file and terrain folder show, and writes booleans as 1
    // and 0. It does not clamp: width -3 is stored as -3.
    EXPECT_EQ(settingsToStore(changed),
              (std::vector<StoredSetting>{{"cbTrkpt_Checked", "1"},
                                          {"Form1_Height", "1200"},
                                          {"OpenDialog1_FileName", "/data/my tour.json"},
                                          {"speRate_Value", "25"},
                                          {"Form1_Width", "-3"},
                                          {"PageControl1_ActivePage", "pWaypoints"},
                                          {"edTerrainFolder_Text", "/srv/srtm"},
                                          {"edTakeoffElevation_Text", "512.5"},
                                          {"speHeightLimit_Value", "90"},
                                          {"speBattery_Value", "25"},
                                          {"rgHeights_ItemIndex", "1"},
                                          {"cbKml_Checked", "1"},
                                          {"speFollowHeight_Value", "60"},
                                          {"speFollowTolerance_Value", "12"}}));
}

TEST(WindowSettings, NothingStoredKeepsEveryCurrentValue) {
    const WindowSettings designed;
    // An empty set of stored texts changes nothing, whether starting from the designed values or
    // from others.
    EXPECT_EQ(restoredSettings(designed, {}), designed);
    const WindowSettings current{true, 600, "/a.json", 7, 900, "pWaypoints"};
    EXPECT_EQ(restoredSettings(current, {}), current);
}

TEST(WindowSettings, RestoresWhatWasSaved) {
    // Values at the edges, height limit 0 and battery 600, and the trailing fields left at their
    // defaults must all survive storing and restoring.
    const WindowSettings saved{
        true, 700, "/data/tour.json", 25, 1024, "pWaypoints", "/srv/srtm", "-12.5", 0, 600,
        1,    true};
    StoredTexts stored;
    // StoredTexts is indexed by key, so the stored list turns into the map that restore reads.
    for (const StoredSetting& setting : settingsToStore(saved)) stored[setting.key] = setting.text;
    EXPECT_EQ(restoredSettings(WindowSettings{}, stored), saved);
}

// One stored text and the value it gives, starting from the designed settings.
struct RestoreCase {
    const char* key;
    const char* text;
    WindowSettings expected;
};

// Designed settings with one change applied, so an expected value differs from the designed ones
// only in the field the case names.
WindowSettings with(auto change) {
    WindowSettings settings;
    change(settings);
    return settings;
}

// Unreadable texts are handled differently by kind. For the rate and size, an unreadable text
// counts as 0 and is then raised to the lower bound, so "abc" gives rate 1 and width 640. For the
// further settings it keeps the default.
TEST(WindowSettings, RestoresOneStoredTextAsItsPropertyAllows) {
    // A leading '+' is accepted but '+-' is not, and a trailing letter or a fraction makes the
    // text unreadable. A number too big for its type gives the upper bound, and codes 0 to 32
    // around the number are trimmed, as "\t 42 \x01" giving 42 shows.
    const RestoreCase cases[] = {
        // The check box: a whole number, 0 clear and any other number ticked; no number counts as
        // 0.
        RestoreCase{"cbTrkpt_Checked", "1", with([](auto& s) { s.addTrackpoints = true; })},
        RestoreCase{"cbTrkpt_Checked", "0", WindowSettings{}},
        RestoreCase{"cbTrkpt_Checked", "abc", WindowSettings{}},
        RestoreCase{"cbTrkpt_Checked", "", WindowSettings{}},
        RestoreCase{"cbTrkpt_Checked", "-2", with([](auto& s) { s.addTrackpoints = true; })},
        RestoreCase{"cbTrkpt_Checked", "true", WindowSettings{}},
        RestoreCase{"cbTrkpt_Checked", " 1\r\n", with([](auto& s) { s.addTrackpoints = true; })},
        // The rate within 1..100.
        RestoreCase{"speRate_Value", "25", with([](auto& s) { s.rate_m = 25; })},
        RestoreCase{"speRate_Value", "250", with([](auto& s) { s.rate_m = 100; })},
        RestoreCase{"speRate_Value", "abc", with([](auto& s) { s.rate_m = 1; })},
        RestoreCase{"speRate_Value", "0", with([](auto& s) { s.rate_m = 1; })},
        RestoreCase{"speRate_Value", "-5", with([](auto& s) { s.rate_m = 1; })},
        RestoreCase{"speRate_Value", "+7", with([](auto& s) { s.rate_m = 7; })},
        RestoreCase{"speRate_Value", "+-7", with([](auto& s) { s.rate_m = 1; })},
        RestoreCase{"speRate_Value", "12abc", with([](auto& s) { s.rate_m = 1; })},
        RestoreCase{"speRate_Value", "1.5", with([](auto& s) { s.rate_m = 1; })},
        RestoreCase{"speRate_Value", "99999999999999999999", with([](auto& s) { s.rate_m = 100; })},
        RestoreCase{"speRate_Value", "\t 42 \x01", with([](auto& s) { s.rate_m = 42; })},
        // The size, never below 640 x 480.
        RestoreCase{"Form1_Width", "300", with([](auto& s) { s.width_px = 640; })},
        RestoreCase{"Form1_Width", "1920", with([](auto& s) { s.width_px = 1920; })},
        RestoreCase{"Form1_Width", "abc", with([](auto& s) { s.width_px = 640; })},
        RestoreCase{"Form1_Height", "479", with([](auto& s) { s.height_px = 480; })},
        RestoreCase{"Form1_Height", "481", with([](auto& s) { s.height_px = 481; })},
        // The plan file name as it is, trimmed of codes 0 to 32 only.
        RestoreCase{"OpenDialog1_FileName", "  /data/tour.json\t\n",
                    with([](auto& s) { s.planFileName = "/data/tour.json"; })},
        RestoreCase{"OpenDialog1_FileName", "/data/a b\xC2\xA0.json",
                    with([](auto& s) { s.planFileName = "/data/a b\xC2\xA0.json"; })},
        // The page by name without regard to case; an empty or unknown name keeps the page.
        RestoreCase{"PageControl1_ActivePage", "pWaypoints",
                    with([](auto& s) { s.activePage = "pWaypoints"; })},
        RestoreCase{"PageControl1_ActivePage", " PWAYPOINTS ",
                    with([](auto& s) { s.activePage = "pWaypoints"; })},
        RestoreCase{"PageControl1_ActivePage", "", WindowSettings{}},
        RestoreCase{"PageControl1_ActivePage", "pNowhere", WindowSettings{}},
        RestoreCase{"PageControl1_ActivePage", "btnOpen", WindowSettings{}},
        // The further settings: a text that does not read gives the default, a number outside its
        // range the nearest bound; the takeoff elevation is a number or empty.
        RestoreCase{"edTerrainFolder_Text", " /srv/srtm ",
                    with([](auto& s) { s.terrainFolder = "/srv/srtm"; })},
        RestoreCase{"edTakeoffElevation_Text", "512.3",
                    with([](auto& s) { s.takeoffElevation = "512.3"; })},
        RestoreCase{"edTakeoffElevation_Text", "-3e1",
                    with([](auto& s) { s.takeoffElevation = "-3e1"; })},
        RestoreCase{"edTakeoffElevation_Text", "high", WindowSettings{}},
        RestoreCase{"edTakeoffElevation_Text", "inf", WindowSettings{}},
        RestoreCase{"speHeightLimit_Value", "90", with([](auto& s) { s.heightLimit_m = 90; })},
        RestoreCase{"speHeightLimit_Value", "0", with([](auto& s) { s.heightLimit_m = 0; })},
        RestoreCase{"speHeightLimit_Value", "5000", with([](auto& s) { s.heightLimit_m = 1000; })},
        RestoreCase{"speHeightLimit_Value", "-1", with([](auto& s) { s.heightLimit_m = 0; })},
        RestoreCase{"speHeightLimit_Value", "abc", WindowSettings{}},
        RestoreCase{"speBattery_Value", "25", with([](auto& s) { s.battery_min = 25; })},
        RestoreCase{"speBattery_Value", "601", with([](auto& s) { s.battery_min = 600; })},
        RestoreCase{"speBattery_Value", "2.5", WindowSettings{}},
        RestoreCase{"rgHeights_ItemIndex", "1", with([](auto& s) { s.heights = 1; })},
        RestoreCase{"rgHeights_ItemIndex", "7", with([](auto& s) { s.heights = 1; })},
        RestoreCase{"rgHeights_ItemIndex", "x", WindowSettings{}},
        RestoreCase{"cbKml_Checked", "1", with([](auto& s) { s.alsoKml = true; })},
        RestoreCase{"cbKml_Checked", "yes", WindowSettings{}},
        RestoreCase{"speFollowHeight_Value", "50", with([](auto& s) { s.followHeight_m = 50; })},
        RestoreCase{"speFollowHeight_Value", "1001",
                    with([](auto& s) { s.followHeight_m = 1000; })},
        RestoreCase{"speFollowHeight_Value", "-5", WindowSettings{}},
        RestoreCase{"speFollowHeight_Value", "high", WindowSettings{}},
        RestoreCase{"speFollowTolerance_Value", "2",
                    with([](auto& s) { s.followTolerance_m = 2; })},
        RestoreCase{"speFollowTolerance_Value", "0",
                    with([](auto& s) { s.followTolerance_m = 1; })},
        RestoreCase{"speFollowTolerance_Value", "99",
                    with([](auto& s) { s.followTolerance_m = 50; })},
        RestoreCase{"speFollowTolerance_Value", "", WindowSettings{}},
        // Keys compare exactly.
        RestoreCase{"sperate_value", "25", WindowSettings{}},
    };
    // Each case restores one key onto the designed settings; the message names the key and text of
    // a failing case.
    for (const RestoreCase& c : cases) {
        EXPECT_EQ(restoredSettings(WindowSettings{}, {{c.key, c.text}}), c.expected)
            << c.key << " = \"" << c.text << "\"";
    }
}

TEST(WindowSettings, UnknownPageKeepsTheCurrentPageAndLimitsComeFromTheWindow) {
    // Current settings on page pWaypoints; the trailing fields take their defaults.
    const WindowSettings current{false, 546, "", 10, 750, "pWaypoints"};
    // An unknown page name keeps the current page, not the designed pMeta.
    EXPECT_EQ(restoredSettings(current, {{"PageControl1_ActivePage", "pGone"}}).activePage,
              "pWaypoints");

    // Limits passed in with width 960, height 720 and the known page names, so a stored 800 x 700
    // is raised to 960 x 720 instead of being kept above the usual 640 x 480.
    const WindowLimits scaled{960, 720, {"pMeta", "pWaypoints"}};
    const WindowSettings restored = restoredSettings(
        WindowSettings{}, {{"Form1_Width", "800"}, {"Form1_Height", "700"}}, scaled);
    EXPECT_EQ(restored.width_px, 960);
    EXPECT_EQ(restored.height_px, 720);
}

}  // namespace
}  // namespace wayquill
