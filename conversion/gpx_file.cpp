// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/gpx_file.h"

namespace wayquill {
namespace {

// With "GPX" as the document this gives: The GPX file would replace the plan file "tour.json".
std::string refusal(std::string_view document, const std::string& planFileName) {
    std::string message = "The ";
    message += document;
    message += " file would replace the plan file \"" + planFileName + "\"";
    return message;
}

}  // namespace

std::optional<std::string> planReplacementRefusal(const std::string& fileName,
                                                  const std::string& planFileName,
                                                  std::span<const KeptPlanFile> keptPlans,
                                                  std::string_view document) {
    // The run's own plan is checked through namesSameFile; the kept plans are then matched by
    // exact name or by file identity.
    if (namesSameFile(fileName, planFileName)) return refusal(document, planFileName);
    // The target's identity is looked up once; when there is none, only the names can match.
    const std::optional<FileIdentity> target = fileIdentity(fileName);
    for (const KeptPlanFile& plan : keptPlans) {
        if (plan.name == fileName || (target && plan.identity == target)) {
            // The message names the kept plan as it was stored.
            return refusal(document, plan.name);
        }
    }
    // Nothing means the file may be written.
    return std::nullopt;
}

}  // namespace wayquill
