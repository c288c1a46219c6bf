// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/model/terrain_figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <span>
#include <utility>

#include "conversion/model/flight_route.h"
#include "conversion/text/number_text.h"

namespace wayquill {
namespace {

// The route is looked at every 10 m along each leg.
constexpr double kSampleSpacing_m = 10.0;

// The metre figures of the rows are written with one decimal.
std::string metres(double value_m) { return fixedDecimal(value_m, 1); }

// Why the ground at waypoint 1 gives no takeoff elevation.
TakeoffUnknown noTakeoffReason(std::span<const Waypoint> waypoints, const TerrainRequest& request) {
    using Reason = TakeoffUnknown::Reason;
    // The reasons are checked in this order: no waypoints, then no folder, then the state of
    // waypoint 1's tile. Only a present tile that still answered nothing gives `NoGround`.
    if (waypoints.empty()) return {.reason = Reason::NoWaypoints};
    if (request.folder.empty()) return {.reason = Reason::NoTerrainFolder};
    const GeoPoint& first = waypoints.front().position;
    const TileKey key = tileKeyAt(first.latitude_deg, first.longitude_deg);
    // A folder that is not there holds no tile.
    const TileState state = request.ground ? request.ground->tileState(key) : TileState::Missing;
    switch (state) {
        case TileState::Missing:
            return {.reason = Reason::NoTile, .tile = key, .folder = request.folder};
        case TileState::Unreadable:
            return {.reason = Reason::TileUnreadable, .tile = key, .folder = request.folder};
        case TileState::Present:
            break;
    }
    return {.reason = Reason::NoGround};
}

// The samples between a leg's ends: the points k/N of the way, k = 1..N-1.
std::int64_t stepsOf(const Waypoint& waypoint) {
    // For example, a 25 m leg gives ceil(2.5) = 3 steps, with samples at 1/3 and 2/3 of the way. A
    // leg of 0 m gives 0 steps and no samples between its ends.
    return static_cast<std::int64_t>(std::ceil(waypoint.leg.distance_m / kSampleSpacing_m));
}

// An unknown side is ignored. The result is unknown only when both sides are.
std::optional<double> highest(std::optional<double> a, std::optional<double> b) {
    if (!a) return b;
    if (!b) return a;
    return std::max(*a, *b);
}

// One walk over the route's samples: each waypoint, and between the ends of each leg the points
// k/N of the way, interpolated as the additional trackpoints are.
class SampleWalk {
  public:
    // `ground_` dereferences `request.ground`, so the walk needs a ground source; `terrainFigures`
    // returns before the walk when there is none.
    SampleWalk(std::span<const Waypoint> waypoints, const TerrainRequest& request,
               TerrainFigures& figures)
        : waypoints_(waypoints), request_(request), ground_(*request.ground), figures_(figures) {
        // Counts every sample the walk will visit: each waypoint plus steps − 1 samples between
        // the ends of each leg, never fewer than 0.
        std::size_t count = waypoints.size();
        for (std::size_t i = 1; i < waypoints.size(); ++i) {
            if (waypoints[i].legBehind())
                count +=
                    static_cast<std::size_t>(std::max<std::int64_t>(stepsOf(waypoints[i]) - 1, 0));
        }
        // Every `stride_`-th sample is kept for the profile. For example, with fewer samples than
        // `kMostProfileSamples` the stride is 1 and every sample is kept. With 2.5 times as many,
        // the stride is 3. Waypoints are always kept on top of these, so the reservation allows up
        // to twice the most.
        stride_ = count / TerrainFigures::kMostProfileSamples + 1;
        figures.profile.reserve(std::min(count, 2 * TerrainFigures::kMostProfileSamples));
    }

