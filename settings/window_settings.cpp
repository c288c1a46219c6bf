// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/window_settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace wayquill {
namespace {

// These bounds apply only when restoring; settingsToStore writes the rate as it stands, whatever
// its value.
constexpr int kRateMinimum_m = 1;
constexpr int kRateMaximum_m = 100;

std::string_view trimmed(std::string_view text) {
    // Codes 0 to 32 count as blank, so tabs, line breaks, NUL and the other control characters are
    // cut at both ends; bytes from 128 up and inner characters stay.
    const auto isControlOrBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isControlOrBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isControlOrBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The whole text must be one decimal int with at most one leading sign; anything else gives 0.
// Example: "+12" gives 12, while "12px", "" and " 5" give 0.
int wholeNumber(std::string_view text) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // from_chars takes a "-" but not a "+", so after the "+" is stripped, "+-3" would
        // otherwise read as -3.
        if (text.starts_with('-')) return 0;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (end != text.data() + text.size()) return 0;
    // A number too long for an int is still a number: it counts as the nearest one that fits.
    if (error == std::errc::result_out_of_range) {
        // Only the digits' sign matters here, after a "+" has been stripped: "-99999999999" gives
        // the int minimum, "+99999999999" the maximum.
        return text.front() == '-' ? std::numeric_limits<int>::min()
                                   : std::numeric_limits<int>::max();
    }
    return error == std::errc() ? number : 0;
}

// A whole number, or nothing for a text that does not read as one.
std::optional<int> readWholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const bool sign = text.front() == '+' || text.front() == '-';
    // A lone sign or a doubled one ("+", "-+5") reads as nothing rather than as 0.
    if (sign && (text.size() == 1 || text[1] == '+' || text[1] == '-')) return std::nullopt;
    // Only ASCII digits may follow the sign, so "2.5", "1e3" and " 5" read as nothing; an
    // over-long number still reads, as the nearest int bound.
    if (std::ranges::any_of(text.substr(sign ? 1 : 0), [](char c) { return c < '0' || c > '9'; }))
        return std::nullopt;
    return wholeNumber(text);
}

