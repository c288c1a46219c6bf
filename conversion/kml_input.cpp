// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/kml_input.h"

#include <algorithm>
#include <charconv>

#include "conversion/file_names.h"
#include "conversion/gpx_value_text.h"

namespace wayquill {
namespace {

// The plan's title as the meta table holds it; empty when the meta section did not get to it.
std::string_view titleOf(const PlanTable& meta) {
    for (std::size_t row = 1; row < meta.rowCount(); ++row) {
        if (meta.cell(0, row) == "title") return meta.cell(1, row);
    }
    return {};
}

// The value of the elevation text the GPX file holds for the point (a decimal, "+5", "5." and
// ".5" included), or nothing when it holds none.
std::optional<double> gpxElevation_m(const PointOfInterestReading& point) {
    const std::optional<std::string> text = poiElevationText(point.altitudeText, point.altitude_m);
    if (!text) return std::nullopt;
    std::string_view digits = *text;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

KmlInput kmlInputOf(const ConversionResult& result, std::string_view planFileName, Ground* ground) {
    KmlInput input;
    if (const auto& takeoff = result.terrain.takeoff) {
        input.takeoffElevation_m = takeoff->elevation_m;
        input.takeoffSource = takeoff->typed ? "typed" : "ground at waypoint 1";
    }
    const auto groundAt = [&](double latitude_deg, double longitude_deg) {
        return ground ? ground->elevationAt_m(latitude_deg, longitude_deg) : std::nullopt;
    };
    input.name = titleOf(result.tables.meta);
    if (input.name.empty()) input.name = lastComponent(planFileName);

    const PlanTable& table = result.tables.waypoints;
    const auto& route = result.route.waypoints;
    // Row i + 1 of the table is the route's waypoint i: the section ends at the first failure.
    const std::size_t count =
        std::min({result.trackWaypointCount, route.size(), table.rowCount() - 1});
    input.waypoints.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const GeoPoint& position = route[i].position;
        input.waypoints.push_back(
            {.position = position,
             .speed = table.cell(WaypointColumn::Speed, i + 1),
             .actions = table.cell(WaypointColumn::Actions, i + 1),
             .ground_m = groundAt(position.latitude_deg, position.longitude_deg)});
    }
    input.pointsOfInterest.reserve(result.pointsOfInterest.size());
    for (const PointOfInterestReading& point : result.pointsOfInterest) {
        input.pointsOfInterest.push_back(
            {.latitude_deg = point.latitude_deg,
             .longitude_deg = point.longitude_deg,
             .altitude_m = gpxElevation_m(point),
             .ground_m = groundAt(point.latitude_deg, point.longitude_deg)});
    }
    return input;
}

}  // namespace wayquill
