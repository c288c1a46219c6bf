// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/file_names.h"

namespace wayquill {

std::string lastComponent(std::string_view fileName) {
    // Both separators count, so "plans\\a/tour.json" gives "tour.json"; a name that ends in a
    // separator gives an empty text.
    const auto separator = fileName.find_last_of("/\\");
    return std::string(separator == std::string_view::npos ? fileName
                                                           : fileName.substr(separator + 1));
}

std::string gpxFileName(std::string_view planFileName) {
    const auto last = planFileName.find_last_of("/\\.");
    std::string_view stem = planFileName;
    // Only a dot after the last separator counts, and not one that starts the component: ".hidden"
    // gives ".hidden.gpx", and "dir.v2/plan" gives "dir.v2/plan.gpx".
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
    // An empty folder adds nothing, which leaves the bare name; only a slash counts as the
    // folder's end here.
    if (!name.empty() && name.back() != '/') name += '/';
    return name + gpxFileName(lastComponent(planFileName));
}

}  // namespace wayquill
