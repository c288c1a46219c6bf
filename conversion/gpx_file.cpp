// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/gpx_file.h"

#include "conversion/errors.h"
#include "files/whole_file_writer.h"

namespace wayquill {
namespace {

[[noreturn]] void refuseToReplace(const std::string& planFileName) {
    throw ConversionError("The GPX file would replace the plan file \"" + planFileName + "\"");
}

}  // namespace

std::string lastComponent(std::string_view fileName) {
    const auto separator = fileName.find_last_of("/\\");
    return std::string(separator == std::string_view::npos ? fileName
                                                           : fileName.substr(separator + 1));
}

std::string gpxFileName(std::string_view planFileName) {
    const auto last = planFileName.find_last_of("/\\.");
    std::string_view stem = planFileName;
    if (last != std::string_view::npos && planFileName[last] == '.' && last > 0 &&
        planFileName[last - 1] != '/' && planFileName[last - 1] != '\\') {
        stem = planFileName.substr(0, last);
    }
    std::string name(stem);
    name += ".gpx";
    return name;
}

std::string gpxFileNameIn(std::string_view folder, std::string_view planFileName) {
    std::string name(folder);
    if (!name.empty() && name.back() != '/') name += '/';
    return name + gpxFileName(lastComponent(planFileName));
}

void saveGpxFile(const std::string& gpxName, const std::string& planFileName,
                 std::span<const KeptPlanFile> keptPlans,
                 std::span<const std::string_view> pieces) {
    if (namesSameFile(gpxName, planFileName)) refuseToReplace(planFileName);
    const std::optional<FileIdentity> target = fileIdentity(gpxName);
    for (const KeptPlanFile& plan : keptPlans) {
        if (plan.name == gpxName || (target && plan.identity == target)) refuseToReplace(plan.name);
    }
    if (!writeFileWhole(gpxName, pieces)) {
        throw ConversionError("Unable to create file \"" + gpxName + "\"");
    }
}

}  // namespace wayquill
