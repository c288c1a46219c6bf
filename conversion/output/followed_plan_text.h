// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "conversion/model/plan_model.h"
#include "conversion/model/terrain_following.h"
#include "conversion/text/text_sink.h"

namespace wayquill {

// Random bytes for a new plan's UUID: the caller takes them from the system's random source, tests
// fix them.
using UuidBytes = std::array<std::uint8_t, 16>;

// The version-4 UUID of the bytes: their version and variant bits set, lower-case hexadecimal,
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string versionFourUuid(const UuidBytes& bytes);

// The text of the new plan that follows the ground, handed to `sink` in pieces: the plan's own
// text byte for byte, except
// - the `altitude` value of every waypoint: the route's altitude, one decimal ("57.3", never
//   "-0.0");
// - the added waypoints: each a copy of the object of the waypoint its leg leads to, with its own
//   latitude and longitude (the shortest text that reads back to the same number), altitude,
//   `actions` an empty list and `continue` true where the object has them, inserted after the
//   waypoint before it with the same separator that stands between the two;
// - the `uuid` value: the UUID of `random` (only the text inside the quotes of a string);
// - the `title` value: " (terrain)" added before its closing quote (a title that is no string
//   becomes a string: its text reading and the mark).
// The model must have read whole (no failed section), its waypoints a list, and the route made
// from it (followTerrain).
void writeFollowedPlanText(TextSink& sink, const PlanModel& model, const FollowedRoute& route,
                           const UuidBytes& random);

// The plan's text with every waypoint altitude that has no number reading (a text, null, a list)
// written "0", for a route that keeps one height above the ground, which replaces every altitude
// anyway; nothing when no altitude was changed. Altitudes that are absent stay absent.
std::optional<std::string> planWithNumberAltitudes(const PlanModel& model);

}  // namespace wayquill
