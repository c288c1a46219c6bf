// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/elevation_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "terrain/post_grid.h"

namespace wayquill {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Where a point lies between the pixel centres along one side of `count` pixels: the first of the
// two centres around it and the way from it to the next (0 to 1); a point in the outer half of an
// edge pixel takes that pixel's value, as a tile's point beyond its edge takes the edge's.
std::pair<int, double> between(double place, int count) {
    const double centres = std::clamp(place - 0.5, 0.0, static_cast<double>(count - 1));
    const int first = std::min(static_cast<int>(centres), std::max(count - 2, 0));
    return {first, centres - first};
}

}  // namespace

ElevationModel::ElevationModel(const std::string& fileName) {
    const ModelModule* module = modelModule();
    if (!module) return;
    WayquillModelFacts facts{};
    handle_ = {module->open(fileName.c_str(), &facts), ModelCloser{module}};
    if (!handle_) return;
    footprint_ = {facts.columns,  facts.rows,      facts.west_deg, facts.south_deg,
                  facts.east_deg, facts.north_deg, facts.pixel_m};
}

const std::vector<double>& ElevationModel::block(int blockColumn, int blockRow) {
    const std::pair key{blockColumn, blockRow};
    if (key == lastKey_ && last_) return *last_;
    auto found = blocks_.find(key);
    if (found == blocks_.end()) {
        if (blocks_.size() >= kMostBlocks) blocks_.clear();
        const int column = blockColumn * kBlockSide;
        const int row = blockRow * kBlockSide;
        const int columns = std::min(kBlockSide, footprint_.columns - column);
        const int rows = std::min(kBlockSide, footprint_.rows - row);
        std::vector<double> values(static_cast<std::size_t>(kBlockSide) * kBlockSide, kNaN);
        std::vector<double> read(static_cast<std::size_t>(columns) *
                                 static_cast<std::size_t>(rows));
        // A block that cannot be read is voids.
        if (handle_.get_deleter().module->read(handle_.get(), column, row, columns, rows,
                                               read.data())) {
            for (int r = 0; r < rows; ++r)
                std::copy_n(read.begin() + static_cast<std::ptrdiff_t>(r) * columns, columns,
                            values.begin() + static_cast<std::ptrdiff_t>(r) * kBlockSide);
        }
        found = blocks_.emplace(key, std::move(values)).first;
    }
    lastKey_ = key;
    last_ = &found->second;
    return found->second;
}

double ElevationModel::pixel(int column, int row) {
    const std::vector<double>& values = block(column / kBlockSide, row / kBlockSide);
    return values[static_cast<std::size_t>(row % kBlockSide) * kBlockSide +
                  static_cast<std::size_t>(column % kBlockSide)];
}

void ElevationModel::groundsAt_m(std::span<const GroundPoint> points, std::span<double> grounds_m) {
    const std::size_t count = std::min(points.size(), grounds_m.size());
    std::fill_n(grounds_m.begin(), count, kNaN);
    if (!handle_ || count == 0) return;
    longitudes_.resize(count);
    latitudes_.resize(count);
    columns_.resize(count);
    rows_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        longitudes_[i] = points[i].longitude_deg;
        latitudes_[i] = points[i].latitude_deg;
    }
    handle_.get_deleter().module->place(handle_.get(), count, longitudes_.data(), latitudes_.data(),
                                        columns_.data(), rows_.data());
    const int columnCount = footprint_.columns;
    const int rowCount = footprint_.rows;
    for (std::size_t i = 0; i < count; ++i) {
        const double place_column = columns_[i];
        const double place_row = rows_[i];
        // Only points on the model's pixels (NaN fails both comparisons).
        if (!(place_column >= 0 && place_column <= columnCount && place_row >= 0 &&
              place_row <= rowCount))
            continue;
        const auto [column, columnFraction] = between(place_column, columnCount);
        const auto [row, rowFraction] = between(place_row, rowCount);
        const int nextColumn = std::min(column + 1, columnCount - 1);
        const int nextRow = std::min(row + 1, rowCount - 1);
        const double corners[4] = {pixel(column, row), pixel(nextColumn, row),
                                   pixel(column, nextRow), pixel(nextColumn, nextRow)};
        const double weights[4] = {
            (1 - rowFraction) * (1 - columnFraction), (1 - rowFraction) * columnFraction,
            rowFraction * (1 - columnFraction), rowFraction * columnFraction};
        // As between a tile's posts: voids left out, the other weights scaled up.
        double weighted = 0;
        double weightSum = 0;
        for (int corner = 0; corner < 4; ++corner) {
            if (!isGroundHeight(corners[corner]) || !(weights[corner] > 0)) continue;
            weighted += weights[corner] * corners[corner];
            weightSum += weights[corner];
        }
        if (weightSum > 0) grounds_m[i] = weighted / weightSum;
    }
}

}  // namespace wayquill
