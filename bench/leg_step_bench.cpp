// SPDX-License-Identifier: GPL-3.0-or-later
// The leg step of one 500 m leg with its additional trackpoints: distance, table cells and the
// trackpoint lines appended to the GPX text.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "conversion/gpx_document.h"
#include "conversion/leg_step.h"
#include "conversion/plan_tables.h"

namespace {

// Counts the bytes it is handed, as a file would take them.
class CountingSink final : public wayquill::TextSink {
  public:
    void write(std::string_view bytes) override {
        benchmark::DoNotOptimize(bytes.data());
        size += bytes.size();
    }
    std::size_t size = 0;
};

void BM_LegStep(benchmark::State& state) {
    // About 500 m to the north-east with a 3 m climb.
    const wayquill::LegEnd previous({47.3769, 8.5417, 60.0});
    const wayquill::LegEnd current({47.3800783, 8.5464012, 63.0});
    const wayquill::LegOptions options{true, static_cast<int>(state.range(0))};
    wayquill::PlanTables tables;
    tables.waypoints.addRow();
    const std::size_t row = tables.waypoints.lastRow();
    CountingSink sink;
    std::int64_t trackpoints = 0;
    for (auto _ : state) {
        std::int64_t added = 0;  // each leg as the first of its run, so the run's cap never acts
        const auto leg =
            wayquill::legStep(previous, current, options, tables.waypoints, row, added);
        // The leg's trackpoint lines as the GPX track writes them.
        wayquill::GpxDocument gpx(sink);
        const wayquill::TrackWaypoint waypoints[] = {{previous.point, 0},
                                                     {current.point, leg->addedTrackpoints}};
        gpx.track("", waypoints, false);
        gpx.closeDocument();
        trackpoints += added;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(sink.size));
    state.SetItemsProcessed(trackpoints);  // additional trackpoints
}

BENCHMARK(BM_LegStep)->ArgName("rate_m")->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
