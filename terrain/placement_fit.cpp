// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/placement_fit.h"

#include <array>
#include <cmath>

namespace wayquill {
namespace {

// The quadratic's weights of the values at 0, 1/2 and 1 for a point at `u` (0 to 1).
std::array<double, 3> weightsAt(double u) {
    // Lagrange weights for the nodes 0, 1/2 and 1: each weight is 1 at its own node and 0 at the
    // other two, and the three always sum to 1. For u = 0.25 they are 0.375, 0.75 and -0.125.
    return {2 * (u - 0.5) * (u - 1), -4 * u * (u - 1), 2 * u * (u - 0.5)};
}

// Sums the 3 x 3 values times the product of their north and east weights. Index j * 3 + i is
// north row j, east column i, which is how cell() lays out the fit points.
double fitted(const double (&values)[9], const std::array<double, 3>& east,
              const std::array<double, 3>& north) {
    double sum = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) sum += north[j] * east[i] * values[j * 3 + i];
    }
    return sum;
}

}  // namespace

// The allowed miss is turned into pixels. A pixel size that is zero, negative or not finite gives
// 0, so no cell ever fits and every point goes to the exact placement.
PlacementFit::PlacementFit(Exact exact, double pixel_m)
    : exact_(std::move(exact)),
      mostMiss_px_(pixel_m > 0 && std::isfinite(pixel_m) ? kMostMiss_m / pixel_m : 0.0) {}

const PlacementFit::Cell& PlacementFit::cell(long east, long north) {
    const std::pair key{east, north};
    // Consecutive points mostly share a cell, so the last one found is checked before the map. The
    // pointer stays valid because std::map nodes do not move when entries are added.
    if (last_ && key == lastKey_) return *last_;
    auto found = cells_.find(key);
    if (found == cells_.end()) {
        Cell made;
        // The nine points of the fit, then the four of the check.
        constexpr double kFitAt[3] = {0.0, 0.5, 1.0};
        constexpr double kCheckAt[4][2] = {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
        double longitudes[13], latitudes[13], columns[13], rows[13];
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                longitudes[j * 3 + i] = (static_cast<double>(east) + kFitAt[i]) * kCell_deg;
                latitudes[j * 3 + i] = (static_cast<double>(north) + kFitAt[j]) * kCell_deg;
            }
        }
        for (int k = 0; k < 4; ++k) {
            longitudes[9 + k] = (static_cast<double>(east) + kCheckAt[k][0]) * kCell_deg;
            latitudes[9 + k] = (static_cast<double>(north) + kCheckAt[k][1]) * kCell_deg;
        }
        // One call places all 13 points: the nine fit points first, then the four check points at
        // indices 9 to 12.
        exact_(13, longitudes, latitudes, columns, rows);
        made.fits = mostMiss_px_ > 0;
        for (int k = 0; k < 9; ++k) {
            made.columns[k] = columns[k];
            made.rows[k] = rows[k];
        }
        // A NaN at any of the 13 points marks the cell as unfit.
        for (int k = 0; k < 13 && made.fits; ++k) {
            if (!std::isfinite(columns[k]) || !std::isfinite(rows[k])) made.fits = false;
        }
        for (int k = 0; k < 4 && made.fits; ++k) {
            const auto east_w = weightsAt(kCheckAt[k][0]);
            const auto north_w = weightsAt(kCheckAt[k][1]);
            const double miss = std::hypot(fitted(made.columns, east_w, north_w) - columns[9 + k],
                                           fitted(made.rows, east_w, north_w) - rows[9 + k]);
            // Written as a negated comparison so that a NaN miss also fails the check.
            if (!(miss <= mostMiss_px_)) made.fits = false;
        }
        // Cells that do not fit are stored too, so exact_ is never called twice for the same cell.
        found = cells_.emplace(key, made).first;
    }
    lastKey_ = key;
    last_ = &found->second;
    return found->second;
}

bool PlacementFit::place(double longitude_deg, double latitude_deg, double& column, double& row) {
    const double east = longitude_deg / kCell_deg;
    const double north = latitude_deg / kCell_deg;
    // Only points on the globe (NaN fails the comparisons).
    if (!(std::abs(east) <= 180 / kCell_deg && std::abs(north) <= 90 / kCell_deg)) return false;
    const double eastCell = std::floor(east);
    const double northCell = std::floor(north);
    // Floor picks the cell and leaves the fraction within it. For longitude 7.4567, east is
    // 745.67, so the cell is 745 and the fraction is 0.67.
    const Cell& at = cell(static_cast<long>(eastCell), static_cast<long>(northCell));
    if (!at.fits) return false;
    const auto east_w = weightsAt(east - eastCell);
    const auto north_w = weightsAt(north - northCell);
    column = fitted(at.columns, east_w, north_w);
    row = fitted(at.rows, east_w, north_w);
    return true;
}

}  // namespace wayquill
