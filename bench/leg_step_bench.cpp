// SPDX-License-Identifier: GPL-3.0-or-later
// The leg step of one 500 m leg with its additional trackpoints: distance, table cells and the
// trackpoint lines appended to the GPX text.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "conversion/gpx_document.h"
#include "conversion/leg_step.h"
#include "conversion/plan_tables.h"

namespace {

void BM_LegStep(benchmark::State& state) {
    // About 500 m to the north-east with a 3 m climb.
    const wayquill::GeoPoint previous{47.3769, 8.5417, 60.0};
    const wayquill::GeoPoint current{47.3800783, 8.5464012, 63.0};
    const wayquill::LegOptions options{true, static_cast<int>(state.range(0))};
    wayquill::PlanTables tables;
    tables.waypoints.addRow();
    const std::size_t row = tables.waypoints.lastRow();
    wayquill::GpxDocument gpx;
    std::int64_t trackpoints = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        gpx.openDocument();      // empties the text but keeps its capacity, as one long run would
        std::int64_t added = 0;  // each leg as the first of its run, so the run's cap never acts
        wayquill::legStep(previous, current, options, tables.waypoints, row, gpx, trackpoints,
                          added);
        bytes += gpx.text().size();
        benchmark::DoNotOptimize(gpx.text().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(trackpoints);  // additional trackpoints
}

BENCHMARK(BM_LegStep)->ArgName("rate_m")->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