    void walk() {
        // The ground under leg i is sampled with the distance before the leg, and then the
        // distance grows by the leg. The waypoint at the leg's end is visited afterwards, at the
        // new distance.
        const std::span<const Waypoint> waypoints = waypoints_;
        std::optional<double> previousAbove;
        double distance_m = 0.0;  // from waypoint 1 along the route
        for (std::size_t i = 0; i < waypoints.size(); ++i) {
            const Waypoint& current = waypoints[i];
            if (i > 0 && current.legBehind()) {
                const std::optional<double> legHighest =
                    highest(previousAbove, walkLeg(waypoints[i - 1], current, distance_m));
                distance_m += current.leg.distance_m;
                previousAbove = visitWaypoint(current, distance_m);
                countLeg(highest(legHighest, previousAbove));
            } else {
                previousAbove = visitWaypoint(current, distance_m);
                // A waypoint on no leg is a leg of its own.
                const bool legAhead = i + 1 < waypoints.size() && waypoints[i + 1].legBehind();
                if (!legAhead) countLeg(previousAbove);
            }
        }
        // The finding is left unset when no leg had a known height or no limit is set. With some
        // legs but none over the limit, it holds zero legs, which the rows show as "none".
        if (legsWithGround_ > 0 && request_.heightLimit_m > 0.0)
            figures_.aboveLimit = std::pair{legsAbove_, highestAbove_m_};
    }

  private:
    // The samples between a leg's ends, the ground asked for a block of them at a time; gives the
    // highest height above ground among them.
    std::optional<double> walkLeg(const Waypoint& previous, const Waypoint& current,
                                  double previousDistance_m) {
        const LegSamples samples = legSamplesOf(previous, current);
        const std::int64_t n = samples.steps;
        const GeoPoint& from = samples.from;
        const double latitudeStep = samples.latitudeStep_deg;
        const double longitudeStep = samples.longitudeStep_deg;
        const double altitudeStep = samples.altitudeStep_m;
        const double distanceStep = samples.distanceStep_m;
        const bool takeoffKnown = figures_.takeoff.has_value();
        const double takeoff_m = takeoffKnown ? figures_.takeoff->elevation_m : 0.0;
        std::optional<double> legHighest;
        // The samples k = 1..n−1 are taken in blocks of `kBlock`. For example, with n = 600 the
        // blocks are [1, 257), [257, 513) and [513, 600).
        for (std::int64_t first = 1; first < n; first += kBlock) {
            const std::int64_t end = std::min(n, first + kBlock);
            std::size_t count = 0;
            for (std::int64_t k = first; k < end; ++k, ++count) {
                const double factor = static_cast<double>(k);
                // Step times k plus start: the same interpolation the additional trackpoints use,
                // so the samples fall on them.
                points_[count] = {factor * latitudeStep + from.latitude_deg,
                                  factor * longitudeStep + from.longitude_deg};
            }
            ground_.answersAt_m(std::span(points_.data(), count), std::span(grounds_.data(), count),
                                std::span(models_.data(), count));
            // The heights above ground of the block: the lowest and highest kept here and merged
            // after it (both the first of equals, as one by one).
            bool anyAbove = false;
            double lowest = 0.0;
            double highest_m = 0.0;
            for (std::size_t j = 0; j < count; ++j) {
                const GroundPoint& point = points_[j];
                const double ground_m = grounds_[j];
                const double factor = static_cast<double>(first + static_cast<std::int64_t>(j));
                noteSource(point, models_[j]);
                // Counts down to the next kept sample. `keepSample` resets the count to `stride_`.
                if (--untilKept_ == 0) {
                    keepSample(point, factor * altitudeStep + from.altitude_m,
                               factor * distanceStep + previousDistance_m, ground_m);
                }
                // With no ground or no takeoff elevation, a sample gives no height above ground,
                // though it was still kept and its source noted.
                if (std::isnan(ground_m) || !takeoffKnown) continue;
                // Altitudes are taken from the takeoff, so takeoff plus altitude is the height
                // above sea level. For example, takeoff 300 m, altitude 50 m and ground 320 m give
                // 30 m.
                const double above =
                    takeoff_m + (factor * altitudeStep + from.altitude_m) - ground_m;
                if (!anyAbove) {
                    lowest = highest_m = above;
                    anyAbove = true;
                } else {
                    lowest = std::min(lowest, above);
                    highest_m = std::max(highest_m, above);
                }
            }
            if (anyAbove) {
                noteAbove(lowest, highest_m);
                legHighest = highest(legHighest, highest_m);
            }
        }
        return legHighest;
    }

