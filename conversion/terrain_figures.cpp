// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/terrain_figures.h"

#include <algorithm>
#include <cmath>

#include "conversion/number_text.h"

namespace wayquill {
namespace {

// The route is looked at every 10 m along each leg.
constexpr double kSampleSpacing_m = 10.0;

// Heights and elevations are shown with one decimal place, as fixedDecimal rounds them; for
// example, 153.26 is shown as "153.3".
std::string metres(double value_m) { return fixedDecimal(value_m, 1); }

// The samples of the route: each waypoint, and between the ends of each leg the points k/N of the
// way, interpolated as the additional trackpoints are.
std::vector<RouteSample> routeSamples(const FlightRoute& route) {
    std::vector<RouteSample> samples;
    const std::vector<RouteWaypoint>& waypoints = route.waypoints;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const RouteWaypoint& current = waypoints[i];
        if (i > 0 && current.legBehind) {
            const RouteWaypoint& previous = waypoints[i - 1];
            // A leg is cut into ceil(distance / 10 m) equal steps. For example, a 25 m leg gives 3
            // steps, with points at 8.33 m and 16.67 m and then the waypoint itself. A leg of 0 m
            // gives no points between its ends.
            const double steps = std::ceil(current.legDistance_m / kSampleSpacing_m);
            const auto n = static_cast<std::int64_t>(steps);
            const double latitudeStep =
                (current.position.latitude_deg - previous.position.latitude_deg) / steps;
            const double longitudeStep =
                (current.position.longitude_deg - previous.position.longitude_deg) / steps;
            const double altitudeStep =
                (current.position.altitude_m - previous.position.altitude_m) / steps;
            const double distanceStep = current.legDistance_m / steps;
            // Only the inner points k = 1..n-1 are added here; the end waypoint is pushed below,
            // so it is never added twice.
            for (std::int64_t k = 1; k < n; ++k) {
                const double factor = static_cast<double>(k);
                // A sample's distance continues from the previous waypoint's distance along the
                // route, so samples stay ordered by distance.
                samples.push_back({factor * latitudeStep + previous.position.latitude_deg,
                                   factor * longitudeStep + previous.position.longitude_deg,
                                   factor * altitudeStep + previous.position.altitude_m,
                                   factor * distanceStep + previous.distance_m});
            }
        }
        samples.push_back({current.position.latitude_deg, current.position.longitude_deg,
                           current.position.altitude_m, current.distance_m});
    }
    return samples;
}

// Why the ground at waypoint 1 gives no takeoff elevation.
std::string noTakeoffReason(const FlightRoute& route, const TerrainRequest& request) {
    // The reasons are tried in this order, so the first missing thing is the one reported.
    if (route.waypoints.empty()) return "the plan has no waypoints";
    if (request.folder.empty()) return "no terrain folder";
    const GeoPoint& first = route.waypoints.front().position;
    const TileKey key = tileKeyAt(first.latitude_deg, first.longitude_deg);
    // A folder that is not there holds no tile.
    const TileState state = request.ground ? request.ground->tileState(key) : TileState::Missing;
    switch (state) {
        case TileState::Missing:
            return "no terrain tile " + tileName(key) + " in \"" + request.folder + "\"";
        case TileState::Unreadable:
            return "the terrain tile " + tileName(key) + " in \"" + request.folder +
                   "\" is unreadable";
        case TileState::Present:
            break;
    }
    // The tile is there, but no elevation is known at waypoint 1's position.
    return "no ground known at waypoint 1";
}

// The legs above the height limit: each leg's samples are its two end waypoints and the points
// between; a waypoint on no leg is a leg of its own.
std::optional<std::pair<std::int64_t, double>> legsAboveLimit(
    const FlightRoute& route, const std::vector<RouteSample>& samples, double takeoff_m,
    double limit_m) {
    // The legs found above the limit and the highest height among them; anyGround tells "no ground
    // anywhere" apart from "no leg above".
    std::int64_t legs = 0;
    double highest_m = 0.0;
    bool anyGround = false;
    // The highest height above ground of samples [from, to], nothing where no ground is known.
    const auto highestIn = [&](std::size_t from, std::size_t to) {
        std::optional<double> highest;
        for (std::size_t s = from; s <= to; ++s) {
            if (!samples[s].ground_m) continue;
            // The sample's altitude counts from takeoff. For example, takeoff at 500 m, altitude
            // 120 m and ground at 450 m give 170 m above ground.
            const double above = takeoff_m + samples[s].altitude_m - *samples[s].ground_m;
            highest = highest ? std::max(*highest, above) : above;
        }
        return highest;
    };
    const auto count = [&](std::optional<double> highest) {
        if (!highest) return;
        anyGround = true;
        if (*highest > limit_m) {
            ++legs;
            // The first leg over the limit sets the highest height, and later legs can only raise
            // it.
            highest_m = legs == 1 ? *highest : std::max(highest_m, *highest);
        }
    };
    // Where each waypoint's own sample stands among the samples.
    std::size_t at = 0;
    std::size_t previousAt = 0;
    const std::vector<RouteWaypoint>& waypoints = route.waypoints;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (i > 0 && waypoints[i].legBehind) {
            // routeSamples adds ceil(d / 10) - 1 inner points plus the waypoint, so this waypoint
            // sits n samples after the previous one. The max with 1 matches a 0 m leg, which still
            // adds the waypoint itself. The range [previousAt, at] includes both end waypoints, so
            // a shared waypoint counts in both legs.
            const auto n = static_cast<std::size_t>(
                std::max(std::ceil(waypoints[i].legDistance_m / kSampleSpacing_m), 1.0));
            at = previousAt + n;
            count(highestIn(previousAt, at));
        } else {
            // A waypoint with no leg behind has no inner points, so its sample directly follows
            // the previous waypoint's sample.
            at = i == 0 ? 0 : previousAt + 1;
            const bool legAhead = i + 1 < waypoints.size() && waypoints[i + 1].legBehind;
            // A waypoint with a leg ahead is covered by that leg, so only a waypoint on no leg is
            // counted alone.
            if (!legAhead) count(highestIn(at, at));
        }
        previousAt = at;
    }
    // If no counted sample had known ground, nothing is said about the limit, rather than
    // reporting "none".
    if (!anyGround) return std::nullopt;
    return std::pair{legs, highest_m};
}

}  // namespace

