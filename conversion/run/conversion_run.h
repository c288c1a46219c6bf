// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <span>
#include <stop_token>
#include <string>

#include "conversion/model/leg_step.h"
#include "conversion/output/output_formats.h"
#include "conversion/run/gpx_file.h"
#include "conversion/run/plan_conversion.h"
#include "conversion/text/plan_tables.h"

namespace wayquill {

// Where a run puts its texts.
enum class GpxTarget {
    File,  // files: RunRequest::gpxFileName and kmlFileName, else the ones beside the plan
    Text,  // no file: the texts come back in RunResult::gpxText and kmlText (the converter's "-o
           // -")
};

// A GPX or KML file an earlier run of the same call wrote, with the plan it was written for.
struct WrittenFile {
    KeptPlanFile file;
    std::string planFileName;
};

// What one conversion run is asked to do.
struct RunRequest {
    std::string planFileName{};  // used as given: a relative name stays relative
    LegOptions options{};        // the add-trackpoints flag and the rate
    TableHeaders headers{};      // the header texts of the tables
    OutputFormats formats{};     // the documents the run writes
    // What is asked of the ground; the run opens the tiles of `terrain.folder` itself (its
    // `ground` is not looked at), each tile read at most once.
    TerrainRequest terrain{};
    GpxTarget gpxTarget = GpxTarget::File;
    // The GPX file to write instead of the one the GPX file name rule gives beside the plan.
    std::optional<std::string> gpxFileName{};
    // The KML file to write instead of the one named as the GPX file with ".kml".
    std::optional<std::string> kmlFileName{};
    // Plan files the GPX and KML files must never replace besides the run's own plan: in a
    // converter call, every plan the call names. Borrowed: it must outlive the call.
    std::span<const KeptPlanFile> keptPlans{};
    // Files that earlier runs of the same call wrote: this run replaces none of them. Borrowed.
    std::span<const WrittenFile> writtenFiles{};
    // Asked to stop (the window's Cancel or close), the run ends at its next step, or within one
    // piece of the text it is writing, and writes nothing.
    std::stop_token stop{};
};

// Everything one run leaves behind, for the window to show or the converter to print: what the
// conversion of the plan's text gave, and the files written.
struct RunResult : ConversionResult {
    // The GPX file written, when one was.
    std::optional<std::string> gpxFileName{};
    // The KML file written, when one was.
    std::optional<std::string> kmlFileName{};
    // The GPX and KML texts asked for, for GpxTarget::Text when the run got as far as saving;
    // else empty.
    std::string gpxText{};
    std::string kmlText{};
    // The run was asked to stop and ended before it put a file in place: no file written or
    // touched, and nothing else of the result means anything.
    bool stopped = false;
};

// One conversion run, the edge around convertPlanText: opens and reads the plan file, converts its
// text, writes the GPX file and the KML file that the request asks for (beside the plan unless it
// names other targets) each whole or not at all, and returns what it did. Never throws: a failure
// that ends the run (the plan or the file system, memory running out anywhere in the run, a fault
// of the program) comes back in `failure`, failures inside the four sections in `failedSections`.
// A run that memory or a fault ends outside the conversion gives the starting texts and tables.
//
// Neither file replaces a plan (planReplacementRefusal): when one would, the run writes nothing.
// A failure that ends the conversion writes neither file; an earlier file of either name stays
// as it was. Both texts are made before either file is put in place; the GPX file goes first, and
// when the KML file then cannot be written, the GPX file stays written and the run fails. A stop
// asked before the first file is put in place ends the run `stopped`; once one is, the run ends as
// if none had been asked.
RunResult runConversion(const RunRequest& request);

// The status panel texts of a run (statusTexts), panel 2 naming the GPX file written, else the
// KML file written, else the plan file's last component.
std::array<std::string, 3> runStatusTexts(const RunResult& result, const RunRequest& request);

}  // namespace wayquill
