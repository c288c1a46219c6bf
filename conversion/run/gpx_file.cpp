// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/run/gpx_file.h"

namespace wayquill {

std::optional<WouldReplacePlan> planReplacementRefusal(const std::string& fileName,
                                                       const std::string& planFileName,
                                                       std::span<const KeptPlanFile> keptPlans,
                                                       OutputDocument document) {
    // The run's own plan is checked first, by namesSameFile, so its refusal names planFileName as
    // given.
    if (namesSameFile(fileName, planFileName)) return WouldReplacePlan{document, planFileName};
    const std::optional<FileIdentity> target = fileIdentity(fileName);
    for (const KeptPlanFile& plan : keptPlans) {
        // A kept plan matches by exact name, or by identity when fileIdentity gives one for the
        // target; otherwise it matches by name only.
        if (plan.name == fileName || (target && plan.identity == target)) {
            return WouldReplacePlan{document, plan.name};
        }
    }
    return std::nullopt;
}

}  // namespace wayquill
