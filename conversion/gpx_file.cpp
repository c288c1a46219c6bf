#include "conversion/gpx_file.h"

#include "conversion/errors.h"
#include "files/path_status.h"
#include "files/whole_file_writer.h"

namespace wayquill {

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

std::string saveGpxFile(const std::string& planFileName, std::span<const std::string_view> pieces) {
    std::string name = gpxFileName(planFileName);
    if (namesSameFile(name, planFileName)) {
        throw ConversionError("The GPX file would replace the plan file \"" + planFileName + "\"");
    }
    if (!writeFileWhole(name, pieces))
        throw ConversionError("Unable to create file \"" + name + "\"");
    return name;
}

}  // namespace wayquill
