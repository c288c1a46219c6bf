// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/failure.h"
#include "conversion/flight_summary.h"
#include "conversion/leg_step.h"
#include "conversion/plan_tables.h"
#include "conversion/terrain_figures.h"
#include "conversion/text_sink.h"
#include "files/text_buffer.h"

namespace wayquill {

// What the conversion of one plan's text is asked to do.
struct ConversionRequest {
    // The plan file's name, used as given: for the status texts, the caption and the messages only.
    std::string planFileName{};
    LegOptions options{};      // the add-trackpoints flag, the rate, the run's trackpoint cap
    TableHeaders headers{};    // the header texts of the tables
    TerrainRequest terrain{};  // the ground beneath the route and what is asked of it
};

// A point of interest as the GPX file holds it: its position, its altitude's text reading and its
// number reading (nothing where that fails).
struct PointOfInterestReading {
    double latitude_deg = 0.0;
    double longitude_deg = 0.0;
    std::string altitudeText{};
    std::optional<double> altitude_m{};
};

// Everything the conversion of one plan's text gives.
struct ConversionResult {
    // The plan tables as far as the conversion filled them (partial rows of a failed section
    // kept). The flight summary's table holds its rows once the conversion has gone through the
    // plan's sections, failed or not, with the figures of what was read; a conversion that ended
    // before (not parsed, out of memory) leaves it at its header row, like the other tables.
    PlanTables tables{};
    // The positions the flight pictures draw: the waypoints and points of interest the summary
    // counted, in plan order.
    FlightRoute route{};
    // The takeoff elevation, the route's samples with the ground beneath them, and the figures of
    // the summary's terrain rows.
    TerrainFigures terrain{};
    // Status panels 0 (waypoint count), 1 (trackpoint count or section marker), 2 (the plan file's
    // last component; the caller puts the GPX file there once it is written).
    std::array<std::string, 3> statusPanels{};
    std::string caption{};
    // The sections that failed, in order.
    std::vector<PlanSection> failedSections{};
    // Track points of the GPX track, the waypoints' own and the additional ones.
    std::int64_t trackpointCount = 0;
    // The route's first waypoints that the GPX track goes through: a waypoint whose section failed
    // after its position was read and before its leg step is in the route, not in the track.
    std::size_t trackWaypointCount = 0;
    // The points of interest the GPX file holds, in plan order.
    std::vector<PointOfInterestReading> pointsOfInterest{};
    // The conversion read the whole plan and made the whole GPX text: the window fits its columns.
    bool reachedEnd = false;
    // The failure that ended the conversion (not parsed, out of memory, a fault of the program);
    // then the GPX text handed to the sink, if any, is incomplete and must be dropped.
    std::optional<Failure> failure{};
};

// The result before anything of the plan was read: the tables at their header rows, the status
// texts of a run that starts ("", ".GPX", the plan file's last component) and the caption.
ConversionResult startingResult(const ConversionRequest& request);

// Converts one plan's text: reads it, fills the tables, the summary and the route, and hands the
// GPX text to `gpx` as it is made. Opens no file, reads no environment, and throws nothing for
// anything the plan holds; failures inside the four sections come back as their sections, a failure
// that ends the conversion in `failure` (only then is the text handed to `gpx` incomplete). The
// first form takes the text over (the plan's values are added after it), the second copies it.
ConversionResult convertPlanText(TextBuffer&& planText, const ConversionRequest& request,
                                 TextSink& gpx);
ConversionResult convertPlanText(std::string_view planText, const ConversionRequest& request,
                                 TextSink& gpx);

}  // namespace wayquill
