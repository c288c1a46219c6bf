// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "conversion/flight_summary.h"
#include "conversion/gpx_file.h"
#include "conversion/leg_step.h"
#include "conversion/plan_tables.h"
#include "conversion/program_version.h"

namespace wayquill {

// Where a run puts its GPX text.
enum class GpxTarget {
    File,  // a file: RunRequest::gpxFileName, else the one beside the plan
    Text,  // no file: the text comes back in RunResult::gpxText (the converter's "-o -")
};

// What one conversion run is asked to do.
struct RunRequest {
    std::string planFileName{};  // used as given: a relative name stays relative
    LegOptions options{};        // the add-trackpoints flag and the rate
    TableHeaders headers{};      // the header texts of the three tables
    GpxTarget gpxTarget = GpxTarget::File;
    // The GPX file to write instead of the one the GPX file name rule gives beside the plan.
    std::optional<std::string> gpxFileName{};
    // Plan files the GPX file must never replace besides the run's own plan: in a converter call,
    // every plan the call names. Borrowed: it must outlive the call.
    std::span<const KeptPlanFile> keptPlans{};
};

// Everything one run leaves behind, for the window to show or the converter to print.
struct RunResult {
    // The three tables as far as the run filled them (partial rows of a failed section kept);
    // no selected waypoint row. The flight summary's table holds its rows once the run has gone
    // through the plan's sections, failed or not, with the figures of what was read; a run that
    // ended before (plan not opened, not parsed, out of memory) leaves it at its header row, like
    // the other tables.
    PlanTables tables{};
    // The positions the flight pictures draw: the waypoints and points of interest the summary
    // counted, in plan order.
    FlightRoute route{};
    // Status panels 0 (waypoint count), 1 (trackpoint count or section marker), 2 (file name).
    std::array<std::string, 3> statusPanels{};
    std::string caption{};
    // The markers of the sections that failed ("E:meta", "E:to", "E:poi", "E:wpt"), in order.
    std::vector<std::string> failedSections{};
    // The GPX file written, when one was.
    std::optional<std::string> gpxFileName{};
    // The GPX text, for GpxTarget::Text when the run got as far as saving; else empty.
    std::string gpxText{};
    // Track points added to the GPX document, the waypoints' own and the additional ones.
    std::int64_t trackpointCount = 0;
    // The run read the whole plan and built the whole document: the window fits its columns.
    bool reachedEnd = false;
    // The message of the failure that ended the run (plan not opened, not parsed, GPX not saved).
    std::optional<std::string> failure{};
};

// One conversion run: reads the plan, fills the tables, writes the GPX file (beside the plan
// unless the request names another target) and returns what it did. Never throws for anything the
// plan or the file system does; a failure that ends the run comes back in `failure`, failures
// inside the four sections as their markers.
RunResult runConversion(const RunRequest& request);

}  // namespace wayquill
