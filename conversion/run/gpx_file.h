// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "conversion/failures/failure.h"
#include "conversion/output/file_names.h"
#include "files/path_status.h"

namespace wayquill {

// A plan file that no GPX file may replace, with the file its name led to when it was made: a
// converter call of many plans looks each of them up once, not once for every GPX file.
struct KeptPlanFile {
    explicit KeptPlanFile(std::string fileName)
        : name(std::move(fileName)), identity(fileIdentity(name)) {}
    std::string name;
    std::optional<FileIdentity> identity;
};

// A file the run writes never replaces a plan: when `fileName` leads to the run's own plan or to
// one of `keptPlans` (by name, or as the same file), the refusal naming the plan it would replace
// and the `document` written; otherwise nothing.
std::optional<WouldReplacePlan> planReplacementRefusal(
    const std::string& fileName, const std::string& planFileName,
    std::span<const KeptPlanFile> keptPlans, OutputDocument document = OutputDocument::Gpx);

}  // namespace wayquill
