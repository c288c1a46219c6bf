// SPDX-License-Identifier: GPL-3.0-or-later
// Any plan text through a whole conversion: whatever GPX text it gives must be valid GPX 1.1 as
// strictly as xmllint checks it (strict_gpx_checker.h), the KML text of its result well-formed
// KML 2.2 in the schema's order (strict_kml_checker.h), and nothing may crash, also over a terrain
// folder of hostile tiles (wrong sizes, voids, extreme heights, a zip that is none) and hostile
// elevation models (extreme values, a mosaic of itself, a grid that is none).
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "conversion/output/kml_document.h"
#include "conversion/output/kml_input.h"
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
    StringSink gpx;
    const ConversionResult result =
        convertPlanText(std::string_view(reinterpret_cast<const char*>(data), size), request, gpx);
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