    // Looks at the ground beneath a waypoint, a sample that is always kept for the pictures;
    // gives its height above ground where both are known.
    std::optional<double> visitWaypoint(const Waypoint& waypoint, double distance_m) {
        const GeoPoint& at = waypoint.position;
        const GroundPoint point{at.latitude_deg, at.longitude_deg};
        double ground_m = 0.0;
        int model = kNoModel;
        // `ground_m` is filled by `answersAt_m` for the single point.
        ground_.answersAt_m(std::span(&point, 1), std::span(&ground_m, 1), std::span(&model, 1));
        noteSource(point, model);
        // Decremented like any sample but kept regardless, so the stride count restarts at each
        // waypoint.
        --untilKept_;
        keepSample(point, at.altitude_m, distance_m, ground_m);
        // One entry per waypoint in walk order, not-a-number where the ground is unknown.
        figures_.waypointGround_m.push_back(ground_m);
        if (std::isnan(ground_m) || !figures_.takeoff) return std::nullopt;
        const double above = figures_.takeoff->elevation_m + at.altitude_m - ground_m;
        noteAbove(above, above);
        return above;
    }

    // Notes what answered a sample: the model, or where none did, the sample's tile; each when
    // it is not the last sample's, in the order first met.
    void noteSource(const GroundPoint& point, int model) {
        if (model == kNoModel) {
            // `lastBounds_` holds no tile before the first sample, so the first unanswered sample
            // always notes its tile.
            if (!lastBounds_.contains(point.latitude_deg, point.longitude_deg)) noteNewTile(point);
            return;
        }
        // Switching between already noted models only updates `lastModel_`; `noteNewModel` then
        // finds the model in `notedModels_`.
        if (model != lastModel_) noteNewModel(model);
        // The relief around the route asks the tiles where models answered.
        if (!lastModelBounds_.contains(point.latitude_deg, point.longitude_deg)) {
            const TileKey key = tileKeyAt(point.latitude_deg, point.longitude_deg);
            lastModelBounds_ = TileBounds(key);
            // Each tile appears once in `modelTiles`, even when a route leaves it and comes back.
            if (std::ranges::find(figures_.modelTiles, key) == figures_.modelTiles.end())
                figures_.modelTiles.push_back(key);
        }
    }

    void noteNewTile(const GroundPoint& point) {
        const TileKey key = tileKeyAt(point.latitude_deg, point.longitude_deg);
        lastBounds_ = TileBounds(key);
        auto& tiles = figures_.tiles;
        // A tile met again after leaving it is not listed a second time. `sources` receives it
        // together with its state, in the order first met.
        if (std::none_of(tiles.begin(), tiles.end(),
                         [&](const auto& tile) { return tile.first == key; })) {
            tiles.emplace_back(key, ground_.tileState(key));
            figures_.sources.push_back({key, tiles.back().second});
        }
    }

    void noteNewModel(int model) {
        lastModel_ = model;
        if (std::ranges::find(notedModels_, model) != notedModels_.end()) return;
        notedModels_.push_back(model);
        figures_.sources.push_back({.model = ground_.modelName(model)});
    }

    void keepSample(const GroundPoint& point, double altitude_m, double distance_m,
                    double ground_m) {
        figures_.profile.push_back({point.latitude_deg, point.longitude_deg, altitude_m, distance_m,
                                    std::isnan(ground_m) ? std::nullopt : std::optional(ground_m)});
        // Resetting to `stride_` here means the next kept sample is counted from this one,
        // including from a waypoint.
        untilKept_ = stride_;
    }

