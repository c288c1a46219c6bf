// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/plan_conversion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "conversion/coordinate_readings.h"
#include "conversion/errors.h"
#include "conversion/file_names.h"
#include "conversion/flight_summary.h"
#include "conversion/gpx_document.h"
#include "conversion/leg_step.h"
#include "conversion/number_cells.h"
#include "conversion/number_text.h"
#include "conversion/plan_date_time.h"
#include "conversion/plan_document.h"
#include "conversion/plan_readings.h"
#include "conversion/plan_token.h"
#include "conversion/program_version.h"
#include "conversion/terrain_figures.h"

namespace wayquill {
namespace {

constexpr int kWaypointCountPanel = 0;
constexpr int kResultPanel = 1;
constexpr const char* kTitleRowValue = "---------";
// The most waypoints whose room is made ahead; more grow the lists as they come.
constexpr std::size_t kMostReservedWaypoints = 1'000'000;
// Room for a waypoint row's texts: a survey's rows hold about 100 bytes.
constexpr std::size_t kWaypointRowTextBytes = 128;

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

std::string decimal(std::int64_t number) { return std::to_string(number); }

// Everything one run reads and writes between opening and saving the document.
class Run {
  public:
    Run(const ConversionRequest& request, GpxDocument& gpx, ConversionResult& result)
        : result_(result),
          tables_(result.tables),
          options_(request.options),
          headers_(request.headers),
          terrainRequest_(request.terrain),
          gpx_(gpx),
          summary_(request.options.addTrackpoints) {}

    // The plan's sections, and the GPX text as far as it goes out while they are read.
    void readSections(const PlanValue* root) {
        root_ = root;
        gpx_.openDocument();
        section(PlanSection::Meta, [&] { readMeta(); });
        gpx_.closeMetaData();
        if (const PlanValue* plan = memberLookup(root_, "plan")) {
            hasTrack_ = true;
            section(PlanSection::Takeoff, [&] { readTakeoffEntries(plan); });
            section(PlanSection::PointsOfInterest, [&] { readPointsOfInterest(plan); });
            section(PlanSection::Waypoints, [&] { readWaypoints(plan); });
        }
        root_ = nullptr;
        result_.terrain = terrainFigures(summary_.route(), terrainRequest_);
        PlanTable summary = summary_.table(headers_);
        for (const auto& [parameter, value] :
             terrainRows(result_.terrain, terrainRequest_, summary_.flightTime_s(),
                         summary_.waypointCount() > 0)) {
            summary.addRow();
            summary.setCell(0, summary.lastRow(), parameter);
            summary.setCell(1, summary.lastRow(), value);
        }
        tables_.flightSummary = std::move(summary);
        result_.route = summary_.takeRoute();
        result_.trackpointCount = trackpointCounter_;
        result_.trackWaypointCount = track_.size();
    }

    // Heights above sea level need the takeoff elevation; without it the run fails with the
    // reason, before any of the GPX text that depends on it goes out.
    std::optional<Failure> heightsFailure(const std::string& planFileName) const {
        if (!terrainRequest_.seaLevelGpx || result_.terrain.takeoff) return std::nullopt;
        return NoTakeoffElevation{planFileName, *result_.terrain.takeoffUnknown};
    }

    // The rest of the GPX text, from what the sections kept: the plan need not be at hand.
    void writeRest() {
        GpxHeights heights;
        if (terrainRequest_.seaLevelGpx) {
            heights.offset_m = result_.terrain.takeoff->elevation_m;
            heights.description = seaLevelDescription(*result_.terrain.takeoff);
        }
        const std::vector<PointOfInterestReading>& points = result_.pointsOfInterest;
        for (std::size_t i = 0; i < points.size(); ++i) {
            gpx_.pointOfInterest(points[i].latitude_deg, points[i].longitude_deg,
                                 points[i].altitudeText, points[i].altitude_m, i + 1, date_,
                                 heights.offset_m);
        }
        if (hasTrack_) gpx_.track(product_, track_, options_.addTrackpoints, heights);
        gpx_.closeDocument();
        result_.reachedEnd = true;
    }

  private:
    // A failure of the conversion's own inside a section ends that section only and shows its
    // marker. Anything else (running out of memory, a fault of the program) ends the conversion.
    template <typename Body>
    void section(PlanSection which, Body&& body) {
        try {
            body();
        } catch (const ConversionError&) {
            lastFailedSection_ = which;
            result_.statusPanels[kResultPanel] = sectionMarker(which);
            result_.failedSections.push_back(which);
        }
    }

    static void addRow(PlanTable& table, std::string label, std::string value) {
        table.addRow();
        table.setCell(0, table.lastRow(), std::move(label));
        table.setCell(1, table.lastRow(), std::move(value));
    }

