// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/model/flight_route.h"

#include "conversion/model/plan_model.h"

namespace wayquill {

FlightRoute flightRouteOf(const PlanModel& model) {
    FlightRoute route;
    // Only waypoints whose positions were read are taken, in plan order.
    const auto waypoints = model.positionedWaypoints();
    route.waypoints.reserve(waypoints.size());
    double distance_m = 0.0;
    for (const Waypoint& waypoint : waypoints) {
        // Each waypoint starts at the running total, so waypoint 1 and every waypoint without a
        // leg stay at their predecessor's distance.
        RouteWaypoint drawn{.position = waypoint.position, .distance_m = distance_m};
        if (waypoint.legBehind()) {
            // The total is raised by this leg before it is stored: legs of 100 m and 250 m give
            // 100 and 350.
            drawn.distance_m = distance_m += waypoint.leg.distance_m;
            drawn.legBehind = true;
            drawn.legDistance_m = waypoint.leg.distance_m;
        }
        route.waypoints.push_back(drawn);
    }
    for (const PointOfInterest& point : model.pointsOfInterest) {
        // The coordinates are dereferenced only after positioned() says the point was placed.
        if (point.positioned())
            route.pointsOfInterest.push_back({*point.latitude_deg, *point.longitude_deg});
    }
    return route;
}

}  // namespace wayquill
