// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/output/kml_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "conversion/model/plan_sections.h"
#include "conversion/output/file_names.h"
#include "conversion/output/gpx_value_text.h"

namespace wayquill {
namespace {

// The value of the elevation text the GPX file holds for the point (a decimal, "+5", "5." and
// ".5" included), or nothing when it holds none.
std::optional<double> gpxElevation_m(const PointOfInterest& point) {
    // Dereferences altitudeText, so the point must hold one; kmlInputOf calls this only for points
    // whose complete() is true.
    const std::optional<std::string> text = poiElevationText(*point.altitudeText, point.altitude_m);
    if (!text) return std::nullopt;
    std::string_view digits = *text;
    // std::from_chars does not accept a leading '+', so it is dropped first: "+5" then parses as
    // 5.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A text with characters left after the number, or one from_chars cannot read, gives nothing
    // rather than a partial value: "5m" yields nothing, not 5.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

KmlInput kmlInputOf(const PlanModel& model, const TerrainFigures& terrain,
                    std::string_view planFileName) {
    KmlInput input;
    if (const auto& takeoff = terrain.takeoff) {
        input.takeoffElevation_m = takeoff->elevation_m;
        input.takeoffSource = takeoff->typed ? "typed" : "ground at waypoint 1";
    }
    // The run's answers of the ground, in the order of the waypoints and the points.
    const auto groundOf = [](const std::vector<double>& answers,
                             std::size_t i) -> std::optional<double> {
        // An index past the answers, or a NaN answer, means the ground there is unknown.
        if (i >= answers.size() || std::isnan(answers[i])) return std::nullopt;
        return answers[i];
    };
    input.name = model.meta.title.value_or("");
    // A missing title and an empty one both fall back to the plan file's last component.
    if (input.name.empty()) input.name = lastComponent(planFileName);

    const std::span<const Waypoint> waypoints = model.trackWaypoints();
    input.waypoints.reserve(waypoints.size());
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        WaypointShownTexts texts = shownTextsOf(waypoints[i]);
        input.waypoints.push_back({.position = waypoints[i].position,
                                   .speed = std::move(texts.speed),
                                   .actions = std::move(texts.actions),
                                   .ground_m = groundOf(terrain.waypointGround_m, i)});
    }
    for (const PointOfInterest& point : model.pointsOfInterest) {
        // Skipped points take no ground answer: the index is the count of points kept so far, so
        // if point 2 of 3 is incomplete, point 3 reads answer 1.
        if (!point.complete()) continue;
        input.pointsOfInterest.push_back(
            {.latitude_deg = *point.latitude_deg,
             .longitude_deg = *point.longitude_deg,
             .altitude_m = gpxElevation_m(point),
             .ground_m = groundOf(terrain.pointGround_m, input.pointsOfInterest.size())});
    }
    return input;
}

}  // namespace wayquill