    void readMeta() {
        PlanTable& meta = tables_.meta;
        const auto text = [&](const char* name) {
            addRow(meta, name, readText(memberLookup(root_, name)));
            return meta.cell(1, meta.lastRow());
        };
        const auto number = [&](const char* name) {
            addRow(meta, name, fixedDecimal(readNumber(memberLookup(root_, name)), 2));
        };
        gpx_.metaDataName(text("title"));
        gpx_.metaDataDescription(text("version"));
        const PlanDateTime date =
            planDateTimeFromMilliseconds(readWholeNumber(memberLookup(root_, "date")));
        addRow(meta, "date", tableDateTimeText(date));
        date_ = date;
        product_ = text("product");
        text("uuid");
        number("zoomLevel");
        number("rotation");
        number("tilt");
        text("mapType");
        text("progressive_course_activated");
        text("dirty");
    }

    void readTakeoffEntries(const PlanValue* plan) {
        const PlanValue* takeoff = memberLookup(plan, "takeoff");
        PlanTable& points = tables_.points;
        for (std::size_t i = 0; i < elementCount(takeoff); ++i) {
            const PlanValue* entry = elementAt(takeoff, i);
            addRow(points, "TAKEOFF " + decimal(static_cast<std::int64_t>(i) + 1), kTitleRowValue);
            for (const char* name : {"type", "cameraId", "resolution", "fps"}) {
                addRow(points, name, readText(memberLookup(entry, name)));
            }
            addRow(points, "", "");
        }
    }

    void readPointsOfInterest(const PlanValue* plan) {
        const PlanValue* poi = memberLookup(plan, "poi");
        PlanTable& points = tables_.points;
        for (std::size_t i = 0; i < elementCount(poi); ++i) {
            const PlanValue* point = elementAt(poi, i);
            addRow(points, "", "");
            addRow(points, "POI " + decimal(static_cast<std::int64_t>(i) + 1), kTitleRowValue);
            const double latitude = readLatitude_deg(memberLookup(point, "latitude"));
            addRow(points, "latitude", fixedDecimal(latitude, 9));
            const double longitude = readLongitude_deg(memberLookup(point, "longitude"));
            summary_.addPointOfInterest(latitude, longitude);
            addRow(points, "longitude", fixedDecimal(longitude, 9));
            std::string altitude = readText(memberLookup(point, "altitude"));
            addRow(points, "altitude", altitude);
            addRow(points, "color", readText(memberLookup(point, "color")));
            // Written once the takeoff elevation is known, which heights above sea level need.
            result_.pointsOfInterest.push_back({latitude, longitude, std::move(altitude),
                                                tryReadNumber(memberLookup(point, "altitude"))});
        }
    }

    void readWaypoints(const PlanValue* plan) {
        const PlanValue* waypoints = memberLookup(plan, "wayPoints");
        if (waypoints) {
            const std::size_t count = elementCount(waypoints);
            result_.statusPanels[kWaypointCountPanel] = decimal(static_cast<std::int64_t>(count));
            // Grown one by one, the lists would be copied again and again into new memory. The
            // elements need not be waypoints: a garbage array of millions reserves no more than
            // a real plan's worth.
            const std::size_t expected = std::min(count, kMostReservedWaypoints);
            track_.reserve(expected);
            summary_.reserveWaypoints(expected);
            tables_.waypoints.reserveRows(expected, expected * kWaypointRowTextBytes);
            for (std::size_t i = 0; i < count; ++i) readWaypoint(elementAt(waypoints, i), i);
        }
        // Walk end.
        if (options_.addTrackpoints) {
            std::string result = decimal(trackpointCounter_);
            if (lastFailedSection_) (result += ' ') += sectionMarker(*lastFailedSection_);
            result_.statusPanels[kResultPanel] = std::move(result);
        }
    }

