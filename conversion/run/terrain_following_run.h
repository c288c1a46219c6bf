// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "conversion/failures/failure.h"
#include "conversion/model/terrain_following.h"
#include "conversion/output/followed_plan_text.h"
#include "conversion/run/conversion_run.h"
#include "conversion/run/gpx_file.h"

namespace wayquill {

// What the making of a new plan that follows the ground is asked to do.
struct FollowRunRequest {
    std::string planFileName{};     // the plan, used as given
    std::string newPlanFileName{};  // where the new plan goes (followedPlanFileName beside it)
    // The terrain folder (its tiles opened by the run; `ground` is not looked at), the typed
    // takeoff elevation and the height limit.
    TerrainRequest terrain{};
    FollowSettings settings{};
    // Plans the new plan must never replace besides its own plan, and files earlier runs of the
    // same call wrote. Borrowed.
    std::span<const KeptPlanFile> keptPlans{};
    std::span<const WrittenFile> writtenFiles{};
    // The bytes of the new plan's UUID; nothing: from the system's random source.
    std::optional<UuidBytes> random{};
};

struct FollowRunResult {
    // The new plan, when it was written.
    std::optional<std::string> newPlanFileName{};
    std::size_t addedWaypoints = 0;
    // Why no new plan was written (the plan not opened or parsed, the refusal, the file).
    std::optional<Failure> failure{};
};

// Reads the plan file, makes its route follow the ground of the terrain folder's tiles
// (followTerrain) and writes the new plan's text (writeFollowedPlanText) to the new plan's file,
// whole or not at all. Writes nothing when the plan is refused, or when the new plan would replace
// the plan, a plan of the call or a file an earlier run of the call wrote. Never throws.
FollowRunResult followTerrainFile(const FollowRunRequest& request);

}  // namespace wayquill
