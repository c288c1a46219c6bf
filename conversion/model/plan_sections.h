// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "conversion/model/leg_step.h"
#include "conversion/model/plan_model.h"

namespace wayquill {

class PlanDocument;

// Where the reading of the waypoint section hands each waypoint as soon as it is read (whole, or
// as far as it read before its section failed), with the texts its row shows: the waypoint table
// is filled while the plan is read, without keeping those texts a second time.
class WaypointListener {
  public:
    virtual ~WaypointListener() = default;
    // Before the first: how many elements "wayPoints" holds, waypoints or not.
    virtual void waypointsAhead(std::size_t /*count*/) {}
    // `number`: the waypoint's position in the plan, from 1.
    virtual void waypointRead(const Waypoint& waypoint, const WaypointTexts& texts,
                              std::size_t number) = 0;
};

// Reads the four sections of a plan document into its model. A reading that fails ends its section
// only, which the model then lists as failed; the sections after it are read. The leg of each
// waypoint is measured as it is read, and the flight's figures are worked out on the way. Throws
// only what ends the whole conversion (std::bad_alloc).
PlanModel readPlanModel(std::shared_ptr<const PlanDocument> document, const LegOptions& options,
                        WaypointListener& listener);

// The texts of a waypoint's speed and actions as its table row shows them, read again from its
// value in the plan; empty where the reading fails. For the documents made after the run (KML).
struct WaypointShownTexts {
    std::string speed{};
    std::string actions{};
};
WaypointShownTexts shownTextsOf(const Waypoint& waypoint);

}  // namespace wayquill
