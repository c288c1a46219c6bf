// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/gpx_file.h"

namespace wayquill {
namespace {

std::string refusal(const std::string& planFileName) {
    return "The GPX file would replace the plan file \"" + planFileName + "\"";
}

}  // namespace

std::optional<std::string> planReplacementRefusal(const std::string& gpxName,
                                                  const std::string& planFileName,
                                                  std::span<const KeptPlanFile> keptPlans) {
    if (namesSameFile(gpxName, planFileName)) return refusal(planFileName);
    const std::optional<FileIdentity> target = fileIdentity(gpxName);
    for (const KeptPlanFile& plan : keptPlans) {
        if (plan.name == gpxName || (target && plan.identity == target)) return refusal(plan.name);
    }
    return std::nullopt;
}

}  // namespace wayquill
