// SPDX-License-Identifier: GPL-3.0-or-later
// Following the ground against the plain run with terrain, on the 2,000-waypoint survey plan over
// 1 arc-second tiles (hills of a few hundred metres from sines, as bench/make_workloads.py writes
// them): making the new plan (reading the plan, the ground at every sample, the waypoints added,
// the new plan's text written whole) should cost at most 2 times the run that converts the plan
// with the same tiles. Plan, tiles and files live on a memory file system, as for the other runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "bench_plan.h"
#include "conversion/run/conversion_run.h"
#include "conversion/run/terrain_following_run.h"

namespace {

namespace fs = std::filesystem;

// The plan and the tiles under it, on the memory file system, removed at the end.
class SurveyOverHills {
  public:
    SurveyOverHills() {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        folder_ = base / ("wayquill-follow-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "terrain");
        const std::string plan = wayquill::bench::makeSurveyPlan(2000, 7);
        std::ofstream(this->plan(), std::ios::binary) << plan;
        const std::regex position(R"re("latitude": ([-0-9.]+), "longitude": ([-0-9.]+))re");
        std::set<std::pair<int, int>> tiles;
        for (auto match = std::sregex_iterator(plan.begin(), plan.end(), position);
             match != std::sregex_iterator(); ++match) {
            tiles.emplace(static_cast<int>(std::floor(std::stod((*match)[1]))),
                          static_cast<int>(std::floor(std::stod((*match)[2]))));
        }
        for (const auto& [latitude, longitude] : tiles) writeTile(latitude, longitude);
    }
    SurveyOverHills(const SurveyOverHills&) = delete;
    SurveyOverHills& operator=(const SurveyOverHills&) = delete;
    ~SurveyOverHills() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path plan() const { return folder_ / "survey.json"; }
    fs::path terrain() const { return folder_ / "terrain"; }
    fs::path newPlan() const { return folder_ / "survey-terrain.json"; }

  private:
    void writeTile(int latitude, int longitude) {
        constexpr int kSide = 3601;
        std::string bytes(2 * static_cast<std::size_t>(kSide) * kSide, '\0');
        for (int row = 0; row < kSide; ++row) {
            const double base = 450 + 150 * std::sin((latitude * kSide + row) / 131.0);
            for (int column = 0; column < kSide; ++column) {
                auto post = static_cast<int>(base + 120 * std::sin(column / 97.0));
                if (row % 997 == 0 && column == kSide - 1) post = -32768;
                const std::size_t at = 2 * (static_cast<std::size_t>(row) * kSide + column);
                bytes[at] = static_cast<char>((post >> 8) & 0xFF);
                bytes[at + 1] = static_cast<char>(post & 0xFF);
            }
        }
        char name[16];
        std::snprintf(name, sizeof name, "N%02dE%03d.hgt", latitude, longitude);
        std::ofstream(terrain() / name, std::ios::binary) << bytes;
    }

    fs::path folder_;
};

// The plain run with the terrain tiles: the GPX file, the tables, the summary's terrain rows.
void BM_RunWithTerrain(benchmark::State& state) {
    const SurveyOverHills survey;
    const wayquill::RunRequest request{.planFileName = survey.plan().string(),
                                       .terrain = {.folder = survey.terrain().string()}};
    for (auto _ : state) benchmark::DoNotOptimize(wayquill::runConversion(request));
    state.SetItemsProcessed(state.iterations() * 2000);  // waypoints
}

BENCHMARK(BM_RunWithTerrain)->Unit(benchmark::kMillisecond);

// Making the new plan that keeps 50 m above the ground within 1 m, under the limit of 120 m.
void BM_FollowTerrain(benchmark::State& state) {
    const SurveyOverHills survey;
    const wayquill::FollowRunRequest request{.planFileName = survey.plan().string(),
                                             .newPlanFileName = survey.newPlan().string(),
                                             .terrain = {.folder = survey.terrain().string()},
                                             .settings = {.height_m = 50, .tolerance_m = 1},
                                             .random = wayquill::UuidBytes{}};
    std::size_t added = 0;
    for (auto _ : state) {
        const wayquill::FollowRunResult made = wayquill::followTerrainFile(request);
        if (made.failure) {
            state.SkipWithError("the survey was not followed");
            break;
        }
        added = made.addedWaypoints;
    }
    state.SetItemsProcessed(state.iterations() * 2000);  // waypoints
    state.counters["added_waypoints"] = static_cast<double>(added);
}

BENCHMARK(BM_FollowTerrain)->Unit(benchmark::kMillisecond);

}  // namespace
