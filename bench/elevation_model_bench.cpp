// SPDX-License-Identifier: GPL-3.0-or-later
// The ground from elevation models against the ground from an HGT tile, and finding a folder's
// models. Whole conversion runs of the 2,000-waypoint survey, its legs a tenth as long (45 to
// 55 m, some 5 by 3 km near Zurich), with the ground asked every 10 m: over the 1 arc-second tile
// N47E008 alone, and over a 2 m model in the Swiss national grid (EPSG:2056) that covers the survey
// alone; the model must cost at most 1.5 times the tile. Then a folder of 500 small models: the
// time a run takes to find the one its point lies in, without noted footprints (every model
// opened once) and with them. The files live on a memory file system and are written by the
// benchmark with GDAL; the module is loaded by the first run and stays, as in the window.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "bench_plan.h"
#include "conversion/run/conversion_run.h"
#include "model_maker.h"
#include "terrain/terrain_tiles.h"
#include "tile_maker.h"

namespace {

namespace fs = std::filesystem;
using wayquill::testing::ModelPlace;

// Rolling hills, the same function for the tile and the model, so both give like grounds.
double hills(double latitude_deg, double longitude_deg) {
    return 500 + 80 * std::sin(latitude_deg * 900) + 60 * std::cos(longitude_deg * 700);
}

// The benchmark's files, made once for the process and removed at its end.
class Workload {
  public:
    Workload() {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        root_ = base / ("wayquill-model-bench-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "tile");
        fs::create_directories(root_ / "model");
        fs::create_directories(root_ / "many");
        std::ofstream(plan(2000), std::ios::binary)
            << wayquill::bench::makeSurveyPlan(2000, 7, 0.1);
        std::ofstream(plan(2), std::ios::binary) << wayquill::bench::makeSurveyPlan(2, 7, 0.1);
        std::ofstream(root_ / "tile" / "N47E008.hgt", std::ios::binary)
            << wayquill::testing::postBytes(3601, [](int row, int column) {
                   return static_cast<int>(hills(48.0 - row / 3600.0, 8.0 + column / 3600.0));
               });
        // The survey lies within 47.33..47.39 N, 8.52..8.59 E: the model covers it with a margin,
        // 2 m pixels in the national grid.
        const auto [west, south] =
            wayquill::testing::fromLongitudeLatitude("EPSG:2056", 8.50, 47.32);
        const auto [east, north] =
            wayquill::testing::fromLongitudeLatitude("EPSG:2056", 8.61, 47.40);
        const ModelPlace place{static_cast<int>((east - west) / 2),
                               static_cast<int>((north - south) / 2),
                               std::floor(west),
                               std::ceil(north),
                               2.0,
                               2.0,
                               "EPSG:2056",
                               true};
        wayquill::testing::writeModel(
            root_ / "model" / "swiss_2m.tif", place, [&](int column, int row) {
                return 500 + 0.01 * column - 0.02 * row + 30 * std::sin(column / 50.0);
            });
        modelPixels_ = static_cast<double>(place.columns) * place.rows;
        // 500 models of 20 x 20 pixels, 0.001 deg each, side by side in 25 rows of 20.
        for (int i = 0; i < 500; ++i) {
            const ModelPlace small{20,    20,   8.0 + (i % 20) * 0.02, 47.5 - (i / 20) * 0.02,
                                   0.001, 0.001};
            wayquill::testing::writeModel(root_ / "many" / ("m" + std::to_string(i) + ".tif"),
                                          small, [](int, int) { return 700.0; });
        }
    }
    Workload(const Workload&) = delete;
    Workload& operator=(const Workload&) = delete;
    ~Workload() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    fs::path plan(int waypoints) const {
        return root_ / ("survey-" + std::to_string(waypoints) + ".json");
    }
    fs::path folder(const char* name) const { return root_ / name; }
    double modelPixels() const { return modelPixels_; }

  private:
    fs::path root_;
    double modelPixels_ = 0.0;
};

const Workload& workload() {
    static const Workload files;
    return files;
}

// Arguments: 0 over the HGT tile, 1 over the 2 m model; the survey's waypoints, 2,000 or the
// first 2 (what opening the source costs a run).
void BM_GroundOfTheSurvey(benchmark::State& state) {
    const Workload& files = workload();
    const bool model = state.range(0) == 1;
    const auto waypoints = static_cast<int>(state.range(1));
    const std::string cache = (files.folder("cache") / "footprints").string();
    ::setenv("XDG_CACHE_HOME", files.folder("cache").c_str(), 1);
    const wayquill::RunRequest request{
        .planFileName = files.plan(waypoints).string(),
        .terrain = {.folder = files.folder(model ? "model" : "tile").string()}};
    // The module and GDAL loaded, and the footprint noted, before the timing.
    const wayquill::RunResult first = wayquill::runConversion(request);
    if (first.failure || !first.terrain.takeoff) {
        state.SkipWithError("the survey has no ground");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(wayquill::runConversion(request));
    state.counters["samples"] = static_cast<double>(first.terrain.profile.size());
    if (model) state.counters["model_pixels"] = files.modelPixels();
}

BENCHMARK(BM_GroundOfTheSurvey)
    ->ArgNames({"model", "waypoints"})
    ->Args({0, 2000})
    ->Args({1, 2000})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond);

// Arguments: 0 without noted footprints (the first run over the folder), 1 with them (the next).
void BM_FindOneOf500Models(benchmark::State& state) {
    const Workload& files = workload();
    const bool noted = state.range(0) == 1;
    const std::string cache = (files.folder("many-cache") / "footprints").string();
    const std::string folder = files.folder("many").string();
    {
        wayquill::TerrainTiles warm(folder, cache);
        if (!warm.elevationAt_m(47.49, 8.01)) {
            state.SkipWithError("no ground in the first model");
            return;
        }
    }
    for (auto _ : state) {
        if (!noted) {
            state.PauseTiming();
            fs::remove(cache);
            state.ResumeTiming();
        }
        wayquill::TerrainTiles tiles(folder, cache);
        benchmark::DoNotOptimize(tiles.elevationAt_m(47.49, 8.01));
    }
}

BENCHMARK(BM_FindOneOf500Models)->ArgName("noted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
