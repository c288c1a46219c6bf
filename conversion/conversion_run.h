// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>

#include "conversion/gpx_file.h"
#include "conversion/leg_step.h"
#include "conversion/plan_conversion.h"
#include "conversion/plan_tables.h"

namespace wayquill {

// Where a run puts its GPX text.
enum class GpxTarget {
    File,  // a file: RunRequest::gpxFileName, else the one beside the plan
    Text,  // no file: the text comes back in RunResult::gpxText (the converter's "-o -")
};

// A GPX file an earlier run of the same call wrote, with the plan it was written for.
struct WrittenGpxFile {
    KeptPlanFile file;
    std::string planFileName;
};

// What one conversion run is asked to do.
struct RunRequest {
    std::string planFileName{};  // used as given: a relative name stays relative
    LegOptions options{};        // the add-trackpoints flag and the rate
    TableHeaders headers{};      // the header texts of the tables
    // What is asked of the ground; the run opens the tiles of `terrain.folder` itself (its
    // `ground` is not looked at), each tile read at most once.
    TerrainRequest terrain{};
    GpxTarget gpxTarget = GpxTarget::File;
    // The GPX file to write instead of the one the GPX file name rule gives beside the plan.
    std::optional<std::string> gpxFileName{};
    // Plan files the GPX file must never replace besides the run's own plan: in a converter call,
    // every plan the call names. Borrowed: it must outlive the call.
    std::span<const KeptPlanFile> keptPlans{};
    // Files that earlier runs of the same call wrote: this run replaces none of them. Borrowed.
    std::span<const WrittenGpxFile> writtenFiles{};
};

// Everything one run leaves behind, for the window to show or the converter to print: what the
// conversion of the plan's text gave, and the GPX file written.
struct RunResult : ConversionResult {
    // The GPX file written, when one was.
    std::optional<std::string> gpxFileName{};
    // The GPX text, for GpxTarget::Text when the run got as far as saving; else empty.
    std::string gpxText{};
};

// One conversion run, the edge around convertPlanText: opens and reads the plan file, converts its
// text, writes the GPX file (beside the plan unless the request names another target) whole or not
// at all, and returns what it did. Never throws for anything the
// plan or the file system does; a failure that ends the run comes back in `failure`, failures
// inside the four sections as their markers.
RunResult runConversion(const RunRequest& request);

}  // namespace wayquill
