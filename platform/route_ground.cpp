// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/route_ground.h"

#include <algorithm>

namespace wayquill {

std::optional<RouteGround> routeGround(const TerrainFigures& terrain, double heightLimit_m) {
    // Without the takeoff elevation no height above sea level can be formed, and without any known
    // sample there would be no band to draw; either gives no ground. The profile and relief are
    // copied into the result.
    if (!terrain.takeoff) return std::nullopt;
    const auto known = [](const RouteSample& sample) { return sample.ground_m.has_value(); };
    if (std::none_of(terrain.profile.begin(), terrain.profile.end(), known)) return std::nullopt;
    return RouteGround{.takeoff_m = terrain.takeoff->elevation_m,
                       .heightLimit_m = heightLimit_m,
                       .profile = terrain.profile,
                       .relief = terrain.relief};
}

}  // namespace wayquill
