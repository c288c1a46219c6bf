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
    constexpr int kLeast = 16, kMost = 1024;
    if (facts.blockColumns >= kLeast && facts.blockColumns <= kMost && facts.blockRows >= kLeast &&
        facts.blockRows <= kMost) {
        blockColumns_ = facts.blockColumns;
        blockRows_ = facts.blockRows;
    }
}

const double* ElevationModel::block(int blockColumn, int blockRow) {
    const std::pair key{blockColumn, blockRow};
    if (key == lastKey_ && last_) return last_;
    auto found = blocks_.find(key);
    if (found == blocks_.end()) {
        const auto blockPixels = static_cast<std::size_t>(blockColumns_) * blockRows_;
        if ((blocks_.size() + 1) * blockPixels > kMostPixels) {
            blocks_.clear();
            last_ = nullptr;
        }
        const int column = blockColumn * blockColumns_;
        const int row = blockRow * blockRows_;
        const int columns = std::min(blockColumns_, footprint_.columns - column);
        const int rows = std::min(blockRows_, footprint_.rows - row);
        // Read straight into the block; the part of a block beyond the model's edge, and a block
        // that cannot be read, are voids.
        auto values = std::make_unique_for_overwrite<double[]>(blockPixels);
        if (columns < blockColumns_ || rows < blockRows_)
            std::fill_n(values.get(), blockPixels, kNaN);
        if (!handle_.get_deleter().module->read(handle_.get(), column, row, columns, rows,
                                                values.get(),
                                                static_cast<std::size_t>(blockColumns_)))
            std::fill_n(values.get(), blockPixels, kNaN);
        found = blocks_.emplace(key, std::move(values)).first;
    }
    lastKey_ = key;
    last_ = found->second.get();
    return last_;
}

void ElevationModel::readCorners(int column, int row, int columns, int rows, double (&corners)[4]) {
    double values[4] = {kNaN, kNaN, kNaN, kNaN};
    // A window that cannot be read is voids.
    if (!handle_.get_deleter().module->read(handle_.get(), column, row, columns, rows, values,
                                            static_cast<std::size_t>(columns)))
        return;
    // North-west, north-east, south-west, south-east; a window one pixel wide or high repeats it.
    corners[0] = values[0];
    corners[1] = values[columns - 1];
    corners[2] = values[(rows - 1) * columns];
    corners[3] = values[(rows - 1) * columns + columns - 1];
}

bool ElevationModel::held(int column, int row) const {
    return blocks_.contains({column / blockColumns_, row / blockRows_});
}

double ElevationModel::pixel(int column, int row) {
    const double* values = block(column / blockColumns_, row / blockRows_);
    return values[static_cast<std::size_t>(row % blockRows_) * blockColumns_ +
                  static_cast<std::size_t>(column % blockColumns_)];
}

// Whether a place along one side lies within a millionth of a pixel of a pixel's centre or edge,
// where a weight or the model's bounds turn on an exact value.
namespace {
bool nearCentreOrEdge(double place) {
    constexpr double kNear_px = 1e-6;
    return std::abs(2 * place - std::round(2 * place)) < 2 * kNear_px;
}
}  // namespace

// Places the points in the model's pixels by the fit of the transformation, checked against PROJ;
// through PROJ, in one call, where the fit does not hold and where the fit lands near a pixel's
// centre or edge, so that a pixel's centre asked lands on it exactly (its neighbours without
// weight).
void ElevationModel::placePoints(std::size_t count) {
    const ModelModule& module = *handle_.get_deleter().module;
    if (!fit_) {
        fit_.emplace(
            [this, &module](std::size_t number, const double* longitudes, const double* latitudes,
                            double* columns, double* rows) {
                module.place(handle_.get(), number, longitudes, latitudes, columns, rows);
            },
            footprint_.pixel_m);
    }
    unfitted_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (!fit_->place(longitudes_[i], latitudes_[i], columns_[i], rows_[i]) ||
            nearCentreOrEdge(columns_[i]) || nearCentreOrEdge(rows_[i]))
            unfitted_.push_back(i);
    }
    if (unfitted_.empty()) return;
    exactLongitudes_.clear();
    exactLatitudes_.clear();
    for (const std::size_t i : unfitted_) {
        exactLongitudes_.push_back(longitudes_[i]);
        exactLatitudes_.push_back(latitudes_[i]);
    }
    exactColumns_.resize(unfitted_.size());
    exactRows_.resize(unfitted_.size());
    module.place(handle_.get(), unfitted_.size(), exactLongitudes_.data(), exactLatitudes_.data(),
                 exactColumns_.data(), exactRows_.data());
    for (std::size_t k = 0; k < unfitted_.size(); ++k) {
        columns_[unfitted_[k]] = exactColumns_[k];
        rows_[unfitted_[k]] = exactRows_[k];
    }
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
    placePoints(count);
    const int columnCount = footprint_.columns;
    const int rowCount = footprint_.rows;
    // Points close together (a leg's samples) read whole blocks, which the next points use too;
    // points far apart (a lone waypoint, the posts of the relief around the route) read their
    // four pixels alone, so that a fine model does not have a block read for each, unless their
    // blocks are kept already.
    bool dense = false;
    if (count > 1) {
        const double spread =
            std::abs(columns_[count - 1] - columns_[0]) + std::abs(rows_[count - 1] - rows_[0]);
        dense = spread / static_cast<double>(count - 1) < std::min(blockColumns_, blockRows_) / 4.0;
    }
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
        double corners[4] = {kNaN, kNaN, kNaN, kNaN};
        if (dense || (held(column, row) && held(nextColumn, nextRow))) {
            corners[0] = pixel(column, row);
            corners[1] = pixel(nextColumn, row);
            corners[2] = pixel(column, nextRow);
            corners[3] = pixel(nextColumn, nextRow);
        } else {
            readCorners(column, row, nextColumn - column + 1, nextRow - row + 1, corners);
        }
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
