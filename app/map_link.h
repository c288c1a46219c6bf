// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "conversion/model/plan_model.h"

namespace wayquill {

// The web map's location page for a latitude and longitude text, put in unchanged:
// "https://" host "/maps?q=" latitude "," longitude "&z=16&t=h&om=0".
std::string mapLink(std::string_view host, std::string_view latitude, std::string_view longitude);

// The links of the points of interest whose latitude and longitude were read, in plan order, each
// position in the nine-decimal texts of the point table.
std::vector<std::string> pointLinks(const PlanModel& model, std::string_view host);

// The link of waypoint row `row` (from 1) of the waypoint table: its latitude and longitude in
// the table's nine-decimal texts, both empty where its position was not read.
std::string waypointLink(const PlanModel& model, std::size_t row, std::string_view host);

}  // namespace wayquill
