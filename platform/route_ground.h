// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "conversion/model/relief_grid.h"
#include "conversion/model/terrain_figures.h"

namespace wayquill {

// The ground beneath a run's route as the flight pictures draw it.
struct RouteGround {
    double takeoff_m = 0.0;              // the takeoff elevation, metres above sea level
    double heightLimit_m = 0.0;          // the height above ground checked; 0: no check
    std::vector<RouteSample> profile{};  // the run's samples in route order, with their ground
    ReliefGrid relief{};                 // the ground around the route, for its shading
};

// The ground of a run for its pictures, from what the run asked of the terrain, when it knew its
// takeoff elevation and the ground beneath at least one sample; nothing otherwise.
std::optional<RouteGround> routeGround(const TerrainFigures& terrain, double heightLimit_m);

}  // namespace wayquill
