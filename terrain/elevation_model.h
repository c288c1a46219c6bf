// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "terrain/model_module_library.h"
#include "terrain/placement_fit.h"
#include "terrain/tile_key.h"

namespace wayquill {

// The facts of a model that choose it before it is opened: where it lies and how fine it is.
struct ModelFootprint {
    int columns = 0;
    int rows = 0;
    double west_deg = 0.0;
    double south_deg = 0.0;
    double east_deg = 0.0;
    double north_deg = 0.0;
    double pixel_m = 0.0;  // the longer side of a pixel on the ground

    bool contains(double latitude_deg, double longitude_deg) const {
        return latitude_deg >= south_deg && latitude_deg <= north_deg &&
               longitude_deg >= west_deg && longitude_deg <= east_deg;  // false for NaN
    }
};

// Closes a model through the module that opened it.
struct ModelCloser {
    const ModelModule* module = nullptr;
    void operator()(WayquillModel* model) const { module->close(model); }
};

// One elevation model opened through the module: the ground at points, bilinear between the
// centres of the four pixels around each, read by the model itself (GDAL's resampling treats
// nodata and the seams of a mosaic otherwise). Pixels are read a block at a time and kept.
class ElevationModel {
  public:
    // Opens the model; unreadable (no facts) when the module or GDAL cannot read or place it.
    explicit ElevationModel(const std::string& fileName);
    // Not copied or moved: its fit places points through the object.
    ElevationModel(const ElevationModel&) = delete;
    ElevationModel& operator=(const ElevationModel&) = delete;

    bool readable() const { return handle_ != nullptr; }
    const ModelFootprint& footprint() const { return footprint_; }
    // The ground at each point (`grounds_m` as long as `points`), NaN where the model does not
    // cover the point or its pixels there are voids: nodata, NaN, or beyond -1000..9000 m.
    void groundsAt_m(std::span<const GroundPoint> points, std::span<double> grounds_m);

  private:
    // At most this many pixels are kept (32 MB); then they are all let go and read again.
    static constexpr std::size_t kMostPixels = 4 << 20;

    double pixel(int column, int row);
    // Whether the block of the pixel has been read and is kept.
    bool held(int column, int row) const;
    void readCorners(int column, int row, int columns, int rows, double (&corners)[4]);
    void placePoints(std::size_t count);
    const double* block(int blockColumn, int blockRow);

    std::unique_ptr<WayquillModel, ModelCloser> handle_;
    ModelFootprint footprint_;
    // The blocks read at a time: the file's own tiles, or 128 x 128 pixels of a file kept in
    // strips of rows.
    int blockColumns_ = 128;
    int blockRows_ = 128;
    std::map<std::pair<int, int>, std::unique_ptr<double[]>> blocks_;
    // The block of the last pixel: the next is nearly always in it.
    std::pair<int, int> lastKey_{-1, -1};
    const double* last_ = nullptr;
    std::vector<double> columns_;
    std::vector<double> rows_;
    std::vector<double> longitudes_;
    std::vector<double> latitudes_;
    std::optional<PlacementFit> fit_;  // made at the first points asked
    std::vector<std::size_t> unfitted_;
    std::vector<double> exactLongitudes_;
    std::vector<double> exactLatitudes_;
    std::vector<double> exactColumns_;
    std::vector<double> exactRows_;
};

}  // namespace wayquill