TerrainFigures terrainFigures(const FlightRoute& route, const TerrainRequest& request) {
    TerrainFigures figures;
    // A typed takeoff elevation comes before the ground at waypoint 1.
    if (request.typedTakeoffElevation_m) {
        figures.takeoff = TakeoffElevation{*request.typedTakeoffElevation_m, true};
    }
    // Without ground there are no samples, heights or tiles; a reason is given only when no
    // takeoff elevation was typed.
    if (!request.ground) {
        if (!figures.takeoff) figures.takeoffUnknownBecause = noTakeoffReason(route, request);
        return figures;
    }
    Ground& ground = *request.ground;
    figures.samples = routeSamples(route);
    // Tiles are listed once each, in the order the route first meets them. Consecutive samples in
    // the same tile skip the search.
    std::optional<TileKey> lastKey;
    for (RouteSample& sample : figures.samples) {
        const TileKey key = tileKeyAt(sample.latitude_deg, sample.longitude_deg);
        if (key != lastKey) {
            lastKey = key;
            const bool met = std::any_of(figures.tiles.begin(), figures.tiles.end(),
                                         [&](const auto& tile) { return tile.first == key; });
            if (!met) figures.tiles.emplace_back(key, ground.tileState(key));
        }
        sample.ground_m = ground.elevationAt_m(sample.latitude_deg, sample.longitude_deg);
    }
    if (!figures.takeoff) {
        // A route with waypoints always has a first sample, which is waypoint 1, so front() is
        // only reached when the route is not empty.
        if (!route.waypoints.empty() && figures.samples.front().ground_m) {
            figures.takeoff = TakeoffElevation{*figures.samples.front().ground_m, false};
        } else {
            figures.takeoffUnknownBecause = noTakeoffReason(route, request);
            // With no takeoff elevation, heights cannot be computed, so the height range and the
            // limit figures stay empty.
            return figures;
        }
    }
    const double takeoff_m = figures.takeoff->elevation_m;
    for (const RouteSample& sample : figures.samples) {
        if (!sample.ground_m) continue;
        const double above = takeoff_m + sample.altitude_m - *sample.ground_m;
        auto& range = figures.heightAboveGround_m;
        // Only samples with known ground widen the minimum..maximum range.
        range = range ? std::pair{std::min(range->first, above), std::max(range->second, above)}
                      : std::pair{above, above};
    }
    // A height limit of 0 or less turns the limit check off, and aboveLimit stays empty.
    if (request.heightLimit_m > 0.0) {
        figures.aboveLimit =
            legsAboveLimit(route, figures.samples, takeoff_m, request.heightLimit_m);
    }
    return figures;
}

