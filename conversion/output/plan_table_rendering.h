// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "conversion/model/plan_model.h"
#include "conversion/model/plan_sections.h"
#include "conversion/text/plan_tables.h"

namespace wayquill {

// The plan tables as the window shows them and the converter prints them, made from the model.

// The meta table's rows: each member of the meta data that was read, numbers with two decimals,
// the date as "yyyy-mm-dd hh:nn:ss".
void renderMetaTable(PlanTable& meta, const MetaData& data);

// The points table's rows: the takeoff entries ("TAKEOFF 1", "---------", their members, a blank
// row after each whole one), then the points of interest (a blank row, "POI 1", "---------",
// latitude and longitude with nine decimals, altitude and color as read).
void renderPointsTable(PlanTable& points, const PlanModel& model);

// The waypoint table's rows, one as each waypoint is read: columns 0 to 13 as far as its reading
// got, the leg's columns "###" where no leg leads to it.
class WaypointRows final : public WaypointListener {
  public:
    explicit WaypointRows(PlanTable& table) : table_(table) {}
    // Room for the rows ahead, so that the table does not move while they are added.
    void waypointsAhead(std::size_t count) override;
    void waypointRead(const Waypoint& waypoint, const WaypointTexts& texts,
                      std::size_t number) override;

  private:
    PlanTable& table_;
};

// The flight summary's table: the plan's figures, then `moreRows` (parameter, value) after them.
PlanTable renderSummaryTable(const FlightSummary& summary, const TableHeaders& headers,
                             const std::vector<std::pair<std::string, std::string>>& moreRows);

}  // namespace wayquill