    // Widens the range of heights above ground by the lowest and highest of some samples.
    void noteAbove(double lowest, double highest_m) {
        auto& range = figures_.heightAboveGround_m;
        // The first note sets the range. Later notes only widen it.
        range = range
                    ? std::pair{std::min(range->first, lowest), std::max(range->second, highest_m)}
                    : std::pair{lowest, highest_m};
    }

    void countLeg(std::optional<double> highest_m) {
        // A leg whose height above ground is unknown throughout is neither counted as having
        // ground nor as above the limit.
        if (!highest_m) return;
        ++legsWithGround_;
        if (*highest_m > request_.heightLimit_m) {
            // The highest height is taken only among legs over the limit. The first such leg sets
            // it.
            highestAbove_m_ = legsAbove_ == 0 ? *highest_m : std::max(highestAbove_m_, *highest_m);
            ++legsAbove_;
        }
    }

    std::span<const Waypoint> waypoints_;
    const TerrainRequest& request_;
    GroundSource& ground_;
    TerrainFigures& figures_;
    std::size_t stride_ = 1;
    std::size_t untilKept_ = 1;
    TileBounds lastBounds_;     // of the tile of the last sample; none before the first
    int lastModel_ = kNoModel;  // the model of the last sample a model answered
    std::vector<int> notedModels_;
    TileBounds lastModelBounds_;  // of the tile of that sample
    static constexpr std::int64_t kBlock = 256;
    std::array<GroundPoint, kBlock> points_{};
    std::array<double, kBlock> grounds_{};
    std::array<int, kBlock> models_{};
    std::int64_t legsWithGround_ = 0;
    std::int64_t legsAbove_ = 0;
    double highestAbove_m_ = 0.0;
};

// The relief around the route from the tiles its samples found present; none where memory runs
// out, as the pictures can go without.
ReliefGrid reliefAround(const PlanModel& model, const TerrainFigures& figures,
                        GroundSource& ground) {
    // The present tiles are the tiles where models answered plus the read tiles found present,
    // each once.
    std::vector<TileKey> present = figures.modelTiles;
    for (const auto& [key, state] : figures.tiles) {
        if (state == TileState::Present && std::ranges::find(present, key) == present.end())
            present.push_back(key);
    }
    // With no tile present there is nothing to shade, and sampling is not tried.
    if (present.empty()) return {};
    try {
        return sampleRelief(ground, flightRouteOf(model), present);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace

// For example, a 25 m leg from altitude 10 m to 40 m gives 3 steps, `altitudeStep_m` 10 and
// `distanceStep_m` about 8.33. With 0 steps, only `steps` and `from` are set.
LegSamples legSamplesOf(const Waypoint& previous, const Waypoint& current) {
    LegSamples samples;
    samples.steps = stepsOf(current);
    const double steps = static_cast<double>(samples.steps);
    const GeoPoint& from = previous.position;
    const GeoPoint& at = current.position;
    samples.from = from;
    if (samples.steps <= 0) return samples;
    samples.latitudeStep_deg = (at.latitude_deg - from.latitude_deg) / steps;
    samples.longitudeStep_deg = (at.longitude_deg - from.longitude_deg) / steps;
    samples.altitudeStep_m = (at.altitude_m - from.altitude_m) / steps;
    samples.distanceStep_m = current.leg.distance_m / steps;
    return samples;
}

TakeoffFinding findTakeoffElevation(std::span<const Waypoint> waypoints,
                                    const TerrainRequest& request) {
    TakeoffFinding found;
    // A typed elevation wins. The ground at waypoint 1 is asked only when none was typed.
    if (request.typedTakeoffElevation_m) {
        found.takeoff = TakeoffElevation{*request.typedTakeoffElevation_m, true};
    }
    if (!found.takeoff && request.ground && !waypoints.empty()) {
        const GeoPoint& first = waypoints.front().position;
        if (const auto ground_m =
                request.ground->elevationAt_m(first.latitude_deg, first.longitude_deg))
            found.takeoff = TakeoffElevation{*ground_m, false};
    }
    // The reason is worked out only when neither source gave an elevation.
    if (!found.takeoff) found.unknown = noTakeoffReason(waypoints, request);
    return found;
}

TerrainFigures terrainFigures(const PlanModel& model, const TerrainRequest& request) {
    const std::span<const Waypoint> waypoints = model.positionedWaypoints();
    TerrainFigures figures;
    TakeoffFinding takeoff = findTakeoffElevation(waypoints, request);
    figures.takeoff = takeoff.takeoff;
    figures.takeoffUnknown = std::move(takeoff.unknown);
    // Without a ground source, only the takeoff findings are filled: there is no walk, no source
    // list, no point ground and no relief.
    if (!request.ground) return figures;
    figures.waypointGround_m.reserve(waypoints.size());
    SampleWalk(waypoints, request, figures).walk();
    // The models of the folder that cannot be read follow what answered, once each.
    if (!waypoints.empty()) {
        // Listed only when there are waypoints, matching `terrainRows`, which shows tiles only
        // then.
        for (std::string& name : request.ground->unreadableModels())
            figures.sources.push_back({.state = TileState::Unreadable, .model = std::move(name)});
    }
    for (const PointOfInterest& point : model.pointsOfInterest) {
        // Incomplete points are skipped, so `pointGround_m` lines up with the complete points
        // only, not with `pointsOfInterest` by index.
        if (!point.complete()) continue;
        figures.pointGround_m.push_back(
            request.ground->elevationAt_m(*point.latitude_deg, *point.longitude_deg)
                .value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    // The pictures draw the ground only with the takeoff elevation known.
    if (request.relief && figures.takeoff)
        figures.relief = reliefAround(model, figures, *request.ground);
    return figures;
}

std::vector<std::pair<std::string, std::string>> terrainRows(const TerrainFigures& terrain,
                                                             const TerrainRequest& request,
                                                             double flightTime_s,
                                                             bool hasWaypoints) {
    std::vector<std::pair<std::string, std::string>> rows;
    std::string batteries;
    // The number of batteries is rounded up. For example, 1500 s of flight on 20-minute (1200 s)
    // batteries gives ceil(1.25) = 2. A negative flight time counts as 0. With no battery time
    // set, the row stays empty.
    if (request.battery_min > 0) {
        const double battery_s = request.battery_min * 60.0;
        // More batteries than any plan deserves are shown as "over".
        const double count = std::ceil(std::max(flightTime_s, 0.0) / battery_s);
        // The limit keeps the count well inside what `std::int64_t` holds before the cast.
        batteries = count < 1e15 ? std::to_string(static_cast<std::int64_t>(count))
                                 : std::string("over 1000000000000000");
        batteries += " (" + flightTimeText(battery_s, 0) + " each)";
    }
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
        // For example, "none", "1 leg, up to 42.0" or "3 legs, up to 57.5".
        aboveLimit = legs == 0 ? "none"
                               : std::to_string(legs) + (legs == 1 ? " leg" : " legs") +
                                     ", up to " + metres(highest_m);
    }
    rows.emplace_back("above the height limit", std::move(aboveLimit));

    std::string tiles;
    // Each source is shown by its model name where it has one, otherwise by its tile name, and its
    // state is added only when the tile is missing or unreadable.
    if (request.ground && hasWaypoints) {
        for (const TerrainSource& source : terrain.sources) {
            if (!tiles.empty()) tiles += ", ";
            tiles += source.model.empty() ? tileName(source.tile) : source.model;
            if (source.state == TileState::Missing) tiles += " (missing)";
            if (source.state == TileState::Unreadable) tiles += " (unreadable)";
        }
    }
    rows.emplace_back("terrain tiles", std::move(tiles));
    return rows;
}

// The same wording as the takeoff row, for the pictures that draw heights above sea level.
std::string seaLevelDescription(const TakeoffElevation& takeoff) {
    return "Elevations above sea level; takeoff at " + metres(takeoff.elevation_m) + " m " +
           (takeoff.typed ? "(typed)" : "(ground at waypoint 1)");
}

}  // namespace wayquill
