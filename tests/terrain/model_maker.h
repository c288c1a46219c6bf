// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Elevation models made by the tests themselves through GDAL: pixels from a formula, in a
// coordinate system of the test's choice, and mosaics of them.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wayquill::testing {

struct ModelPlace {
    int columns = 0;
    int rows = 0;
    // GDAL's geotransform: the upper-left corner's x and y, the pixel's width and (negative)
    // height, no rotation.
    double west = 0.0;
    double north = 0.0;
    double pixelWidth = 1.0;
    double pixelHeight = 1.0;
    std::string system = "EPSG:4326";  // empty: no coordinate system
    // 32-bit pixels in tiles of 256 x 256, as published models keep them; else 64-bit pixels in
    // strips, exact for any value a test computes.
    bool tiledFloat32 = false;
};

// A value for each pixel: column 0 at the west edge, row 0 at the north edge.
using PixelValues = std::function<double(int column, int row)>;

// Writes a GeoTIFF (band 1), with a nodata value when given.
void writeModel(const std::filesystem::path& file, const ModelPlace& place,
                const PixelValues& value, std::optional<double> nodata = std::nullopt);

// Writes a virtual mosaic of the models, as gdalbuildvrt makes it.
void writeMosaic(const std::filesystem::path& file,
                 const std::vector<std::filesystem::path>& models);

// A point given in the system `system` (its x and y, traditional GIS order) as WGS 84 longitude and
// latitude.
std::array<double, 2> toLongitudeLatitude(const std::string& system, double x, double y);
// A WGS 84 point in the system `system`: its x and y.
std::array<double, 2> fromLongitudeLatitude(const std::string& system, double longitude_deg,
                                            double latitude_deg);

}  // namespace wayquill::testing
