// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/failures/failure.h"
#include "conversion/model/flight_summary.h"
#include "conversion/model/geo_point.h"
#include "conversion/model/leg_step.h"
#include "conversion/reading/plan_date_time.h"

namespace wayquill {

class PlanDocument;
class PlanValue;

// A byte range of the plan text.
struct TextPlace {
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const TextPlace&) const = default;
};

// The plan's meta data as far as its section read it, in the order it is read: a member is there
// only when it and every member before it read. Numbers are their number readings, texts their
// text readings.
struct MetaData {
    std::optional<std::string> title{};
    std::optional<std::string> version{};
    std::optional<PlanDateTime> date{};
    std::optional<std::string> product{};
    std::optional<std::string> uuid{};
    std::optional<double> zoomLevel{};
    std::optional<double> rotation{};
    std::optional<double> tilt{};
    std::optional<std::string> mapType{};
    std::optional<std::string> progressiveCourseActivated{};
    std::optional<std::string> dirty{};
};

// A takeoff entry: the text readings of "type", "cameraId", "resolution" and "fps", as many as
// read.
struct TakeoffEntry {
    static constexpr std::size_t kMemberCount = 4;
    std::vector<std::string> texts{};
    bool complete() const { return texts.size() == kMemberCount; }
};

// A point of interest as far as it read: latitude, longitude, altitude, color in this order.
struct PointOfInterest {
    std::optional<double> latitude_deg{};
    std::optional<double> longitude_deg{};
    std::optional<std::string> altitudeText{};
    std::optional<double> altitude_m{};  // the number reading of `altitude`, where it has one
    std::optional<std::string> color{};
    // The point's value in the plan: its object.
    const PlanValue* value = nullptr;

    bool positioned() const { return latitude_deg && longitude_deg; }
    bool complete() const { return color.has_value(); }
};

// How far a waypoint's reading got; each stage includes the ones before. A section that fails
// ends inside the waypoint it was reading, whose row keeps what was read before.
enum class WaypointStage : std::uint8_t {
    Numbered,    // its row exists
    Positioned,  // latitude, longitude and altitude read
    Speed,       // the text of `speed`
    Yaw,
    LastYaw,
    Continue,
    FollowPoi,
    Follow,
    LegMeasured,  // the leg's distance and height change (or no leg)
    LegStepped,   // the leg's additional trackpoints counted: the GPX track goes through it
    Complete,     // its actions read
};

// A waypoint of the plan with its readings. Its texts as written stand in the plan text at its
// value: they are read from there where they are shown.
struct Waypoint {
    GeoPoint position{};  // from WaypointStage::Positioned
    double yaw_deg = 0.0;
    double lastYaw_deg = 0.0;
    // The number reading of `speed`, metres per second; not-a-number where it has none.
    double speed_mps = 0.0;
    // The leg that leads here, from LegMeasured on; none when the waypoint before lies at
    // latitude 0, longitude 0 ("###" in the waypoint table).
    LegFigures leg{};
    const PlanValue* value = nullptr;  // its object in the plan
    WaypointStage stage = WaypointStage::Numbered;
    bool hasLeg = false;

    bool reached(WaypointStage wanted) const { return stage >= wanted; }
    // A leg leads here whose step finished: it counts for the figures, the route and the track.
    bool legBehind() const { return hasLeg && reached(WaypointStage::LegStepped); }
};

// The plan as values: what each section read, with its place in the plan text, the legs, the
// sections that failed, and the flight's figures worked out while reading. Read once; the tables,
// the status texts, the summary, the GPX and KML texts and the map links are made from it.
struct PlanModel {
    PlanModel();
    PlanModel(PlanModel&&) noexcept;
    PlanModel& operator=(PlanModel&&) noexcept;
    PlanModel(const PlanModel&);
    PlanModel& operator=(const PlanModel&);
    ~PlanModel();

    // The plan text and its values, shared by every copy of the model; none before a plan is read.
    std::shared_ptr<const PlanDocument> document{};
    // The plan has its "plan" member: the GPX file has a track.
    bool hasPlan = false;
    MetaData meta{};
    std::vector<TakeoffEntry> takeoff{};
    std::vector<PointOfInterest> pointsOfInterest{};
    // The number of elements of "wayPoints", waypoints or not; none without that member.
    std::optional<std::size_t> waypointElementCount{};
    std::vector<Waypoint> waypoints{};
    std::vector<PlanSection> failedSections{};
    // The plan's figures, from the waypoints and legs as they were read.
    FlightSummary summary{};
    // Additional trackpoints of the legs the GPX track holds (0 without the add-trackpoints flag).
    std::int64_t addedTrackpoints = 0;

    // The waypoints whose position was read: all but a last one whose section failed before.
    std::span<const Waypoint> positionedWaypoints() const;
    // The first waypoints that the GPX track goes through: those whose leg step finished.
    std::span<const Waypoint> trackWaypoints() const;
    // Track points of the GPX track: the waypoints' own and the additional ones.
    std::int64_t trackpointCount() const {
        return static_cast<std::int64_t>(trackWaypoints().size()) + addedTrackpoints;
    }
    // The points of interest the GPX file holds: those read whole.
    std::size_t completePointCount() const;

    // Where a value stands in the plan text: a scalar's token, a container from its opening to
    // its closing bracket. Nothing for a value of another document, or a container whose bracket
    // cannot be found (an empty one).
    std::optional<TextPlace> placeOf(const PlanValue* value) const;
};

// The text readings of a waypoint's members that its table row shows, as read: views valid until
// the next waypoint is read.
struct WaypointTexts {
    std::string_view speed{};
    std::string_view continueText{};
    std::string_view followPoi{};
    std::string_view follow{};
    std::string_view actions{};
};

}  // namespace wayquill
