// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/model/geo_point.h"
#include "conversion/model/plan_model.h"
#include "conversion/model/terrain_figures.h"

namespace wayquill {

// A waypoint of the KML document: one the GPX track goes through.
struct KmlWaypoint {
    GeoPoint position{};  // degrees; metres above takeoff
    // The texts of its speed and actions as the waypoint table shows them.
    std::string speed{};
    std::string actions{};
    // The ground beneath it, metres above sea level, when known.
    std::optional<double> ground_m{};
};

// A point of interest of the KML document: one the GPX file holds.
struct KmlPointOfInterest {
    double latitude_deg = 0.0;
    double longitude_deg = 0.0;
    // Metres above takeoff: the value of the point's elevation in the GPX file (heights above
    // takeoff); nothing when that element has no elevation.
    std::optional<double> altitude_m{};
    // The ground beneath it, metres above sea level, when known.
    std::optional<double> ground_m{};
};

// What the KML document of one run shows.
struct KmlInput {
    std::string name{};  // the Document's: the plan's title, else the plan file's name
    // Metres above sea level of the takeoff point, when known: then every height is written
    // above sea level, else above takeoff and drawn above the ground beneath.
    std::optional<double> takeoffElevation_m{};
    // How the takeoff elevation is known ("typed", "ground at waypoint 1"); shown after it.
    std::string takeoffSource{};
    std::vector<KmlWaypoint> waypoints{};
    std::vector<KmlPointOfInterest> pointsOfInterest{};
};

// The KML input of a plan's model and its terrain figures, with the same waypoints and points of
// interest as its GPX text, read from its model, and its takeoff elevation; the ground beneath each
// point as the run's terrain figures answered it.
KmlInput kmlInputOf(const PlanModel& model, const TerrainFigures& terrain,
                    std::string_view planFileName);

}  // namespace wayquill
