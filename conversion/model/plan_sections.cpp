// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/model/plan_sections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "conversion/failures/errors.h"
#include "conversion/reading/coordinate_readings.h"
#include "conversion/reading/plan_document.h"
#include "conversion/reading/plan_readings.h"
#include "conversion/reading/plan_token.h"

namespace wayquill {
namespace {

// The most waypoints whose room is made ahead; more grow the lists as they come.
constexpr std::size_t kMostReservedWaypoints = 1'000'000;

// The members of a waypoint and of an action that the run reads, each found in one pass over the
// members; in the order plans write them, which is the order matched fastest.
enum WaypointMember : std::size_t {
    kLatitude,
    kLongitude,
    kAltitude,
    kSpeed,
    kYaw,
    kLastYaw,
    kContinue,
    kFollowPoi,
    kFollow,
    kActions,
    kTest,
};
constexpr std::array<std::string_view, 11> kWaypointMembers = {
    "latitude", "longitude", "altitude", "speed",   "yaw", "lastYaw",
    "continue", "followPOI", "follow",   "actions", "test"};
enum ActionMember : std::size_t { kType, kAngle, kActionSpeed };
constexpr std::array<std::string_view, 3> kActionMembers = {"type", "angle", "speed"};
static_assert(std::ranges::all_of(kWaypointMembers, isPlainText) &&
              std::ranges::all_of(kActionMembers, isPlainText));

// "A|B/angle: 90|C/speed: 2.5…" into `out`: every action but the one at position 0 starts with
// "|", also when the actions before it were passed over for lacking a type.
void readActionsText(const PlanValue* actions, std::string& out, std::string& scratch) {
    out.clear();
    for (std::size_t j = 0; j < elementCount(actions); ++j) {
        const auto member = memberLookups(elementAt(actions, j), kActionMembers);
        if (!member[kType]) continue;
        if (j > 0) out += '|';
        out += readTextView(member[kType], scratch);
        if (const PlanValue* angle = member[kAngle]) {
            (out += "/angle: ") += readTextView(angle, scratch);
        }
        if (const PlanValue* speed = member[kActionSpeed]) {
            (out += "/speed: ") += readTextView(speed, scratch);
        }
    }
}

// The number reading of a waypoint's `speed`; not-a-number where it has none.
double speedReading_mps(const PlanValue* speed) {
    return tryReadNumber(speed).value_or(std::numeric_limits<double>::quiet_NaN());
}

// One reading of a plan's sections into its model.
class SectionReader {
  public:
    SectionReader(PlanModel& model, const LegOptions& options, WaypointListener& listener)
        : model_(model), options_(options), listener_(listener) {}

    void read(const PlanValue* root) {
        section(PlanSection::Meta, [&] { readMeta(root); });
        if (const PlanValue* plan = memberLookup(root, "plan")) {
            model_.hasPlan = true;
            section(PlanSection::Takeoff, [&] { readTakeoffEntries(plan); });
            section(PlanSection::PointsOfInterest, [&] { readPointsOfInterest(plan); });
            section(PlanSection::Waypoints, [&] { readWaypoints(plan); });
        }
    }

  private:
    // A failure of a reading inside a section ends that section only. Anything else (running out
    // of memory) ends the conversion.
    template <typename Body>
    void section(PlanSection which, Body&& body) {
        try {
            body();
        } catch (const ConversionError&) {
            model_.failedSections.push_back(which);
        }
    }

    void readMeta(const PlanValue* root) {
        MetaData& meta = model_.meta;
        const auto text = [&](const char* name) { return readText(memberLookup(root, name)); };
        const auto number = [&](const char* name) { return readNumber(memberLookup(root, name)); };
        meta.title = text("title");
        meta.version = text("version");
        meta.date = planDateTimeFromMilliseconds(readWholeNumber(memberLookup(root, "date")));
        meta.product = text("product");
        meta.uuid = text("uuid");
        meta.zoomLevel = number("zoomLevel");
        meta.rotation = number("rotation");
        meta.tilt = number("tilt");
        meta.mapType = text("mapType");
        meta.progressiveCourseActivated = text("progressive_course_activated");
        meta.dirty = text("dirty");
    }

    void readTakeoffEntries(const PlanValue* plan) {
        const PlanValue* takeoff = memberLookup(plan, "takeoff");
        for (std::size_t i = 0; i < elementCount(takeoff); ++i) {
            const PlanValue* entry = elementAt(takeoff, i);
            TakeoffEntry& read = model_.takeoff.emplace_back();
            for (const char* name : {"type", "cameraId", "resolution", "fps"}) {
                read.texts.push_back(readText(memberLookup(entry, name)));
            }
        }
    }

    void readPointsOfInterest(const PlanValue* plan) {
        const PlanValue* poi = memberLookup(plan, "poi");
        for (std::size_t i = 0; i < elementCount(poi); ++i) {
            const PlanValue* value = elementAt(poi, i);
            PointOfInterest& point = model_.pointsOfInterest.emplace_back();
            point.value = value;
            point.latitude_deg = readLatitude_deg(memberLookup(value, "latitude"));
            point.longitude_deg = readLongitude_deg(memberLookup(value, "longitude"));
            model_.summary.addPointOfInterest();
            const PlanValue* altitude = memberLookup(value, "altitude");
            point.altitudeText = readText(altitude);
            point.altitude_m = tryReadNumber(altitude);
            point.color = readText(memberLookup(value, "color"));
        }
    }

