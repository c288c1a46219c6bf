#pragma once

#include <span>
#include <string>
#include <string_view>

namespace wayquill {

// The GPX file beside a plan: its extension (after the last "." that does not start the file
// name) replaced by ".gpx", or ".gpx" appended when it has none.
std::string gpxFileName(std::string_view planFileName);

// Writes the GPX text (its pieces one after the other) to the GPX file of the plan and returns that
// file's name. The file is replaced whole or not at all (a new file in the same folder renamed over
// the old one); a replaced file keeps its permissions. Throws ConversionError "Unable to create
// file \"NAME\"" when it cannot be written, and "The GPX file would replace the plan file \"PLAN\""
// when the GPX file name leads to the plan file itself.
std::string saveGpxFile(const std::string& planFileName, std::span<const std::string_view> pieces);

}  // namespace wayquill
