// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conversion/output_formats.h"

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
};

// The name that -o takes for standard output.
inline constexpr const char* kStandardOutputName = "-";

// What the command line asks for: a conversion, the usage, the version, or a usage error.
struct CommandLine {
    enum class Action { Convert, Help, Version, UsageError } action = Action::Convert;
    ConvertOptions options;
    std::string error;  // for UsageError
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The usage text, ending in a line feed.
std::string usageText();

}  // namespace wayquill