// A number the takeoff elevation field takes: finite, the whole text.
bool isNumberText(std::string_view text) {
    double value = 0.0;
    // from_chars takes no leading "+" or blank; "inf" and "nan" parse but fail isfinite, and
    // "1e400" fails with a range error. Example: "-12.5" and "3e2" pass, "+5" and "5m" do not.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() &&
           std::isfinite(value);
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // Only A to Z fold to lower case; equal over two ranges also needs equal lengths, so "pmeta"
    // matches "pMeta" but "pMet" does not.
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// Each stored property: its SessionProperties entry, its text form and how a stored text sets it.
struct Property {
    std::string_view entry;
    std::string (*text)(const WindowSettings&);
    void (*restore)(WindowSettings&, std::string_view text, const WindowLimits&);
};

constexpr std::array<Property, 14> kProperties{{
    {"cbTrkpt.Checked",
     [](const WindowSettings& s) { return std::string(s.addTrackpoints ? "1" : "0"); },
     [](WindowSettings& s, std::string_view text, const WindowLimits&) {
         // Any nonzero number checks the box; a text that is no number counts as 0 and leaves it
         // unchecked.
         s.addTrackpoints = wholeNumber(text) != 0;
     }},
    {"Height", [](const WindowSettings& s) { return std::to_string(s.height_px); },
     [](WindowSettings& s, std::string_view text, const WindowLimits& limits) {
         // There is only a lower bound: a stored 100000 stays, while "abc" becomes 0 and so the
         // minimum height, 480 by default.
         s.height_px = std::max(wholeNumber(text), limits.minimumHeight_px);
     }},
    {"OpenDialog1.FileName", [](const WindowSettings& s) { return s.planFileName; },
     [](WindowSettings& s, std::string_view text, const WindowLimits&) { s.planFileName = text; }},
    {"speRate.Value", [](const WindowSettings& s) { return std::to_string(s.rate_m); },
     [](WindowSettings& s, std::string_view text, const WindowLimits&) {
         s.rate_m = std::clamp(wholeNumber(text), kRateMinimum_m, kRateMaximum_m);
     }},
    {"Width", [](const WindowSettings& s) { return std::to_string(s.width_px); },
     [](WindowSettings& s, std::string_view text, const WindowLimits& limits) {
         s.width_px = std::max(wholeNumber(text), limits.minimumWidth_px);
     }},
    {"PageControl1.ActivePage", [](const WindowSettings& s) { return s.activePage; },
     [](WindowSettings& s, std::string_view text, const WindowLimits& limits) {
         // A name found in pageNames is stored in that list's own spelling, so "PFLIGHT" restores
         // as "pFlight".
         if (text.empty()) return;
         const auto page = std::ranges::find_if(limits.pageNames, [&](const std::string& name) {
             return sameNameIgnoringCase(name, text);
         });
         if (page != limits.pageNames.end()) s.activePage = *page;
     }},
    {"edTerrainFolder.Text", [](const WindowSettings& s) { return s.terrainFolder; },
     [](WindowSettings& s, std::string_view text, const WindowLimits&) { s.terrainFolder = text; }},
    {"edTakeoffElevation.Text", [](const WindowSettings& s) { return s.takeoffElevation; },
     [](WindowSettings& s, std::string_view text, const WindowLimits&) {
         // A text that is not a finite number clears the field instead of being kept.
         s.takeoffElevation = isNumberText(text) ? std::string(text) : std::string();
     }},
    {"speHeightLimit.Value",
     [](const WindowSettings& s) { return std::to_string(s.heightLimit_m); },
     [](WindowSettings& s, std::string_view text, const WindowLimits&) {
         // Unlike the first six, a text that does not read gives the member's default, 120, not 0:
         // "abc" gives 120, "1500" gives 1000, "-5" gives 0.
         s.heightLimit_m =
             std::clamp(readWholeNumber(text).value_or(WindowSettings{}.heightLimit_m), 0,
                        kHeightLimitMaximum_m);
     }},
    {"speBattery.Value", [](const WindowSettings& s) { return std::to_string(s.battery_min); },
     [](WindowSettings& s, std::string_view text, const WindowLimits&) {
         s.battery_min = std::clamp(readWholeNumber(text).value_or(WindowSettings{}.battery_min), 0,
                                    kBatteryMaximum_min);
     }},
    {"rgHeights.ItemIndex", [](const WindowSettings& s) { return std::to_string(s.heights); },
     [](WindowSettings& s, std::string_view text, const WindowLimits&) {
         // Only 0 and 1 are indexes: "7" gives 1 and "-2" gives 0.
         s.heights = std::clamp(readWholeNumber(text).value_or(WindowSettings{}.heights), 0, 1);
     }},
    {"cbKml.Checked", [](const WindowSettings& s) { return std::string(s.alsoKml ? "1" : "0"); },
     [](WindowSettings& s, std::string_view text, const WindowLimits&) {
         s.alsoKml = readWholeNumber(text).value_or(0) != 0;
     }},
    {"speFollowHeight.Value",
     [](const WindowSettings& s) { return std::to_string(s.followHeight_m); },
     [](WindowSettings& s, std::string_view text, const WindowLimits&) {
         s.followHeight_m =
             std::clamp(readWholeNumber(text).value_or(WindowSettings{}.followHeight_m), 0,
                        kFollowHeightMaximum_m);
     }},
    {"speFollowTolerance.Value",
     [](const WindowSettings& s) { return std::to_string(s.followTolerance_m); },
     [](WindowSettings& s, std::string_view text, const WindowLimits&) {
         // This is the one further number whose lower bound is above 0, so a stored "0" gives 1.
         s.followTolerance_m =
             std::clamp(readWholeNumber(text).value_or(WindowSettings{}.followTolerance_m),
                        kFollowToleranceMinimum_m, kFollowToleranceMaximum_m);
     }},
}};

// The entries of SessionProperties in list order, each with its property; an entry the window does
// not know is skipped.
template <typename Visit>
void forEachSessionProperty(Visit visit) {
    // SessionProperties is walked before FurtherProperties, which gives keys and stored settings
    // that order.
    for (std::string_view list : {SessionProperties, FurtherProperties}) {
        while (!list.empty()) {
            // find gives npos after the last ";", so min lets the last entry run to the end, and
            // the min below keeps remove_prefix within the text; an empty entry, as from ";;",
            // matches no property.
            const std::size_t end = std::min(list.find(';'), list.size());
            const std::string_view entry = list.substr(0, end);
            list.remove_prefix(std::min(end + 1, list.size()));
            // The match is exact; an entry listed twice would be visited twice and so give its key
            // twice.
            const auto property = std::ranges::find(kProperties, entry, &Property::entry);
            if (property != kProperties.end()) visit(*property);
        }
    }
}

// Only the first dot becomes "_": "speRate.Value" gives "speRate_Value", and "Height" gives
// "Form1_Height".
std::string keyOf(std::string_view entry) {
    std::string key(entry);
    const std::size_t dot = key.find('.');
    if (dot == std::string::npos) return "Form1_" + key;
    key[dot] = '_';
    return key;
}

}  // namespace

std::vector<std::string> settingKeys() {
    std::vector<std::string> keys;
    forEachSessionProperty(
        [&](const Property& property) { keys.push_back(keyOf(property.entry)); });
    return keys;
}

WindowSettings restoredSettings(const WindowSettings& current, const StoredTexts& stored,
                                const WindowLimits& limits) {
    // Starting from `current` lets every key missing from the file keep that value's setting.
    WindowSettings settings = current;
    forEachSessionProperty([&](const Property& property) {
        const auto found = stored.find(keyOf(property.entry));
        // A missing key sends the current value's own text through restore, so it is trimmed and
        // held to the limits too: a current width of 300 comes back as 640.
        const std::string text = found != stored.end() ? found->second : property.text(settings);
        property.restore(settings, trimmed(text), limits);
    });
    return settings;
}

std::vector<StoredSetting> settingsToStore(const WindowSettings& settings) {
    std::vector<StoredSetting> stored;
    forEachSessionProperty([&](const Property& property) {
        // Trimming here lets setValue compare the same trimmed text that restore reads, so a plan
        // file name with a trailing blank is saved without it.
        stored.push_back({keyOf(property.entry), std::string(trimmed(property.text(settings)))});
    });
    return stored;
}

}  // namespace wayquill
