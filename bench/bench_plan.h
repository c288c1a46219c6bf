// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace wayquill::bench {

// A survey plan as the benchmarks need it: `waypointCount` waypoints on a seeded random walk whose
// legs are 450 to 550 m long and climb or sink a few metres, the same shape as the plan that
// make_workloads.py writes for the whole-process timings. `legScale` shortens the legs (0.1: 45
// to 55 m), so that the whole survey lies on a model of a few kilometres.
std::string makeSurveyPlan(std::size_t waypointCount, std::uint64_t seed, double legScale = 1.0);

}  // namespace wayquill::bench
