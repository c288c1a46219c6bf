// SPDX-License-Identifier: GPL-3.0-or-later
// Any plan text through a whole conversion: whatever GPX text it gives must be valid GPX 1.1 as
// strictly as xmllint checks it (strict_gpx_checker.h), the KML text of its result well-formed
// KML 2.2 in the schema's order (strict_kml_checker.h), and nothing may crash, also over a terrain
// folder of hostile tiles (wrong sizes, voids, extreme heights, a zip that is none) and hostile
// elevation models (extreme values, a mosaic of itself, a grid that is none). Every plan is also
// made to follow the ground of that folder: a new plan, when one is made, must read back with no
// failed section, and its route must stay in the band at every sample of the old route.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "conversion/failures/errors.h"
#include "conversion/model/plan_sections.h"
#include "conversion/model/terrain_following.h"
#include "conversion/output/followed_plan_text.h"
#include "conversion/output/kml_document.h"
#include "conversion/output/kml_input.h"
#include "conversion/reading/plan_document.h"
#include "conversion/run/plan_conversion.h"
#include "conversion/run/tiles_ground.h"
#include "support/strict_gpx_checker.h"
#include "support/strict_kml_checker.h"

namespace {

// A plan may rightly ask for two million additional trackpoints; checking a GPX text that long
// under the sanitizers takes many seconds. The fuzzer bounds its own work instead: every rule of
// the run's cap still acts, at a lower figure.
constexpr std::int64_t kFuzzRunTrackpoints = 20'000;

void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

// A 3 arc-second tile whose posts `height` gives, big-endian.
template <typename Height>
std::string tile(Height height) {
    constexpr int kSide = 1201;
    std::string bytes(2 * kSide * kSide, '\0');
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const auto post = static_cast<std::uint16_t>(height(row, column));
            const std::size_t at = 2 * (static_cast<std::size_t>(row) * kSide + column);
            bytes[at] = static_cast<char>(post >> 8);
            bytes[at + 1] = static_cast<char>(post & 0xFF);
        }
    }
    return bytes;
}

// The hostile terrain folder, made once: tiles around 48 N 11 E and 0 N 0 E, where plans and the
// fuzzer's mutations of them lie.
const std::string& hostileTerrain() {
    static const std::string folder = [] {
        char name[] = "/tmp/wayquill-fuzz-terrain-XXXXXX";
        if (!::mkdtemp(name)) std::abort();
        const std::string at(name);
        // Voids beside extremes, in a pattern.
        writeFile(at + "/N48E011.hgt", tile([](int row, int column) {
                      const int pick = (row * 7 + column * 13) % 5;
                      return pick == 0 ? -32768 : pick == 1 ? 32767 : pick == 2 ? -32767 : row;
                  }));
        writeFile(at + "/N00E000.hgt", tile([](int, int) { return -32768; }));     // all voids
        writeFile(at + "/N47E011.hgt", std::string(2 * 1201 * 1201 - 1, '\x7f'));  // one short
        writeFile(at + "/N48E010.hgt.zip", "PK\x03\x04 not a zip at all");
        writeFile(at + "/s01w001.HGT", std::string(2 * 3601, '\x80'));  // one row of 3601
        // Elevation models over the same tiles: a grid of extremes and nodata in WGS 84 that
        // overlaps the tiles, a finer mosaic of itself two billion pixels a side, a grid that is
        // none, a FIFO.
        std::string grid =
            "ncols 40\nnrows 40\nxllcorner 10.9\nyllcorner 47.9\ncellsize 0.005\n"
            "NODATA_value -9999\n";
        for (int i = 0; i < 40 * 40; ++i) {
            static constexpr const char* kValues[] = {"-3.4e38", "1e308", "-9999",  "-1e308",
                                                      "9000",    "-1000", "9000.5", "0"};
            grid += kValues[i % 8];
            grid += i % 40 == 39 ? "\n" : " ";
        }
        writeFile(at + "/extremes.asc", grid);
        writeFile(at + "/extremes.prj",
                  "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID["
                  "\"WGS_1984\",6378137.0,298.257223563]],PRIMEM["
                  "\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]");
        writeFile(at + "/self.vrt",
                  "<VRTDataset rasterXSize=\"2000000000\" rasterYSize=\"2000000000\">"
                  "<SRS>EPSG:4326</SRS><GeoTransform>10, 1e-9, 0, 49, 0, -1e-9</GeoTransform>"
                  "<VRTRasterBand dataType=\"Float64\" band=\"1\"><SimpleSource>"
                  "<SourceFilename relativeToVRT=\"1\">self.vrt</SourceFilename>"
                  "<SourceBand>1</SourceBand></SimpleSource></VRTRasterBand></VRTDataset>");
        writeFile(at + "/none.tif", "II*\0 not a tiff at all");
        ::mkfifo((at + "/pipe.tiff").c_str(), 0600);
        // The models' footprints noted beside them, not in the user's cache.
        ::setenv("XDG_CACHE_HOME", (at + "/cache").c_str(), 1);
        return at;
    }();
    return folder;
}

