// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "conversion/failures/failure.h"
#include "conversion/model/ground_source.h"
#include "conversion/model/plan_model.h"
#include "conversion/model/relief_grid.h"

namespace wayquill {

// What a run knows and asks of the ground beneath the route.
struct TerrainRequest {
    // The terrain tiles; nothing: no terrain folder at all. Asked only while the figures are
    // worked out: they carry the answers.
    GroundSource* ground = nullptr;
    // The relief grid around the route is asked too (the window's route picture shades it).
    bool relief = false;
    std::string folder{};                             // the terrain folder, for the messages
    std::optional<double> typedTakeoffElevation_m{};  // metres above sea level, as typed
    double heightLimit_m = 120.0;                     // above ground; 0: no check
    int battery_min = 0;                              // battery flight time; 0: none
    bool seaLevelGpx = false;                         // GPX heights above sea level
};

struct TakeoffElevation {
    double elevation_m = 0.0;
    bool typed = false;  // else the ground at waypoint 1
};

// A point of the route where the ground is looked at: each waypoint, and along each leg the
// points k/N of the way (N = ceil(horizontal distance / 10 m)), interpolated linearly.
struct RouteSample {
    double latitude_deg = 0.0;
    double longitude_deg = 0.0;
    double altitude_m = 0.0;  // above takeoff
    double distance_m = 0.0;  // ground distance from waypoint 1 along the route
    std::optional<double> ground_m{};
};

// The samples of the leg that leads to a waypoint: the point k/N of the way for k = 0..N (k = 0 is
// the waypoint before, k = N the waypoint itself), N = ceil(the leg's horizontal distance / 10 m);
// latitude, longitude, altitude and distance interpolated linearly, as the additional trackpoints
// are. N is 0 for a leg of no length.
struct LegSamples {
    std::int64_t steps = 0;  // N
    GeoPoint from{};
    double latitudeStep_deg = 0.0;
    double longitudeStep_deg = 0.0;
    double altitudeStep_m = 0.0;
    double distanceStep_m = 0.0;

    GroundPoint pointAt(std::int64_t k) const {
        const double factor = static_cast<double>(k);
        return {factor * latitudeStep_deg + from.latitude_deg,
                factor * longitudeStep_deg + from.longitude_deg};
    }
    double altitudeAt_m(std::int64_t k) const {
        return static_cast<double>(k) * altitudeStep_m + from.altitude_m;
    }
    // From the leg's start.
    double distanceAt_m(std::int64_t k) const { return static_cast<double>(k) * distanceStep_m; }
};
LegSamples legSamplesOf(const Waypoint& previous, const Waypoint& current);

// The takeoff elevation as a run finds it: the typed one, else the ground at waypoint 1; or why
// it is unknown.
struct TakeoffFinding {
    std::optional<TakeoffElevation> takeoff{};
    std::optional<TakeoffUnknown> unknown{};
};
TakeoffFinding findTakeoffElevation(std::span<const Waypoint> waypoints,
                                    const TerrainRequest& request);

// A source that the summary's terrain row names: a tile with its state, or an elevation model.
struct TerrainSource {
    TileKey tile{};
    TileState state = TileState::Present;
    std::string model{};  // the model's file name; empty: the tile
};

// The terrain of one run: the takeoff elevation, the ground along the route for the pictures, and
// the figures of the summary's terrain rows.
struct TerrainFigures {
    // At most this many samples are kept for the pictures (each waypoint's among them); the
    // figures are worked out from all of them.
    static constexpr std::size_t kMostProfileSamples = 4096;

    std::optional<TakeoffElevation> takeoff{};
    // Why there is no takeoff elevation (no ground known at waypoint 1, ...); nothing when known.
    std::optional<TakeoffUnknown> takeoffUnknown{};
    // Samples in route order with the ground beneath them, thinned evenly on long routes; empty
    // without terrain tiles.
    std::vector<RouteSample> profile{};
    std::optional<std::pair<double, double>> heightAboveGround_m{};  // lowest, highest
    // Legs with a sample above the limit, and the highest height above ground among them; nothing
    // without a limit or without ground.
    std::optional<std::pair<std::int64_t, double>> aboveLimit{};
    std::vector<std::pair<TileKey, TileState>> tiles{};  // in the order first met
    // What answered the route's samples, in the order first met: a model, or where none did, the
    // sample's tile; then the folder's models that cannot be read.
    std::vector<TerrainSource> sources{};
    // The tiles of the samples that a model answered: the relief is asked there too.
    std::vector<TileKey> modelTiles{};
    // The ground beneath each waypoint whose position was read, and beneath each point of
    // interest read whole, in plan order; not-a-number where unknown, empty without terrain.
    std::vector<double> waypointGround_m{};
    std::vector<double> pointGround_m{};
    // The ground around the route, when asked and the takeoff elevation is known, from the tiles
    // the samples found present.
    ReliefGrid relief{};
};

// Everything the run asks of the ground, at once: the takeoff elevation, the ground beneath the
// route's samples and its figures, beneath each waypoint and point of interest, and the relief
// grid when asked. Without ground (no terrain folder) only a typed takeoff elevation is known.
TerrainFigures terrainFigures(const PlanModel& model, const TerrainRequest& request);

// The summary's rows beyond the plan's own: batteries, takeoff elevation (m), height above ground
// (m), above the height limit, terrain tiles; as (parameter, value) in this order.
std::vector<std::pair<std::string, std::string>> terrainRows(const TerrainFigures& terrain,
                                                             const TerrainRequest& request,
                                                             double flightTime_s,
                                                             bool hasWaypoints);

// "Elevations above sea level; takeoff at 512.3 m (ground at waypoint 1)", the GPX track's
// description in sea-level mode.
std::string seaLevelDescription(const TakeoffElevation& takeoff);

}  // namespace wayquill
