// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/failures/failure.h"
#include "conversion/model/flight_summary.h"
#include "conversion/model/leg_step.h"
#include "conversion/model/plan_model.h"
#include "conversion/model/terrain_figures.h"
#include "conversion/text/plan_tables.h"
#include "conversion/text/text_sink.h"
#include "memory/text_buffer.h"

namespace wayquill {

// What the conversion of one plan's text is asked to do.
struct ConversionRequest {
    // The plan file's name, used as given: for the status texts and the messages only.
    std::string planFileName{};
    LegOptions options{};      // the add-trackpoints flag, the rate, the run's trackpoint cap
    TableHeaders headers{};    // the header texts of the tables
    TerrainRequest terrain{};  // the ground beneath the route and what is asked of it
};

// Everything the conversion of one plan's text gives.
struct ConversionResult {
    // The plan as read: every output is made from it.
    PlanModel model{};
    // The plan tables as far as the conversion filled them (partial rows of a failed section
    // kept). The flight summary's table holds its rows once the conversion has gone through the
    // plan's sections, failed or not, with the figures of what was read; a conversion that ended
    // before (not parsed, out of memory) leaves it at its header row, like the other tables.
    PlanTables tables{};
    // The takeoff elevation, the route's samples with the ground beneath them, and the figures of
    // the summary's terrain rows.
    TerrainFigures terrain{};
    // The conversion read the whole plan and made the whole GPX text: the window fits its columns.
    bool reachedEnd = false;
    // The failure that ended the conversion (not parsed, out of memory, a fault of the program);
    // then the GPX text handed to the sink, if any, is incomplete and must be dropped.
    std::optional<Failure> failure{};
};

// The result before anything of the plan was read: the tables at their header rows.
ConversionResult startingResult(const ConversionRequest& request);

// Converts one plan's text: reads it into its model, fills the tables and the summary from it, and
// hands the GPX text to `gpx` as it is made. Opens no file, reads no environment, and throws
// nothing for anything the plan holds; failures inside the four sections come back as their
// sections, a failure that ends the conversion in `failure` (only then is the text handed to `gpx`
// incomplete). The first form takes the text over (the plan's values are added after it), the
// second copies it.
ConversionResult convertPlanText(TextBuffer&& planText, const ConversionRequest& request,
                                 TextSink& gpx);
ConversionResult convertPlanText(std::string_view planText, const ConversionRequest& request,
                                 TextSink& gpx);

}  // namespace wayquill
