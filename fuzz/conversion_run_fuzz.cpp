// SPDX-License-Identifier: GPL-3.0-or-later
// Any plan text through a whole conversion: whatever GPX text it gives must be valid GPX 1.1 as
// strictly as xmllint checks it (strict_gpx_checker.h), the KML text of its result well-formed
// KML 2.2 in the schema's order (strict_kml_checker.h), and nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversion/kml_document.h"
#include "conversion/kml_input.h"
#include "conversion/plan_conversion.h"
#include "support/strict_gpx_checker.h"
#include "support/strict_kml_checker.h"

namespace {

// A plan may rightly ask for two million additional trackpoints; checking a GPX text that long
// under the sanitizers takes many seconds. The fuzzer bounds its own work instead: every rule of
// the run's cap still acts, at a lower figure.
constexpr std::int64_t kFuzzRunTrackpoints = 20'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wayquill;
    // The size picks the options, so that plain plan files serve as seeds.
    const ConversionRequest request{.planFileName = "plan.json",
                                    .options = {.addTrackpoints = size % 2 == 1,
                                                .rate_m = 1 + static_cast<int>(size / 2 % 100),
                                                .mostRunTrackpoints = kFuzzRunTrackpoints}};
    StringSink gpx;
    const ConversionResult result =
        convertPlanText(std::string_view(reinterpret_cast<const char*>(data), size), request, gpx);
    if (result.failure) return 0;
    if (!wayquill::testing::isStrictlyValidGpx(gpx.text())) __builtin_trap();
    // Heights above takeoff, and above sea level with a takeoff elevation and the ground known.
    KmlInput input = kmlInputOf(result, request.planFileName);
    if (size % 3 == 0) {
        input.takeoffElevation_m = 512.3;
        input.takeoffSource = "typed";
        for (KmlWaypoint& waypoint : input.waypoints) waypoint.ground_m = 500.0;
    }
    StringSink kml;
    writeKml(kml, input);
    if (!wayquill::testing::isStrictlyValidKml(kml.text())) __builtin_trap();
    return 0;
}
