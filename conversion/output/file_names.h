// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wayquill {

// The text after the last "/" or backslash of a file name; the whole name when it has neither.
std::string lastComponent(std::string_view fileName);

// The GPX file beside a plan: its extension (after the last "." that does not start the file
// name) replaced by ".gpx", or ".gpx" appended when it has none.
std::string gpxFileName(std::string_view planFileName);

// The KML file beside a plan, or named as a GPX file: the extension replaced by ".kml" as above
// ("plans/tour.json" and "plans/tour.gpx" give "plans/tour.kml").
std::string kmlFileName(std::string_view fileName);

// The GPX file of a plan in another folder: the GPX file name of the plan's last component, in
// `folder` ("out" and "plans/tour.json" give "out/tour.gpx").
std::string gpxFileNameIn(std::string_view folder, std::string_view planFileName);

// The new plan that follows the ground, beside its plan: "-terrain" added before the extension
// ("plans/tour.json" gives "plans/tour-terrain.json"); a plan without one gets ".json" as well.
std::string followedPlanFileName(std::string_view planFileName);

// The same in another folder ("out" and "plans/tour.json" give "out/tour-terrain.json").
std::string followedPlanFileNameIn(std::string_view folder, std::string_view planFileName);

}  // namespace wayquill
