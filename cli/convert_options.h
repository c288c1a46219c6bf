// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conversion/output/output_formats.h"

namespace wayquill {

enum class PrintItem { Meta, Points, Waypoints, Summary, Status };

struct ConvertOptions {
    bool addTrackpoints = false;
    int rate_m = 10;
    bool quiet = false;
    std::vector<PrintItem> print;
    OutputFormats formats{};  // -f: the files each run writes
    // -o: the file of the one plan and the one format ("-": standard output); -d: the folder for
    // every file.
    std::optional<std::string> outputFile;
    std::optional<std::string> outputFolder;
    std::vector<std::string> plans;
    // The ground beneath the route: the terrain folder (nothing: the default folder), the typed
    // takeoff elevation, the height limit above ground (0: none), the battery flight time, and
    // whether the GPX heights are above sea level.
    std::optional<std::string> terrainFolder;
    std::optional<double> takeoffElevation_m;
    double heightLimit_m = 120.0;
    int battery_min = 0;
    bool seaLevelHeights = false;
    // --follow-terrain: each plan's new plan that follows the ground is written and converted in
    // its place, keeping the height above ground (0: each waypoint's own) within the tolerance.
    bool followTerrain = false;
    double followHeight_m = 0.0;
    double followTolerance_m = 5.0;
};

// The name that -o takes for standard output.
inline constexpr const char* kStandardOutputName = "-";

// What the command line asks for: a conversion, the usage, the version, or a usage error.
struct CommandLine {
    enum class Action { Convert, Help, Version, UsageError } action = Action::Convert;
    ConvertOptions options;
    std::string error;  // for UsageError
    // A call without a plan gets a pointer to the help instead of the whole usage.
    bool briefUsage = false;
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The usage text, ending in a line feed.
std::string usageText();

}  // namespace wayquill