class NoRows final : public wayquill::WaypointListener {
  public:
    void waypointRead(const wayquill::Waypoint&, const wayquill::WaypointTexts&,
                      std::size_t) override {}
};

// The new route, as its text reads back, in the band at every sample of the old route's legs:
// between two of its waypoints on an old leg the route is the straight line, and the band there
// is H - T to H + T above the ground (and within the limit), but for the rounding of altitudes.
bool staysInBand(const wayquill::PlanModel& old, const wayquill::PlanModel& made,
                 const wayquill::FollowRequest& request, const wayquill::FollowedRoute& route) {
    using namespace wayquill;
    constexpr double kRounding_m = 0.05 + 1e-3;
    GroundSource& ground = *request.terrain.ground;
    const double takeoff_m = route.takeoff.elevation_m;
    const double fixed_m = request.settings.height_m;
    const double tolerance_m = request.settings.tolerance_m;
    const double limit_m = request.terrain.heightLimit_m;
    std::size_t next = 1;  // the new waypoint after the leg's start
    for (std::size_t i = 1; i < old.waypoints.size(); ++i) {
        const LegSamples samples = legSamplesOf(old.waypoints[i - 1], old.waypoints[i]);
        const std::int64_t n = std::max<std::int64_t>(samples.steps, 1);
        const double fromHeight = fixed_m > 0 ? fixed_m : old.waypoints[i - 1].position.altitude_m;
        const double toHeight = fixed_m > 0 ? fixed_m : old.waypoints[i].position.altitude_m;
        // The new waypoints on this leg: their sample numbers and altitudes, the ends included.
        std::vector<std::pair<std::int64_t, double>> stops{
            {0, made.waypoints[next - 1].position.altitude_m}};
        for (std::int64_t k = 1; k < n && next < made.waypoints.size(); ++k) {
            const GroundPoint at = samples.pointAt(k);
            const GeoPoint& position = made.waypoints[next].position;
            if (position.latitude_deg == at.latitude_deg &&
                position.longitude_deg == at.longitude_deg)
                stops.emplace_back(k, made.waypoints[next++].position.altitude_m);
        }
        if (next >= made.waypoints.size()) return false;
        stops.emplace_back(n, made.waypoints[next++].position.altitude_m);
        std::size_t stop = 0;
        for (std::int64_t k = 0; k <= n; ++k) {
            while (stops[stop + 1].first < k) ++stop;
            const auto [k1, a1] = stops[stop];
            const auto [k2, a2] = stops[stop + 1];
            const double altitude_m =
                a1 + (a2 - a1) * static_cast<double>(k - k1) / static_cast<double>(k2 - k1);
            GroundPoint at = samples.pointAt(k);
            if (k == 0) {
                at = {old.waypoints[i - 1].position.latitude_deg,
                      old.waypoints[i - 1].position.longitude_deg};
            } else if (k == n) {
                at = {old.waypoints[i].position.latitude_deg,
                      old.waypoints[i].position.longitude_deg};
            }
            const auto ground_m = ground.elevationAt_m(at.latitude_deg, at.longitude_deg);
            if (!ground_m) return false;
            const double height_m = fromHeight + (toHeight - fromHeight) * static_cast<double>(k) /
                                                     static_cast<double>(n);
            const double above_m = takeoff_m + altitude_m - *ground_m;
            double high_m = height_m + tolerance_m;
            if (limit_m > 0) high_m = std::min(high_m, limit_m);
            if (above_m < height_m - tolerance_m - kRounding_m || above_m > high_m + kRounding_m)
                return false;
        }
    }
    return next == made.waypoints.size() && made.waypoints.size() == route.waypoints.size();
}

