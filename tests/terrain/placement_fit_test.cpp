// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain/placement_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

#include "model_maker.h"

namespace wayquill {
namespace {

// Pixels of 2 m in the Swiss national grid from 2600000 E, 1300000 N, as a model keeps them.
struct SwissPixels {
    std::size_t placed = 0;        // the points PROJ was asked to place
    double jumpAt_deg = 1e9;       // east of this longitude, columns one pixel further (a seam)
    double voidNorthOf_deg = 1e9;  // north of this latitude, nowhere (NaN)

    void operator()(std::size_t count, const double* longitudes, const double* latitudes,
                    double* columns, double* rows) {
        placed += count;
        for (std::size_t i = 0; i < count; ++i) {
            const auto [east_m, north_m] =
                testing::fromLongitudeLatitude("EPSG:2056", longitudes[i], latitudes[i]);
            columns[i] = (east_m - 2600000) / 2 + (longitudes[i] > jumpAt_deg ? 1 : 0);
            rows[i] = latitudes[i] > voidNorthOf_deg ? std::numeric_limits<double>::quiet_NaN()
                                                     : (1300000 - north_m) / 2;
        }
    }
};

TEST(PlacementFit, PlacesAsProjDoesToFarBelowAMillimetreAtAFewPointsACell) {
    SwissPixels exact;
    SwissPixels check;
    PlacementFit fit([&](auto... a) { exact(a...); }, 2.0);
    // Points 10 m apart on lines across 3 x 3 cells near Zurich (not on the cells' grid).
    std::size_t points = 0;
    for (double latitude = 47.3612; latitude < 47.39; latitude += 0.0037) {
        for (double longitude = 8.5013; longitude < 8.53; longitude += 0.00013) {
            double column = 0, row = 0, exactColumn = 0, exactRow = 0;
            ASSERT_TRUE(fit.place(longitude, latitude, column, row))
                << longitude << " " << latitude;
            check(1, &longitude, &latitude, &exactColumn, &exactRow);
            EXPECT_LE(std::hypot(column - exactColumn, row - exactRow) * 2.0, 1e-5)
                << longitude << " " << latitude;
            ++points;
        }
    }
    EXPECT_GT(points, 1500u);
    EXPECT_LE(exact.placed, 9u * 13u);
}

TEST(PlacementFit, LeavesToProjTheCellsWhereTheFitMisses) {
    SwissPixels exact{.jumpAt_deg = 8.5151, .voidNorthOf_deg = 47.3745};
    PlacementFit fit([&](auto... a) { exact(a...); }, 2.0);
    double column = 0, row = 0;
    // A seam inside the cell 8.51 to 8.52: the fit of that cell misses; the cells beside hold.
    EXPECT_FALSE(fit.place(8.5101, 47.361, column, row));
    EXPECT_FALSE(fit.place(8.5199, 47.369, column, row));
    EXPECT_TRUE(fit.place(8.5099, 47.361, column, row));
    EXPECT_TRUE(fit.place(8.5201, 47.361, column, row));
    // Places PROJ cannot place inside a cell (the north of 47.37 to 47.38).
    EXPECT_FALSE(fit.place(8.5001, 47.371, column, row));
    EXPECT_TRUE(fit.place(8.5001, 47.369, column, row));
    // Not a number, or not on the globe.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(fit.place(nan, 47.361, column, row));
    EXPECT_FALSE(fit.place(8.5, nan, column, row));
    EXPECT_FALSE(fit.place(8.5, 91.0, column, row));
    // A model whose pixel size is unknown is never fitted.
    PlacementFit unsized([&](auto... a) { exact(a...); }, 0.0);
    EXPECT_FALSE(unsized.place(8.5099, 47.361, column, row));
}

}  // namespace
}  // namespace wayquill
