// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/output/plan_table_rendering.h"

#include <string_view>

#include "conversion/reading/plan_date_time.h"
#include "conversion/text/number_cells.h"
#include "conversion/text/number_text.h"

namespace wayquill {
namespace {

constexpr std::string_view kTitleRowValue = "---------";
// Put in all three leg columns of a waypoint that no leg leads to.
constexpr std::string_view kNoLeg = "###";
// Room for a waypoint row's texts: a survey's rows hold about 100 bytes.
constexpr std::size_t kWaypointRowTextBytes = 128;
// The most rows whose room is made ahead; more grow the table as they come.
constexpr std::size_t kMostReservedRows = 1'000'000;

// Appends a row and fills its column 0 with the label and its column 1 with the value.
void addRow(PlanTable& table, std::string_view label, std::string_view value) {
    table.addRow();
    table.setCell(0, table.lastRow(), label);
    table.setCell(1, table.lastRow(), value);
}

std::string numbered(std::string_view label, std::size_t number) {
    return std::string(label) + std::to_string(number);
}

}  // namespace

void renderMetaTable(PlanTable& meta, const MetaData& data) {
    // A member is there only when the ones before it are: the rows stop at the first missing.
    const auto text = [&](std::string_view name, const std::optional<std::string>& value) {
        if (value) addRow(meta, name, *value);
    };
    const auto number = [&](std::string_view name, std::optional<double> value) {
        // Numbers get two decimals, so a rotation of 1.5 shows as "1.50".
        if (value) addRow(meta, name, fixedDecimal(*value, 2));
    };
    text("title", data.title);
    text("version", data.version);
    // The date is the only member turned into text by tableDateTimeText, not by the lambdas.
    if (data.date) addRow(meta, "date", tableDateTimeText(*data.date));
    text("product", data.product);
    text("uuid", data.uuid);
    number("zoomLevel", data.zoomLevel);
    number("rotation", data.rotation);
    number("tilt", data.tilt);
    text("mapType", data.mapType);
    text("progressive_course_activated", data.progressiveCourseActivated);
    text("dirty", data.dirty);
}

void renderPointsTable(PlanTable& points, const PlanModel& model) {
    for (std::size_t i = 0; i < model.takeoff.size(); ++i) {
        const TakeoffEntry& entry = model.takeoff[i];
        addRow(points, numbered("TAKEOFF ", i + 1), kTitleRowValue);
        // The texts are indexed by position into these four names, so an entry holds at most four
        // texts, in this order.
        static constexpr std::string_view kNames[] = {"type", "cameraId", "resolution", "fps"};
        for (std::size_t j = 0; j < entry.texts.size(); ++j)
            addRow(points, kNames[j], entry.texts[j]);
        // Only a complete entry is followed by a blank row, so a partly read one ends without a
        // separator.
        if (entry.complete()) addRow(points, "", "");
    }
    for (std::size_t i = 0; i < model.pointsOfInterest.size(); ++i) {
        const PointOfInterest& point = model.pointsOfInterest[i];
        // Each point of interest opens with a blank row, so after a complete takeoff entry two
        // blank rows come before "POI 1".
        addRow(points, "", "");
        addRow(points, numbered("POI ", i + 1), kTitleRowValue);
        // The members were read in this order, so the rows stop at the first missing one: a point
        // with a latitude but no longitude shows only its latitude row.
        if (!point.latitude_deg) continue;
        addRow(points, "latitude", fixedDecimal(*point.latitude_deg, 9));
        if (!point.longitude_deg) continue;
        addRow(points, "longitude", fixedDecimal(*point.longitude_deg, 9));
        if (!point.altitudeText) continue;
        addRow(points, "altitude", *point.altitudeText);
        if (!point.color) continue;
        addRow(points, "color", *point.color);
    }
}

void WaypointRows::waypointsAhead(std::size_t count) {
    // The reservation is capped at 1,000,000 rows; for 3 waypoints it reserves 3 rows and 384
    // bytes of text.
    const std::size_t rows = std::min(count, kMostReservedRows);
    table_.reserveRows(rows, rows * kWaypointRowTextBytes);
}

void WaypointRows::waypointRead(const Waypoint& waypoint, const WaypointTexts& texts,
                                std::size_t number) {
    PlanTable& table = table_;
    table.addRow();
    const std::size_t row = table.lastRow();
    setWholeNumberCell(table, WaypointColumn::Number, row, static_cast<std::int64_t>(number));
    // Each stage check returns early, so the row holds the columns up to the stage the reading
    // reached and the later cells stay empty.
    if (!waypoint.reached(WaypointStage::Positioned)) return;
    const GeoPoint& position = waypoint.position;
    setFixedDecimalCell<9>(table, WaypointColumn::Latitude, row, position.latitude_deg);
    setFixedDecimalCell<9>(table, WaypointColumn::Longitude, row, position.longitude_deg);
    setFixedDecimalCell<1>(table, WaypointColumn::Altitude, row, position.altitude_m);
    if (!waypoint.reached(WaypointStage::Speed)) return;
    table.setCell(WaypointColumn::Speed, row, texts.speed);
    if (!waypoint.reached(WaypointStage::Yaw)) return;
    setFixedDecimalCell<2>(table, WaypointColumn::Yaw, row, waypoint.yaw_deg);
    if (!waypoint.reached(WaypointStage::LastYaw)) return;
    setFixedDecimalCell<2>(table, WaypointColumn::LastYaw, row, waypoint.lastYaw_deg);
    if (!waypoint.reached(WaypointStage::Continue)) return;
    table.setCell(WaypointColumn::Continue, row, texts.continueText);
    if (!waypoint.reached(WaypointStage::FollowPoi)) return;
    table.setCell(WaypointColumn::FollowPoi, row, texts.followPoi);
    if (!waypoint.reached(WaypointStage::Follow)) return;
    table.setCell(WaypointColumn::Follow, row, texts.follow);
    if (!waypoint.reached(WaypointStage::LegMeasured)) return;
    // Without a leg the three leg columns read "###" and the row goes on to the actions check.
    if (!waypoint.hasLeg) {
        table.setCell(WaypointColumn::Distance, row, kNoLeg);
        table.setCell(WaypointColumn::Delta, row, kNoLeg);
        table.setCell(WaypointColumn::AddedTrackpoints, row, kNoLeg);
    } else {
        setFixedDecimalCell<1>(table, WaypointColumn::Distance, row, waypoint.leg.distance_m);
        setFixedDecimalCell<1>(table, WaypointColumn::Delta, row, waypoint.leg.delta_m);
        // With a leg that was measured but not stepped, distance and delta show while the
        // added-trackpoints and actions cells stay empty.
        if (!waypoint.reached(WaypointStage::LegStepped)) return;
        setWholeNumberCell(table, WaypointColumn::AddedTrackpoints, row,
                           waypoint.leg.addedTrackpoints);
    }
    if (!waypoint.reached(WaypointStage::Complete)) return;
    // Actions are set only for a complete waypoint with a nonempty actions text.
    if (!texts.actions.empty()) table.setCell(WaypointColumn::Actions, row, texts.actions);
}

PlanTable renderSummaryTable(const FlightSummary& summary, const TableHeaders& headers,
                             const std::vector<std::pair<std::string, std::string>>& moreRows) {
    PlanTable table = summary.table(headers);
    // The extra pairs go after the summary's own rows in the order given, parameter in column 0
    // and value in column 1.
    for (const auto& [parameter, value] : moreRows) addRow(table, parameter, value);
    return table;
}

}  // namespace wayquill