// The plan made to follow the hostile ground; a new plan, when one is made, must read back whole
// and keep the band.
void followTheGround(std::string_view text, std::size_t size) {
    using namespace wayquill;
    std::shared_ptr<const PlanDocument> document;
    try {
        document = std::make_shared<const PlanDocument>(PlanDocument::parse(text));
    } catch (const ConversionError&) {
        return;  // not a plan: nothing to follow
    }
    NoRows noRows;
    const PlanModel model = readPlanModel(std::move(document), LegOptions{}, noRows);
    TilesGround tiles(hostileTerrain());
    const FollowRequest request{
        .planFileName = "plan.json",
        .terrain = {.ground = &tiles,
                    .folder = hostileTerrain(),
                    .typedTakeoffElevation_m =
                        size % 5 == 0 ? std::optional<double>(123.4) : std::nullopt,
                    .heightLimit_m = static_cast<double>(size % 3 * 100)},
        .settings = {.height_m = size % 4 == 0 ? 0.0 : static_cast<double>(size % 997 + 1),
                     .tolerance_m = static_cast<double>(size % 50 + 1)}};
    const FollowOutcome outcome = followTerrain(model, request);
    const auto* route = std::get_if<FollowedRoute>(&outcome);
    if (route == nullptr) return;
    StringSink newText;
    UuidBytes random{};
    random[0] = static_cast<std::uint8_t>(size);
    writeFollowedPlanText(newText, model, *route, random);
    StringSink gpx;
    const ConversionResult back =
        convertPlanText(newText.text(), {.planFileName = "new.json"}, gpx);
    if (back.failure || !back.model.failedSections.empty()) __builtin_trap();
    if (!staysInBand(model, back.model, request, *route)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wayquill;
    // The size picks the options, so that plain plan files serve as seeds.
    ConversionRequest request{.planFileName = "plan.json",
                              .options = {.addTrackpoints = size % 2 == 1,
                                          .rate_m = 1 + static_cast<int>(size / 2 % 100),
                                          .mostRunTrackpoints = kFuzzRunTrackpoints}};
    // Every other size with the hostile terrain, its tiles read anew for each input as in a run.
    std::unique_ptr<TilesGround> tiles;
    if (size / 200 % 2 == 1) {
        tiles = std::make_unique<TilesGround>(hostileTerrain());
        request.terrain = {.ground = tiles.get(),
                           .relief = true,
                           .folder = hostileTerrain(),
                           .heightLimit_m = static_cast<double>(size % 150),
                           .battery_min = static_cast<int>(size % 7),
                           .seaLevelGpx = size % 4 < 2};
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    followTheGround(text, size);
    StringSink gpx;
    const ConversionResult result = convertPlanText(text, request, gpx);
    if (result.failure) return 0;
    if (!wayquill::testing::isStrictlyValidGpx(gpx.text())) __builtin_trap();
    // Heights above takeoff, and above sea level with a takeoff elevation and the ground known.
    KmlInput input = kmlInputOf(result.model, result.terrain, request.planFileName);
    if (size % 3 == 0 && !input.takeoffElevation_m) {
        input.takeoffElevation_m = 512.3;
        input.takeoffSource = "typed";
        for (KmlWaypoint& waypoint : input.waypoints) waypoint.ground_m = 500.0;
    }
    StringSink kml;
    writeKml(kml, input);
    if (!wayquill::testing::isStrictlyValidKml(kml.text())) __builtin_trap();
    return 0;
}
