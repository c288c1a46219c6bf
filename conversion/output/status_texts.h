// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "conversion/model/plan_model.h"

namespace wayquill {

// The three status panel texts of a run, made from its model: 0 the count of the plan's waypoint
// elements (empty without "wayPoints"); 1 ".GPX", or the marker of the last section that failed,
// or with the add-trackpoints flag, once the waypoint section read to its end, the track point
// count and after it the marker of a section that failed before ("11 E:to"); 2 `fileShown` (the
// file written, else the plan file's last component).
std::array<std::string, 3> statusTexts(const PlanModel& model, bool addTrackpoints,
                                       std::string fileShown);

}  // namespace wayquill