std::vector<std::pair<std::string, std::string>> terrainRows(const TerrainFigures& terrain,
                                                             const TerrainRequest& request,
                                                             double flightTime_s,
                                                             bool hasWaypoints) {
    std::vector<std::pair<std::string, std::string>> rows;
    std::string batteries;
    if (request.battery_min > 0) {
        const double battery_s = request.battery_min * 60.0;
        // More batteries than any plan deserves are shown as "over".
        const double count = std::ceil(std::max(flightTime_s, 0.0) / battery_s);
        batteries = count < 1e15 ? std::to_string(static_cast<std::int64_t>(count))
                                 : std::string("over 1000000000000000");
        batteries += " (" + flightTimeText(battery_s, 0) + " each)";
    }
    // The five rows always come in the same order; a figure that is not known gives an empty text.
    rows.emplace_back("batteries", std::move(batteries));

    std::string takeoff;
    if (terrain.takeoff) {
        takeoff = metres(terrain.takeoff->elevation_m) +
                  (terrain.takeoff->typed ? " (typed)" : " (ground at waypoint 1)");
    }
    rows.emplace_back("takeoff elevation (m)", std::move(takeoff));

    rows.emplace_back("height above ground (m)",
                      terrain.heightAboveGround_m
                          ? metres(terrain.heightAboveGround_m->first) + " .. " +
                                metres(terrain.heightAboveGround_m->second)
                          : "");

    std::string aboveLimit;
    if (terrain.aboveLimit) {
        const auto [legs, highest_m] = *terrain.aboveLimit;
        // For example, two legs whose highest point is 153.26 m give "2 legs, up to 153.3".
        aboveLimit = legs == 0 ? "none"
                               : std::to_string(legs) + (legs == 1 ? " leg" : " legs") +
                                     ", up to " + metres(highest_m);
    }
    rows.emplace_back("above the height limit", std::move(aboveLimit));

    std::string tiles;
    // The tiles are listed only when ground was asked and the route has waypoints.
    if (request.ground && hasWaypoints) {
        for (const auto& [key, state] : terrain.tiles) {
            if (!tiles.empty()) tiles += ", ";
            tiles += tileName(key);
            if (state == TileState::Missing) tiles += " (missing)";
            if (state == TileState::Unreadable) tiles += " (unreadable)";
        }
    }
    rows.emplace_back("terrain tiles", std::move(tiles));
    return rows;
}

std::string seaLevelDescription(const TakeoffElevation& takeoff) {
    return "Elevations above sea level; takeoff at " + metres(takeoff.elevation_m) + " m " +
           (takeoff.typed ? "(typed)" : "(ground at waypoint 1)");
}

}  // namespace wayquill
