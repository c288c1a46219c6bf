// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/run/plan_conversion.h"

#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "conversion/failures/errors.h"
#include "conversion/model/plan_sections.h"
#include "conversion/model/terrain_figures.h"
#include "conversion/output/gpx_document.h"
#include "conversion/output/plan_table_rendering.h"
#include "conversion/reading/plan_document.h"

namespace wayquill {
namespace {

// Heights above sea level need the takeoff elevation; without it the run fails with the reason,
// before any of the GPX text goes out.
std::optional<Failure> heightsFailure(const TerrainFigures& terrain,
                                      const ConversionRequest& request) {
    // There is no failure when sea-level heights are not asked for or the takeoff elevation is
    // known; otherwise takeoffUnknown is read, relying on it holding the reason whenever takeoff
    // is empty.
    if (!request.terrain.seaLevelGpx || terrain.takeoff) return std::nullopt;
    return NoTakeoffElevation{request.planFileName, *terrain.takeoffUnknown};
}

// Called only after heightsFailure gave nothing, so takeoff is set whenever seaLevelGpx is;
// without seaLevelGpx the heights keep their defaults.
GpxHeights gpxHeights(const TerrainFigures& terrain, const ConversionRequest& request) {
    GpxHeights heights;
    if (request.terrain.seaLevelGpx) {
        heights.offset_m = terrain.takeoff->elevation_m;
        heights.description = seaLevelDescription(*terrain.takeoff);
    }
    return heights;
}

// Reads the plan into its model and makes the tables and the figures from it.
void readPlan(TextBuffer&& planText, const ConversionRequest& request, ConversionResult& result) {
    // A parse failure ends the conversion before anything is read.
    auto document = std::make_shared<const PlanDocument>(PlanDocument::parse(std::move(planText)));
    // The rows go into the waypoints table as they are read, so a failed section keeps its partial
    // rows.
    WaypointRows rows(result.tables.waypoints);
    result.model = readPlanModel(std::move(document), request.options, rows);
    const PlanModel& model = result.model;
    renderMetaTable(result.tables.meta, model.meta);
    renderPointsTable(result.tables.points, model);
    // The figures are made after the model and before the summary table, whose terrain rows come
    // from them.
    result.terrain = terrainFigures(model, request.terrain);
    result.tables.flightSummary = renderSummaryTable(
        model.summary, request.headers,
        terrainRows(result.terrain, request.terrain, model.summary.flightTime_s(),
                    model.summary.waypointCount() > 0));
}

}  // namespace

ConversionResult startingResult(const ConversionRequest& request) {
    // The tables are built from the headers and cleared to their header rows, so a run that ends
    // before reading returns only headers.
    ConversionResult result{.tables = PlanTables(request.headers)};
    result.tables.clear();
    result.model.summary = FlightSummary(request.options.addTrackpoints);
    return result;
}

ConversionResult convertPlanText(TextBuffer&& planText, const ConversionRequest& request,
                                 TextSink& gpx) {
    // Since readPlan fills this result in place, a failure caught below returns whatever had been
    // filled so far.
    ConversionResult result = startingResult(request);
    try {
        readPlan(std::move(planText), request, result);
        // This is checked before writeGpxText, so no GPX byte reaches the sink when the takeoff
        // elevation is missing, and reachedEnd stays false.
        if (auto failure = heightsFailure(result.terrain, request)) {
            result.failure = std::move(failure);
            return result;
        }
        writeGpxText(gpx, result.model, request.options.addTrackpoints,
                     gpxHeights(result.terrain, request));
        result.reachedEnd = true;
    } catch (const ParseFailure& failure) {
        result.failure = failure.fault();
    } catch (const std::bad_alloc&) {
        // This is caught ahead of std::exception, from which bad_alloc derives, so running out of
        // memory is told apart from a program fault.
        result.failure = NotEnoughMemory{request.planFileName};
    } catch (const std::exception& fault) {
        result.failure = ProgramFault{request.planFileName, fault.what()};
    }
    return result;
}

ConversionResult convertPlanText(std::string_view planText, const ConversionRequest& request,
                                 TextSink& gpx) {
    TextBuffer text;
    try {
        // Copying the text can itself run out of memory; that gives NotEnoughMemory on the
        // starting result without converting.
        text.append(planText);
    } catch (const std::bad_alloc&) {
        ConversionResult result = startingResult(request);
        result.failure = NotEnoughMemory{request.planFileName};
        return result;
    }
    return convertPlanText(std::move(text), request, gpx);
}

}  // namespace wayquill
