// SPDX-License-Identifier: GPL-3.0-or-later
// The plan reader on large survey plans: the whole text into a plan document.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_plan.h"
#include "conversion/reading/plan_document.h"

namespace {

void BM_PlanReader(benchmark::State& state) {
    const std::string plan =
        wayquill::bench::makeSurveyPlan(static_cast<std::size_t>(state.range(0)), 7);
    for (auto _ : state) {
        const auto document = wayquill::PlanDocument::parse(plan);
        benchmark::DoNotOptimize(document.root());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plan.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));  // waypoints
    state.counters["plan_bytes"] = static_cast<double>(plan.size());
}

BENCHMARK(BM_PlanReader)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
