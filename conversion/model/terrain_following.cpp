// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/model/terrain_following.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "conversion/failures/errors.h"
#include "conversion/reading/coordinate_readings.h"
#include "conversion/reading/plan_document.h"

namespace wayquill {
namespace {

using Reason = FollowRefused::Reason;

// A line that misses the band by less than this (metres per metre of slope) still keeps it: the
// arithmetic's last bits decide nothing.
constexpr double kSlopeSlack = 1e-9;

// A leg whose kept distance is 0 although its ends lie farther apart than this was not measured
// (over 30 km): its samples are not known.
constexpr double kUnmeasuredLeg_m = 1000.0;

// A rough distance for telling legs of no length from unmeasured ones.
double roughDistance_m(const GeoPoint& a, const GeoPoint& b) {
    constexpr double kMetresPerDegree = 111195.0;
    const double latitude = (a.latitude_deg + b.latitude_deg) / 2.0 * 3.14159265358979 / 180.0;
    const double north_m = (b.latitude_deg - a.latitude_deg) * kMetresPerDegree;
    const double east_m =
        (b.longitude_deg - a.longitude_deg) * kMetresPerDegree * std::cos(latitude);
    return std::hypot(north_m, east_m);
}

// Whether the members latitude and longitude of a waypoint read: then a waypoint that failed
// before it was positioned failed at its altitude.
bool positionReads(const Waypoint& waypoint) {
    try {
        readLatitude_deg(memberLookup(waypoint.value, "latitude"));
        readLongitude_deg(memberLookup(waypoint.value, "longitude"));
        return true;
    } catch (const ConversionError&) {
        return false;
    }
}

// Why the plan as read cannot be followed at all; nothing when it can.
std::optional<FollowRefused> planRefusal(const PlanModel& model, const FollowRequest& request) {
    FollowRefused refused{.planFileName = request.planFileName};
    if (!model.failedSections.empty()) {
        refused.reason = Reason::SectionFailed;
        refused.section = model.failedSections.front();
        const auto& waypoints = model.waypoints;
        if (refused.section == PlanSection::Waypoints && !waypoints.empty() &&
            !waypoints.back().reached(WaypointStage::Positioned) &&
            positionReads(waypoints.back())) {
            refused.reason = Reason::AltitudeNotNumber;
            refused.waypoint = waypoints.size();
        }
        return refused;
    }
    const PlanValue* root = model.document ? model.document->root() : nullptr;
    const PlanValue* list = memberLookup(memberLookup(root, "plan"), "wayPoints");
    if (list && list->isObject() && model.waypoints.size() >= 2) {
        refused.reason = Reason::WaypointsNotList;
        return refused;
    }
    if (model.waypoints.size() < 2) {
        refused.reason = Reason::TooFewWaypoints;
        return refused;
    }
    // The height to keep at each waypoint: within the limit, its band clear of the ground.
    const FollowSettings& settings = request.settings;
    const double limit_m = request.terrain.heightLimit_m;
    for (std::size_t i = 0; i < model.waypoints.size(); ++i) {
        const double height_m =
            settings.height_m > 0.0 ? settings.height_m : model.waypoints[i].position.altitude_m;
        refused.waypoint = i + 1;
        refused.height_m = height_m;
        if (limit_m > 0.0 && height_m > limit_m) {
            refused.reason = Reason::AboveHeightLimit;
            refused.limit_m = limit_m;
            return refused;
        }
        if (!(height_m - settings.tolerance_m >= 2.0)) {
            refused.reason = Reason::TooCloseToGround;
            refused.tolerance_m = settings.tolerance_m;
            return refused;
        }
    }
    return std::nullopt;
}

// The band of one sample, in metres above sea level, and where the route would put it.
struct SampleBand {
    double distance_m = 0.0;  // from the leg's start
    double target_m = 0.0;    // ground + H
    double low_m = 0.0;
    double high_m = 0.0;
};

// One leg's samples and the walk that picks the waypoints added on it.
class LegFollower {
  public:
    LegFollower(const FollowRequest& request, const TakeoffElevation& takeoff, FollowedRoute& route)
        : request_(request), ground_(*request.terrain.ground), takeoff_(takeoff), route_(route) {}

    // The ground beneath waypoint 1, its band; false where it is unknown.
    std::optional<FollowRefused> start(const Waypoint& first) {
        const GroundPoint point{first.position.latitude_deg, first.position.longitude_deg};
        double ground_m = 0.0;
        ground_.elevationsAt_m(std::span(&point, 1), std::span(&ground_m, 1));
        if (std::isnan(ground_m)) return noGround(point, 1);
        route_.waypoints.push_back({point.latitude_deg, point.longitude_deg,
                                    ground_m + heightAt(first) - takeoff_.elevation_m, 0, false});
        return std::nullopt;
    }