    void readWaypoints(const PlanValue* plan) {
        const PlanValue* waypoints = memberLookup(plan, "wayPoints");
        if (!waypoints) return;
        const std::size_t count = elementCount(waypoints);
        model_.waypointElementCount = count;
        listener_.waypointsAhead(count);
        // Grown one by one, the list would be copied again and again into new memory. The
        // elements need not be waypoints: a garbage array of millions reserves no more than a
        // real plan's worth.
        model_.waypoints.reserve(std::min(count, kMostReservedWaypoints));
        for (std::size_t i = 0; i < count; ++i) {
            Waypoint& waypoint = model_.waypoints.emplace_back();
            waypoint.value = elementAt(waypoints, i);
            try {
                readWaypoint(waypoint);
            } catch (const ConversionError&) {
                listener_.waypointRead(waypoint, texts_, i + 1);
                throw;
            }
            listener_.waypointRead(waypoint, texts_, i + 1);
        }
    }

    // Reads one waypoint stage by stage, so that a failure leaves the stages read before it.
    void readWaypoint(Waypoint& waypoint) {
        texts_ = {};
        const auto member = memberLookups(waypoint.value, kWaypointMembers);
        waypoint.position = {readLatitude_deg(member[kLatitude]),
                             readLongitude_deg(member[kLongitude]),
                             readAltitude_m(member[kAltitude])};
        waypoint.stage = WaypointStage::Positioned;
        const LegEnd end(waypoint.position);
        model_.summary.addWaypoint(end);

        texts_.speed = readTextView(member[kSpeed], speed_);
        waypoint.speed_mps = speedReading_mps(member[kSpeed]);
        waypoint.stage = WaypointStage::Speed;
        waypoint.yaw_deg = readNumber(member[kYaw]);
        waypoint.stage = WaypointStage::Yaw;
        waypoint.lastYaw_deg = readNumber(member[kLastYaw]);
        waypoint.stage = WaypointStage::LastYaw;
        texts_.continueText = readTextView(member[kContinue], continue_);
        waypoint.stage = WaypointStage::Continue;
        texts_.followPoi = readTextView(member[kFollowPoi], followPoi_);
        waypoint.stage = WaypointStage::FollowPoi;
        // A member "test" stands in for "followPOI"; where it fails, the cell keeps followPOI's.
        if (const PlanValue* test = member[kTest]) texts_.followPoi = readTextView(test, test_);
        texts_.follow = readTextView(member[kFollow], follow_);
        waypoint.stage = WaypointStage::Follow;

        stepLeg(waypoint, end);
        if (const PlanValue* actions = member[kActions]) {
            readActionsText(actions, actions_, scratch_);
            texts_.actions = actions_;
        }
        waypoint.stage = WaypointStage::Complete;
    }

    // The leg from the waypoint before: measured, then its additional trackpoints counted against
    // the caps; a leg over a cap fails the section after its distance and height change.
    void stepLeg(Waypoint& waypoint, const LegEnd& end) {
        const std::optional<LegFigures> leg = measureLeg(previous_, end, options_.rate_m);
        previous_ = end;
        waypoint.hasLeg = leg.has_value();
        if (leg) waypoint.leg = *leg;
        waypoint.stage = WaypointStage::LegMeasured;
        if (leg) {
            if (!trackpoints_.take(*leg)) throw ReadingFailure();
            model_.summary.addLeg(*leg, waypoint.speed_mps);
        }
        model_.addedTrackpoints = trackpoints_.added();
        waypoint.stage = WaypointStage::LegStepped;
    }

    PlanModel& model_;
    const LegOptions options_;
    WaypointListener& listener_;
    LegEnd previous_;
    TrackpointBudget trackpoints_{options_};
    WaypointTexts texts_;
    // The texts of the waypoint being read, kept so that their memory serves every waypoint.
    std::string speed_, continue_, followPoi_, test_, follow_, actions_, scratch_;
};

}  // namespace

PlanModel readPlanModel(std::shared_ptr<const PlanDocument> document, const LegOptions& options,
                        WaypointListener& listener) {
    PlanModel model;
    model.summary = FlightSummary(options.addTrackpoints);
    model.document = std::move(document);
    const PlanValue* root = model.document ? model.document->root() : nullptr;
    SectionReader(model, options, listener).read(root);
    return model;
}

WaypointShownTexts shownTextsOf(const Waypoint& waypoint) {
    WaypointShownTexts shown;
    const auto member = memberLookups(waypoint.value, kWaypointMembers);
    std::string scratch;
    try {
        shown.speed = readTextView(member[kSpeed], scratch);
    } catch (const ConversionError&) {
        shown.speed.clear();
    }
    if (const PlanValue* actions = member[kActions]) {
        try {
            readActionsText(actions, shown.actions, scratch);
        } catch (const ConversionError&) {
            shown.actions.clear();
        }
    }
    return shown;
}

}  // namespace wayquill
