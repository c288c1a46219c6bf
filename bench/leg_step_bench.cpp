// SPDX-License-Identifier: GPL-3.0-or-later
// One 500 m leg with its additional trackpoints: measured, its table row, and the trackpoint lines
// appended to the GPX text.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "conversion/model/leg_step.h"
#include "conversion/output/gpx_document.h"
#include "conversion/output/plan_table_rendering.h"
#include "conversion/text/plan_tables.h"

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
    const int rate_m = static_cast<int>(state.range(0));
    wayquill::PlanTables tables;
    wayquill::WaypointRows rows(tables.waypoints);
    CountingSink sink;
    std::int64_t trackpoints = 0;
    wayquill::Waypoint waypoints[2];
    waypoints[0].position = previous.point;
    waypoints[1].position = current.point;
    waypoints[1].stage = wayquill::WaypointStage::Complete;
    waypoints[1].hasLeg = true;
    for (auto _ : state) {
        const auto leg = wayquill::measureLeg(previous, current, rate_m);
        waypoints[1].leg = *leg;
        // The leg's row of the waypoint table; cleared now and then, as a run would start anew.
        if (tables.waypoints.rowCount() > 4096) tables.waypoints.clear();
        rows.waypointRead(waypoints[1], {}, 2);
        // The leg's trackpoint lines as the GPX track writes them.
        wayquill::GpxDocument gpx(sink);
        gpx.track("", waypoints, true);
        gpx.closeDocument();
        trackpoints += leg->addedTrackpoints;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(sink.size));
    state.SetItemsProcessed(trackpoints);  // additional trackpoints
}

BENCHMARK(BM_LegStep)->ArgName("rate_m")->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