    // The leg from waypoint `index` - 1 to `index`: its samples' ground, the waypoints added on it
    // and the waypoint it leads to.
    std::optional<FollowRefused> follow(std::span<const Waypoint> waypoints, std::size_t index) {
        const Waypoint& previous = waypoints[index - 1];
        const Waypoint& current = waypoints[index];
        const bool unmeasured =
            !current.hasLeg ||
            (current.leg.distance_m == 0.0 &&
             roughDistance_m(previous.position, current.position) > kUnmeasuredLeg_m);
        if (unmeasured) {
            return FollowRefused{.planFileName = request_.planFileName,
                                 .reason = Reason::LegNotMeasured,
                                 .waypoint = index + 1};
        }
        const LegSamples samples = legSamplesOf(previous, current);
        const std::int64_t n = std::max<std::int64_t>(samples.steps, 1);
        points_.resize(static_cast<std::size_t>(n) + 1);
        grounds_.resize(points_.size());
        for (std::int64_t k = 1; k < n; ++k)
            points_[static_cast<std::size_t>(k)] = samples.pointAt(k);
        // The ends are the waypoints themselves, as the route's samples have them.
        points_.front() = {previous.position.latitude_deg, previous.position.longitude_deg};
        points_.back() = {current.position.latitude_deg, current.position.longitude_deg};
        ground_.elevationsAt_m(points_, grounds_);
        const double fromHeight_m = heightAt(previous);
        const double toHeight_m = heightAt(current);
        const double limit_m = request_.terrain.heightLimit_m;
        const double tolerance_m = request_.settings.tolerance_m;
        bands_.resize(points_.size());
        for (std::size_t k = 0; k < points_.size(); ++k) {
            if (std::isnan(grounds_[k])) return noGround(points_[k], index + 1);
            const double share = static_cast<double>(k) / static_cast<double>(n);
            const double height_m = fromHeight_m + (toHeight_m - fromHeight_m) * share;
            SampleBand& band = bands_[k];
            band.distance_m = k == points_.size() - 1 && samples.steps == 0
                                  ? 0.0
                                  : samples.distanceAt_m(static_cast<std::int64_t>(k));
            band.target_m = grounds_[k] + height_m;
            band.low_m = band.target_m - tolerance_m;
            band.high_m = band.target_m + tolerance_m;
            if (limit_m > 0.0) band.high_m = std::min(band.high_m, grounds_[k] + limit_m);
        }
        // A leg of no length (one above the other) has no samples between its ends.
        if (samples.steps > 0) addWaypoints(index);
        route_.waypoints.push_back({points_.back().latitude_deg, points_.back().longitude_deg,
                                    bands_.back().target_m - takeoff_.elevation_m, index, false});
        return std::nullopt;
    }

  private:
    double heightAt(const Waypoint& waypoint) const {
        const double fixed_m = request_.settings.height_m;
        return fixed_m > 0.0 ? fixed_m : waypoint.position.altitude_m;
    }

    FollowRefused noGround(const GroundPoint& point, std::size_t waypoint) {
        const TileKey key = tileKeyAt(point.latitude_deg, point.longitude_deg);
        return FollowRefused{.planFileName = request_.planFileName,
                             .reason = Reason::NoGround,
                             .waypoint = waypoint,
                             .tile = key,
                             .tileState = ground_.tileState(key)};
    }

    // From the leg's start, each next waypoint at the farthest sample that a straight line from the
    // last one reaches within the band. The lines from sample i that keep the samples i+1..j-1 in
    // their bands are the slopes of a window that only narrows as j moves out: once it is empty no
    // farther sample can be reached.
    void addWaypoints(std::size_t index) {
        const std::size_t last = bands_.size() - 1;
        std::size_t from = 0;
        while (from < last) {
            const SampleBand& start = bands_[from];
            double lowest = -std::numeric_limits<double>::infinity();
            double highest = std::numeric_limits<double>::infinity();
            std::size_t farthest = from + 1;
            for (std::size_t to = from + 2; to <= last; ++to) {
                const SampleBand& between = bands_[to - 1];
                const double run_m = between.distance_m - start.distance_m;
                lowest = std::max(lowest, (between.low_m - start.target_m) / run_m);
                highest = std::min(highest, (between.high_m - start.target_m) / run_m);
                if (lowest > highest + kSlopeSlack) break;
                const SampleBand& end = bands_[to];
                const double slope =
                    (end.target_m - start.target_m) / (end.distance_m - start.distance_m);
                if (slope >= lowest - kSlopeSlack && slope <= highest + kSlopeSlack) farthest = to;
            }
            if (farthest < last) {
                const GroundPoint& at = points_[farthest];
                route_.waypoints.push_back({at.latitude_deg, at.longitude_deg,
                                            bands_[farthest].target_m - takeoff_.elevation_m, index,
                                            true});
                ++route_.addedCount;
            }
            from = farthest;
        }
    }

    const FollowRequest& request_;
    GroundSource& ground_;
    TakeoffElevation takeoff_;
    FollowedRoute& route_;
    // One leg's samples, their ground and bands; their memory serves every leg.
    std::vector<GroundPoint> points_;
    std::vector<double> grounds_;
    std::vector<SampleBand> bands_;
};

}  // namespace

FollowOutcome followTerrain(const PlanModel& model, const FollowRequest& request) {
    if (auto refused = planRefusal(model, request)) return *refused;
    const std::span<const Waypoint> waypoints = model.waypoints;
    const TakeoffFinding takeoff = findTakeoffElevation(waypoints, request.terrain);
    if (!takeoff.takeoff) {
        return FollowRefused{.planFileName = request.planFileName,
                             .reason = Reason::NoTakeoffElevation,
                             .takeoff = takeoff.unknown.value_or(TakeoffUnknown{})};
    }
    if (request.terrain.ground == nullptr) {
        // A typed takeoff elevation, but no tiles at all.
        const GeoPoint& first = waypoints.front().position;
        return FollowRefused{.planFileName = request.planFileName,
                             .reason = Reason::NoGround,
                             .waypoint = 1,
                             .tile = tileKeyAt(first.latitude_deg, first.longitude_deg),
                             .tileState = TileState::Missing};
    }
    FollowedRoute route;
    route.takeoff = *takeoff.takeoff;
    route.waypoints.reserve(waypoints.size());
    LegFollower follower(request, route.takeoff, route);
    if (auto refused = follower.start(waypoints.front())) return *refused;
    for (std::size_t i = 1; i < waypoints.size(); ++i) {
        if (auto refused = follower.follow(waypoints, i)) return *refused;
    }
    return route;
}

}  // namespace wayquill
