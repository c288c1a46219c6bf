// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "conversion/plan_tables.h"

namespace wayquill {

// The web map's location page for a latitude and longitude text, put in unchanged:
// "https://" host "/maps?q=" latitude "," longitude "&z=16&t=h&om=0".
std::string mapLink(std::string_view host, std::string_view latitude, std::string_view longitude);

// The links of the points of interest, in table order: the point table is walked (not the
// selection), pairing each "latitude" row with the next "longitude" row after it.
std::vector<std::string> pointLinks(const PlanTable& points, std::string_view host);

}  // namespace wayquill
