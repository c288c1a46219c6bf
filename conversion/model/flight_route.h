// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "conversion/model/geo_point.h"

namespace wayquill {

struct PlanModel;

// A waypoint as the pictures draw it.
struct RouteWaypoint {
    GeoPoint position;
    // Ground distance from waypoint 1 along the route: the sum of the kept leg distances up to and
    // including this waypoint's leg. A waypoint without a leg stays at its predecessor's distance.
    double distance_m = 0.0;
    // A leg leads here from the waypoint before (the leg step did not write "###").
    bool legBehind = false;
    // That leg's kept horizontal distance, unrounded; 0 without a leg.
    double legDistance_m = 0.0;
};

struct RoutePoint {
    double latitude_deg = 0.0;
    double longitude_deg = 0.0;
};

// The positions of one run, in plan order: what the route and altitude pictures draw.
struct FlightRoute {
    std::vector<RouteWaypoint> waypoints;
    std::vector<RoutePoint> pointsOfInterest;
};

// The route of a plan's model: the waypoints and points of interest whose positions were read.
FlightRoute flightRouteOf(const PlanModel& model);

}  // namespace wayquill
