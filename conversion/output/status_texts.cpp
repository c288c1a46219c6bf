// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/output/status_texts.h"

#include <algorithm>
#include <utility>

namespace wayquill {

std::array<std::string, 3> statusTexts(const PlanModel& model, bool addTrackpoints,
                                       std::string fileShown) {
    // Panel 0 stays empty unless the model counted waypoint elements; panel 2 is always the file
    // shown.
    std::array<std::string, 3> panels{"", ".GPX", std::move(fileShown)};
    if (model.waypointElementCount) panels[0] = std::to_string(*model.waypointElementCount);
    const auto& failed = model.failedSections;
    if (!failed.empty()) panels[1] = sectionMarker(failed.back());
    // The walk ended when the plan was there and its waypoint section did not fail.
    const bool walkEnded =
        model.hasPlan && std::ranges::find(failed, PlanSection::Waypoints) == failed.end();
    if (addTrackpoints && walkEnded) {
        std::string count = std::to_string(model.trackpointCount());
        // With 11 track points and an earlier failed section this gives "11 " followed by that
        // section's marker.
        if (!failed.empty()) (count += ' ') += sectionMarker(failed.back());
        panels[1] = std::move(count);
    }
    return panels;
}

}  // namespace wayquill
