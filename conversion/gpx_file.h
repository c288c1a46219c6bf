// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "files/path_status.h"

namespace wayquill {

// The text after the last "/" or backslash of a file name; the whole name when it has neither.
std::string lastComponent(std::string_view fileName);

// The GPX file beside a plan: its extension (after the last "." that does not start the file
// name) replaced by ".gpx", or ".gpx" appended when it has none.
std::string gpxFileName(std::string_view planFileName);

// The GPX file of a plan in another folder: the GPX file name of the plan's last component, in
// `folder` ("out" and "plans/tour.json" give "out/tour.gpx").
std::string gpxFileNameIn(std::string_view folder, std::string_view planFileName);

// A plan file that no GPX file may replace, with the file its name led to when it was made: a
// converter call of many plans looks each of them up once, not once for every GPX file.
struct KeptPlanFile {
    explicit KeptPlanFile(std::string fileName)
        : name(std::move(fileName)), identity(fileIdentity(name)) {}
    std::string name;
    std::optional<FileIdentity> identity;
};

// Writes the GPX text (its pieces one after the other) to the file `gpxName`, replacing it whole
// or not at all (a new file in the same folder renamed over the old one); a replaced file keeps
// its permissions. A GPX file never replaces a plan: when `gpxName` leads to the run's own plan
// or to one of `keptPlans` (by name, or as the same file), it throws ConversionError "The GPX file
// would replace the plan file \"PLAN\"", PLAN being the plan it would replace, and writes
// nothing. Throws ConversionError "Unable to create file \"NAME\"" when the file cannot be
// written.
void saveGpxFile(const std::string& gpxName, const std::string& planFileName,
                 std::span<const KeptPlanFile> keptPlans, std::span<const std::string_view> pieces);

}  // namespace wayquill