    void readWaypoint(const PlanValue* waypoint, std::size_t position) {
        PlanTable& table = tables_.waypoints;
        table.addRow();
        const std::size_t row = table.lastRow();
        setWholeNumberCell(table, WaypointColumn::Number, row,
                           static_cast<std::int64_t>(position) + 1);

        const auto member = memberLookups(waypoint, kWaypointMembers);
        const GeoPoint current{readLatitude_deg(member[kLatitude]),
                               readLongitude_deg(member[kLongitude]),
                               readAltitude_m(member[kAltitude])};
        setFixedDecimalCell<9>(table, WaypointColumn::Latitude, row, current.latitude_deg);
        setFixedDecimalCell<9>(table, WaypointColumn::Longitude, row, current.longitude_deg);
        setFixedDecimalCell<1>(table, WaypointColumn::Altitude, row, current.altitude_m);
        const LegEnd end(current);
        summary_.addWaypoint(end);

        table.setCell(WaypointColumn::Speed, row, readTextView(member[kSpeed], text_));
        const std::optional<double> speed_mps = speedReading(member[kSpeed]);
        setFixedDecimalCell<2>(table, WaypointColumn::Yaw, row, readNumber(member[kYaw]));
        setFixedDecimalCell<2>(table, WaypointColumn::LastYaw, row, readNumber(member[kLastYaw]));
        table.setCell(WaypointColumn::Continue, row, readTextView(member[kContinue], text_));
        table.setCell(WaypointColumn::FollowPoi, row, readTextView(member[kFollowPoi], text_));
        if (const PlanValue* test = member[kTest])
            table.setCell(WaypointColumn::FollowPoi, row, readTextView(test, text_));
        table.setCell(WaypointColumn::Follow, row, readTextView(member[kFollow], text_));

        std::int64_t addedBefore = 0;
        if (const auto leg = legStep(previous_, end, options_, table, row, addedTrackpoints_)) {
            summary_.addLeg(*leg, speed_mps);
            if (options_.addTrackpoints) addedBefore = leg->addedTrackpoints;
        }
        track_.push_back({current, addedBefore});
        trackpointCounter_ += addedBefore + 1;
        if (const PlanValue* actions = member[kActions]) {
            table.setCell(WaypointColumn::Actions, row, actionsText(actions));
        }
        previous_ = end;
    }

    // "A|B/angle: 90|C/speed: 2.5…": every action but the one at position 0 starts with "|",
    // also when the actions before it were passed over for lacking a type. The text is the run's
    // to reuse: valid until the next waypoint's.
    std::string_view actionsText(const PlanValue* actions) {
        actions_.clear();
        for (std::size_t j = 0; j < elementCount(actions); ++j) {
            const auto member = memberLookups(elementAt(actions, j), kActionMembers);
            if (!member[kType]) continue;
            if (j > 0) actions_ += '|';
            actions_ += readTextView(member[kType], text_);
            if (const PlanValue* angle = member[kAngle]) {
                (actions_ += "/angle: ") += readTextView(angle, text_);
            }
            if (const PlanValue* speed = member[kActionSpeed]) {
                (actions_ += "/speed: ") += readTextView(speed, text_);
            }
        }
        return actions_;
    }

    ConversionResult& result_;
    PlanTables& tables_;
    const PlanValue* root_ = nullptr;
    const LegOptions options_;
    const TableHeaders& headers_;
    const TerrainRequest& terrainRequest_;
    GpxDocument& gpx_;
    FlightSummary summary_;
    std::string product_;
    std::optional<PlanDateTime> date_;
    LegEnd previous_;
    bool hasTrack_ = false;             // the plan has its "plan" member: the GPX has a track
    std::vector<TrackWaypoint> track_;  // the waypoints the track goes through
    std::int64_t trackpointCounter_ = 0;
    std::int64_t addedTrackpoints_ = 0;  // the additional ones only, capped for the run
    std::optional<PlanSection> lastFailedSection_;
    // Texts of one reading and the actions text, kept so that their memory serves every waypoint.
    std::string text_;
    std::string actions_;
};

}  // namespace

ConversionResult startingResult(const ConversionRequest& request) {
    const std::string shortName = lastComponent(request.planFileName);
    ConversionResult result{.tables = PlanTables(request.headers),
                            // The status line tells about this run only.
                            .statusPanels = {"", ".GPX", shortName},
                            .caption = std::string(kProgramCaption) + "    " + shortName};
    result.tables.clear();
    return result;
}

ConversionResult convertPlanText(TextBuffer&& planText, const ConversionRequest& request,
                                 TextSink& gpx) {
    ConversionResult result = startingResult(request);
    try {
        GpxDocument document(gpx);
        Run run(request, document, result);
        {
            // A parse failure ends the conversion before any text goes out.
            const PlanDocument plan = PlanDocument::parse(std::move(planText));
            run.readSections(plan.root());
        }
        if (auto failure = run.heightsFailure(request.planFileName)) {
            result.failure = std::move(failure);
            return result;
        }
        run.writeRest();
    } catch (const ParseFailure& failure) {
        result.failure = failure.fault();
    } catch (const std::bad_alloc&) {
        result.failure = NotEnoughMemory{request.planFileName};
    } catch (const std::exception& fault) {
        result.failure = ProgramFault{request.planFileName, fault.what()};
    }
    return result;
}

ConversionResult convertPlanText(std::string_view planText, const ConversionRequest& request,
                                 TextSink& gpx) {
    TextBuffer text;
    try {
        text.append(planText);
    } catch (const std::bad_alloc&) {
        ConversionResult result = startingResult(request);
        result.failure = NotEnoughMemory{request.planFileName};
        return result;
    }
    return convertPlanText(std::move(text), request, gpx);
}

}  // namespace wayquill
