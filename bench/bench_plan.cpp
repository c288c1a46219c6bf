// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_plan.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <random>

#include "conversion/model/leg_step.h"

namespace wayquill::bench {
namespace {

// Radians per degree.
constexpr double kDegree = std::numbers::pi / 180.0;

// Writes `value` with `decimals` digits after the point into a stack buffer, then appends it.
void appendFixed(std::string& out, double value, int decimals) {
    char digits[64];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals)
            .ptr;
    out.append(digits, end);
}

struct Position {
    double latitude_deg;
    double longitude_deg;
    double altitude_m;
};

// The point `distance_m` away from `from` in direction `bearing` (radians from north).
Position destination(const Position& from, double distance_m, double bearing, double climb_m) {
    // Central angle of the leg in radians.
    const double angle = distance_m / kEarthRadius_m;
    const double latitude = from.latitude_deg * kDegree;
    const double longitude = from.longitude_deg * kDegree;
    // Great-circle destination; latitude first, since the longitude term needs its sine. Bearing 0
    // (north) adds the angle to the latitude and atan2(0, …) keeps the longitude.
    const double toLatitude = std::asin(std::sin(latitude) * std::cos(angle) +
                                        std::cos(latitude) * std::sin(angle) * std::cos(bearing));
    const double toLongitude =
        longitude + std::atan2(std::sin(bearing) * std::sin(angle) * std::cos(latitude),
                               std::cos(angle) - std::sin(latitude) * std::sin(toLatitude));
    return {toLatitude / kDegree, toLongitude / kDegree, from.altitude_m + climb_m};
}

// Only the first waypoint goes without a leading comma, so the array stays valid JSON; speed, tilt
// action and flags are fixed.
void appendWaypoint(std::string& out, const Position& at, double yaw_deg, bool first) {
    out += first ? "\n    " : ",\n    ";
    out += "{\"latitude\": ";
    appendFixed(out, at.latitude_deg, 7);
    out += ", \"longitude\": ";
    appendFixed(out, at.longitude_deg, 7);
    out += ", \"altitude\": ";
    appendFixed(out, at.altitude_m, 1);
    out += ", \"speed\": 8, \"yaw\": ";
    appendFixed(out, yaw_deg, 2);
    out +=
        ", \"lastYaw\": 0, \"continue\": true, \"followPOI\": false, \"follow\": 0, "
        "\"actions\": [{\"type\": \"TILT\", \"angle\": -90, \"speed\": 10}]}";
}

}  // namespace

std::string makeSurveyPlan(std::size_t waypointCount, std::uint64_t seed, double legScale) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> legLength_m(450.0, 550.0);
    std::uniform_real_distribution<double> bearing(0.0, 2.0 * std::numbers::pi);
    std::uniform_real_distribution<double> climb_m(-5.0, 5.0);

    std::string plan =
        "{\"title\": \"Benchmark survey\", \"version\": \"1\", \"date\": 1583580000000,\n"
        " \"product\": \"ANAFI_4K\", \"uuid\": \"6d3f2a10-9b4c-4e21-8f7a-52c1d0e9ab34\",\n"
        " \"zoomLevel\": 17.25, \"rotation\": 0, \"tilt\": 0, \"mapType\": \"satellite\",\n"
        " \"progressive_course_activated\": false, \"dirty\": false,\n"
        " \"plan\": {\"takeoff\": [], \"poi\": [], \"wayPoints\": [";
    Position at{47.3769, 8.5417, 60.0};
    for (std::size_t i = 0; i < waypointCount; ++i) {
        // Draws come in a fixed order (heading, climb, leg length), the first waypoint's heading
        // too, so a seed fixes the plan.
        const double heading = bearing(random);
        if (i > 0) {
            double climb = climb_m(random);
            // Stay between 20 and 150 m, as a survey flight does.
            if (at.altitude_m + climb < 20.0 || at.altitude_m + climb > 150.0) climb = -climb;
            at = destination(at, legLength_m(random) * legScale, heading, climb);
        }
        // Yaw is the heading of the arriving leg, 0 to 360 degrees.
        appendWaypoint(plan, at, heading / kDegree, i == 0);
    }
    // Closes the array, the plan and the root object; zero waypoints leave the array empty.
    plan += "\n ]}}\n";
    return plan;
}

}  // namespace wayquill::bench
