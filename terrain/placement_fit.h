// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <utility>

namespace wayquill {

// Places points (longitude, latitude) in a model's pixels by a fit of the transformation rather
// than through PROJ at each point: over cells of kCell_deg, a quadratic through PROJ's placement
// of nine points of the cell (its corners, the middles of its sides and its centre), checked
// against PROJ at four more (the centres of its quarters). A cell whose fit misses one of them by
// more than kMostMiss_m on the ground does not place its points: PROJ does. The transformations
// of the models are smooth at this scale: the fit lands within micrometres of PROJ.
class PlacementFit {
  public:
    // Places `count` points exactly (PROJ): longitudes, latitudes in; columns, rows out (NaN
    // where a point cannot be placed).
    using Exact = std::function<void(std::size_t count, const double* longitudes_deg,
                                     const double* latitudes_deg, double* columns, double* rows)>;

    // `pixel_m`: the longer side of the model's pixel on the ground, to weigh a miss in pixels.
    PlacementFit(Exact exact, double pixel_m);

    // The point's place in pixels, or false where the fit does not hold there (or the point is not
    // a number): the caller places it through PROJ.
    bool place(double longitude_deg, double latitude_deg, double& column, double& row);

    // About 1.1 km north-south, less east-west: a run over a few km makes a few dozen cells.
    static constexpr double kCell_deg = 0.01;
    static constexpr double kMostMiss_m = 1e-4;

  private:
    struct Cell {
        bool fits = false;
        double columns[9] = {};  // at the nine points, row by row from the south-west
        double rows[9] = {};
    };
    const Cell& cell(long east, long north);

    Exact exact_;
    double mostMiss_px_;
    std::map<std::pair<long, long>, Cell> cells_;
    std::pair<long, long> lastKey_{0, 0};
    const Cell* last_ = nullptr;
};

}  // namespace wayquill
