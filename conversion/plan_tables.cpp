// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/plan_tables.h"

#include <utility>

namespace wayquill {
namespace {

constexpr std::size_t kEmptyRowsAtCreation = 4;
// Out-of-range cells are this one empty string, which lives for the whole program, so the returned
// reference stays valid.
const std::string kEmptyCell;

}  // namespace

// rows_ is declared after header_, so it is built after the move and header_.size() is already the
// column count.
PlanTable::PlanTable(std::vector<std::string> header)
    : header_(std::move(header)),
      rows_(kEmptyRowsAtCreation, std::vector<std::string>(header_.size())) {}

const std::string& PlanTable::cell(std::size_t column, std::size_t row) const {
    // Row n is rows_[n - 1], so the last valid row equals rows_.size().
    if (column >= header_.size() || row > rows_.size()) return kEmptyCell;
    return row == 0 ? header_[column] : rows_[row - 1][column];
}

void PlanTable::clear() { rows_.clear(); }

void PlanTable::addRow() { rows_.emplace_back(header_.size()); }

void PlanTable::setCell(std::size_t column, std::size_t row, std::string text) {
    // Row 0 is the header, which setCell never changes; any out-of-range cell is ignored without a
    // fault.
    if (column >= header_.size() || row == 0 || row > rows_.size()) return;
    rows_[row - 1][column] = std::move(text);
}

PlanTables::PlanTables(const TableHeaders& headers)
    : meta({headers.parameter, headers.value}),
      points({headers.parameter, headers.value}),
      waypoints({"#", "latitude", "longitude", "altitude", "speed", "yaw", "lastYaw", "continue",
                 "followPOI", "follow", "actions", headers.distance, headers.delta,
                 headers.addTrackpoints}),
      flightSummary({headers.parameter, headers.value}) {}

// Summary, and any value outside the four, gives flightSummary.
PlanTable& PlanTables::table(TableId id) {
    switch (id) {
        case TableId::Meta:
            return meta;
        case TableId::Points:
            return points;
        case TableId::Waypoints:
            return waypoints;
        case TableId::Summary:
            break;
    }
    return flightSummary;
}

const PlanTable& PlanTables::table(TableId id) const {
    // The const overload reuses the one switch.
    return const_cast<PlanTables*>(this)->table(id);
}

void PlanTables::clear() {
    meta.clear();
    points.clear();
    waypoints.clear();
    flightSummary.clear();
    // 0 means no waypoint row is selected.
    selectedWaypointRow = 0;
}

}  // namespace wayquill
