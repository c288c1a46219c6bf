// SPDX-License-Identifier: GPL-3.0-or-later
// Whole conversion runs of a 2,000-waypoint survey plan, their results dropped, with the GPX file
// alone and with the KML file too. The plan and its files live on a memory file system (/dev/shm
// when there is one), so a run measures reading, parsing, tables, leg steps, GPX and KML text and
// the file replacement, but no disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "bench_plan.h"
#include "conversion/run/conversion_run.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own on the memory file system, removed with everything in it.
class MemoryFolder {
  public:
    MemoryFolder() {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path_ = base / ("wayquill-bench-" + std::to_string(::getpid()));
        fs::create_directories(path_);
    }
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;
    ~MemoryFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Arguments: rate in metres, 0 for a run without additional trackpoints.
void BM_ConversionRun(benchmark::State& state) {
    const MemoryFolder folder;
    const fs::path plan = folder.path() / "survey.json";
    std::ofstream(plan, std::ios::binary) << wayquill::bench::makeSurveyPlan(2000, 7);
    const int rate = static_cast<int>(state.range(0));
    const wayquill::RunRequest request{
        .planFileName = plan.string(),
        .options = {.addTrackpoints = rate > 0, .rate_m = rate > 0 ? rate : 10}};
    for (auto _ : state) benchmark::DoNotOptimize(wayquill::runConversion(request));
    const auto gpxBytes = fs::file_size(folder.path() / "survey.gpx");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gpxBytes));
    state.SetItemsProcessed(state.iterations() * 2000);  // waypoints
    state.counters["gpx_bytes"] = static_cast<double>(gpxBytes);
}

BENCHMARK(BM_ConversionRun)
    ->ArgName("rate_m")
    ->Arg(0)
    ->Arg(10)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Arguments: rate in metres; 0 for the GPX file alone, 1 for the GPX and the KML file. Writing
// both should cost at most 1.3 times the GPX file alone at 10 m: the KML file holds the
// waypoints, not the trackpoints.
void BM_ConversionRunFormats(benchmark::State& state) {
    const MemoryFolder folder;
    const fs::path plan = folder.path() / "survey.json";
    std::ofstream(plan, std::ios::binary) << wayquill::bench::makeSurveyPlan(2000, 7);
    const bool kml = state.range(1) == 1;
    const wayquill::RunRequest request{
        .planFileName = plan.string(),
        .options = {.addTrackpoints = true, .rate_m = static_cast<int>(state.range(0))},
        .formats = {.gpx = true, .kml = kml}};
    for (auto _ : state) benchmark::DoNotOptimize(wayquill::runConversion(request));
    const auto gpxBytes = fs::file_size(folder.path() / "survey.gpx");
    const auto kmlBytes = kml ? fs::file_size(folder.path() / "survey.kml") : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (gpxBytes + kmlBytes)));
    state.counters["gpx_bytes"] = static_cast<double>(gpxBytes);
    state.counters["kml_bytes"] = static_cast<double>(kmlBytes);
}

BENCHMARK(BM_ConversionRunFormats)
    ->ArgNames({"rate_m", "kml"})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
