// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/output/file_names.h"

namespace wayquill {

namespace {

// Where the extension of a file name begins (its last "." that does not start the file name);
// the name's length when it has none.
std::size_t extensionStart(std::string_view fileName) {
    const auto last = fileName.find_last_of("/\\.");
    if (last != std::string_view::npos && fileName[last] == '.' && last > 0 &&
        fileName[last - 1] != '/' && fileName[last - 1] != '\\') {
        return last;
    }
    return fileName.size();
}

// The name with its extension (after the last "." that does not start the file name) replaced
// by `extension`, or `extension` appended when it has none.
std::string withExtension(std::string_view fileName, std::string_view extension) {
    const auto last = fileName.find_last_of("/\\.");
    std::string_view stem = fileName;
    if (last != std::string_view::npos && fileName[last] == '.' && last > 0 &&
        fileName[last - 1] != '/' && fileName[last - 1] != '\\') {
        stem = fileName.substr(0, last);
    }
    std::string name(stem);
    name += extension;
    return name;
}

}  // namespace

std::string lastComponent(std::string_view fileName) {
    const auto separator = fileName.find_last_of("/\\");
    return std::string(separator == std::string_view::npos ? fileName
                                                           : fileName.substr(separator + 1));
}

std::string gpxFileName(std::string_view planFileName) {
    return withExtension(planFileName, ".gpx");
}

std::string kmlFileName(std::string_view fileName) { return withExtension(fileName, ".kml"); }

std::string gpxFileNameIn(std::string_view folder, std::string_view planFileName) {
    std::string name(folder);
    if (!name.empty() && name.back() != '/') name += '/';
    return name + gpxFileName(lastComponent(planFileName));
}

std::string followedPlanFileName(std::string_view planFileName) {
    const std::size_t extension = extensionStart(planFileName);
    std::string name(planFileName.substr(0, extension));
    name += "-terrain";
    name += extension == planFileName.size() ? std::string_view(".json")
                                             : planFileName.substr(extension);
    return name;
}

std::string followedPlanFileNameIn(std::string_view folder, std::string_view planFileName) {
    std::string name(folder);
    if (!name.empty() && name.back() != '/') name += '/';
    return name + followedPlanFileName(lastComponent(planFileName));
}

}  // namespace wayquill
