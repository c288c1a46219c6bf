// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "conversion/failures/failure.h"
#include "conversion/model/plan_model.h"
#include "conversion/model/terrain_figures.h"

namespace wayquill {

// The heights of a route that follows the ground.
struct FollowSettings {
    // H: the height above ground to keep, 1..1000 m; 0: each waypoint's own altitude read as its
    // height above the ground, interpolated along each leg by horizontal distance.
    double height_m = 0.0;
    // T: the band around H, 1..50 m.
    double tolerance_m = 5.0;
};

// What a new plan that follows the ground is made from.
struct FollowRequest {
    std::string planFileName{};  // for the messages only
    // The ground (required), the terrain folder for the messages, the typed takeoff elevation and
    // the height limit (0: none); the rest is not looked at.
    TerrainRequest terrain{};
    FollowSettings settings{};
};

// A waypoint of the new plan.
struct FollowedWaypoint {
    double latitude_deg = 0.0;
    double longitude_deg = 0.0;
    double altitude_m = 0.0;  // above takeoff, as the plan keeps it; unrounded
    // Kept: its index among the plan's waypoints. Added: the index of the waypoint its leg leads
    // to, whose object it copies.
    std::size_t planWaypoint = 0;
    bool added = false;
};

// The new route: the plan's waypoints, each H above the ground, with the waypoints added between
// them, in route order.
struct FollowedRoute {
    std::vector<FollowedWaypoint> waypoints{};
    std::size_t addedCount = 0;
    TakeoffElevation takeoff{};
};

using FollowOutcome = std::variant<FollowedRoute, FollowRefused>;

// The route of a plan made to follow the ground: every waypoint of the plan gets the altitude that
// puts it H above the ground, and from each waypoint the next one added sits at the farthest
// sample of the leg (the route's samples, terrain_figures.h) for which the straight line from it
// keeps every sample between within the band (H - T to H + T above the ground, never above the
// height limit), H above the ground. Or why no such plan can be made. Pure: the ground is asked
// through the request's GroundSource, once for each sample; the work is one pass over a leg's
// samples for each waypoint added, its memory one leg's samples. A plan whose waypoint section
// failed at an altitude that is no number is refused with AltitudeNotNumber; with one height for
// the whole route its caller may read it again with those altitudes made numbers
// (planWithNumberAltitudes) and follow that.
FollowOutcome followTerrain(const PlanModel& model, const FollowRequest& request);

}  // namespace wayquill
