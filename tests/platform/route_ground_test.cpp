// SPDX-License-Identifier: GPL-3.0-or-later
// The ground beneath the route for the pictures: the relief grid sampled from the tiles a run
// read, its hillshade, and the ground a run's result gives.
#include "platform/route_ground.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "conversion/model/geo_frame.h"
#include "platform/relief_shading.h"

namespace wayquill {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// A ground of a plane: 100 m at 48 N 11 E, rising 1000 m per degree north and 10 per degree east;
// it counts what it is asked.
class PlaneGround final : public GroundSource {
  public:
    int lookups = 0;
    TileState tileState(TileKey) override { return TileState::Present; }
    std::optional<double> elevationAt_m(double latitude_deg, double longitude_deg) override {
        ++lookups;
        return height(latitude_deg, longitude_deg);
    }
    static double height(double latitude_deg, double longitude_deg) {
        return 100 + 1000 * (latitude_deg - 48) + 10 * (longitude_deg - 11);
    }
};

FlightRoute routeThrough(const std::vector<GeoPoint>& waypoints) {
    FlightRoute route;
    for (const GeoPoint& each : waypoints) route.waypoints.push_back({each, 0.0, false, 0.0});
    return route;
}

// A grid of 5 x 5 posts 0.001 degrees apart around the equator, the ground from metres east and
// north of its south-west corner.
template <typename Height>
ReliefGrid equatorGrid(Height&& height) {
    ReliefGrid grid{.north_deg = 0.002,
                    .south_deg = -0.002,
                    .west_deg = 0.0,
                    .east_deg = 0.004,
                    .columns = 5,
                    .rows = 5,
                    .ground_m = {}};
    const double spacing_m = 0.001 * kMetresPerDegree;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column)
            grid.ground_m.push_back(height(column * spacing_m, (4 - row) * spacing_m));
    }
    return grid;
}

// The light a plane takes in: its normal (-rise east, -rise north, 1), the light from the
// north-west 45 degrees up.
double planeShade(double riseEast, double riseNorth) {
    return (0.5 * riseEast - 0.5 * riseNorth + std::sqrt(0.5)) /
           std::sqrt(riseEast * riseEast + riseNorth * riseNorth + 1);
}

TEST(Hillshade, PlanesTakeInTheLightFromTheNorthWest) {
    const struct {
        const char* name;
        double riseEast;
        double riseNorth;
    } cases[] = {
        {"flat", 0.0, 0.0},
        {"rising east, facing west", 0.5, 0.0},
        {"rising north, facing south", 0.0, 0.5},
        {"rising south-east, facing the light", 1.0, -1.0},
        {"rising north-west, away from the light", -3.0, 3.0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<double> shade = hillshade(equatorGrid([&](double east_m, double north_m) {
            return 500 + test.riseEast * east_m + test.riseNorth * north_m;
        }));
        ASSERT_EQ(shade.size(), 25u);
        // Every post, the edges' too, from both sides or one.
        for (const double each : shade)
            EXPECT_NEAR(each, std::max(0.0, planeShade(test.riseEast, test.riseNorth)), 1e-6);
    }
    EXPECT_NEAR(planeShade(0, 0), kFlatShade, 1e-12);
    EXPECT_LT(planeShade(-3.0, 3.0), 0.0);  // the shadow side is dark, not negative
}

TEST(Hillshade, UnknownGroundLeavesItsPostsAndLonelyOnesUnshaded) {
    ReliefGrid grid = equatorGrid([](double east_m, double) { return east_m / 10; });
    // Post (2, 2) unknown; post (4, 4) has no known neighbour along its row.
    grid.ground_m[2 * 5 + 2] = kNotANumber;
    for (int column = 0; column < 4; ++column) grid.ground_m[4 * 5 + column] = kNotANumber;
    const std::vector<double> shade = hillshade(grid);
    EXPECT_TRUE(std::isnan(shade[2 * 5 + 2]));
    EXPECT_TRUE(std::isnan(shade[4 * 5 + 4]));
    EXPECT_TRUE(std::isnan(shade[4 * 5 + 0]));
    // Beside the unknown post the slope is taken on the known side.
    EXPECT_NEAR(shade[2 * 5 + 1], planeShade(0.1, 0), 1e-6);
    EXPECT_NEAR(shade[2 * 5 + 3], planeShade(0.1, 0), 1e-6);
    // A grid too small for a slope shades nothing.
    EXPECT_TRUE(std::isnan(hillshade({.columns = 1, .rows = 1, .ground_m = {5.0}}).front()));
}

TEST(Hillshade, AWiderBaselineSmoothsTheKinkBetweenFacets) {
    // Flat west of column 2, rising east of it: a kink along column 2.
    const double spacing_m = 0.001 * kMetresPerDegree;
    const ReliefGrid grid = equatorGrid(
        [&](double east_m, double) { return std::max(0.0, east_m - 2 * spacing_m) * 0.5; });
    const std::vector<double> sharp = hillshade(grid);
    const std::vector<double> smooth = hillshade(grid, 2 * spacing_m);
    // Next to the kink, one post's reach sees one facet; two posts' reach sees both.
    EXPECT_NEAR(sharp[2 * 5 + 1], kFlatShade, 1e-6);
    EXPECT_GT(smooth[2 * 5 + 1], kFlatShade + 0.01);
    EXPECT_LT(smooth[2 * 5 + 1], sharp[2 * 5 + 3]);
}

TEST(ReliefGrid, SquareThreeSpansWideAroundTheRouteFromThePresentTilesOnly) {
    // About 111 m north-south and 37 m east-west.
    const FlightRoute route = routeThrough({{48.5, 11.5, 20}, {48.501, 11.5005, 30}});
    PlaneGround ground;
    const ReliefGrid grid = sampleRelief(ground, route, {{48, 11}}, 9);
    ASSERT_EQ(grid.columns, 9);
    ASSERT_EQ(grid.rows, 9);
    ASSERT_EQ(grid.ground_m.size(), 81u);
    EXPECT_NEAR((grid.north_deg + grid.south_deg) / 2, 48.5005, 1e-9);
    EXPECT_NEAR((grid.west_deg + grid.east_deg) / 2, 11.50025, 1e-9);
    EXPECT_NEAR(grid.north_deg - grid.south_deg, 0.003, 1e-9);
    // A square in metres: the longitudes wider by the cosine of the middle latitude.
    EXPECT_NEAR((grid.east_deg - grid.west_deg) * std::cos(48.5005 * std::numbers::pi / 180), 0.003,
                1e-9);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const double latitude = grid.north_deg + (grid.south_deg - grid.north_deg) * row / 8;
            const double longitude = grid.west_deg + (grid.east_deg - grid.west_deg) * column / 8;
            EXPECT_NEAR(grid.at(column, row), PlaneGround::height(latitude, longitude), 1e-6);
        }
    }
    EXPECT_FALSE(grid.empty());

    // Without the tile nothing is asked, and nothing is known.
    PlaneGround untouched;
    const ReliefGrid unknown = sampleRelief(untouched, route, {}, 9);
    EXPECT_EQ(untouched.lookups, 0);
    EXPECT_TRUE(unknown.empty());
}

TEST(ReliefGrid, PostsBeyondTheTilesReadAreUnknown) {
    // On the tile's south edge: the southern third of the square lies in N47E011, not read.
    const FlightRoute route = routeThrough({{48.0005, 11.5, 20}, {48.0015, 11.5, 20}});
    PlaneGround ground;
    const ReliefGrid grid = sampleRelief(ground, route, {{48, 11}}, 9);
    ASSERT_FALSE(grid.empty());
    for (int row = 0; row < 9; ++row) {
        const double latitude = grid.north_deg + (grid.south_deg - grid.north_deg) * row / 8;
        EXPECT_EQ(std::isnan(grid.at(4, row)), latitude < 48.0) << latitude;
    }
}

TEST(ReliefGrid, NoGridWithoutPositionsOrOverHalfTheGlobe) {
    PlaneGround ground;
    const struct {
        const char* name;
        FlightRoute route;
    } cases[] = {
        {"no waypoints", {}},
        {"off the globe", routeThrough({{91, 11, 0}, {kNotANumber, 11, 0}})},
        {"over half the globe", routeThrough({{48, -170, 0}, {48, 0, 0}, {48, 170, 0}})},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_TRUE(sampleRelief(ground, test.route, {{48, 11}}).empty());
    }
    EXPECT_EQ(ground.lookups, 0);
}

// Ground that rises 1000 m per degree east, on across the date line, and 100 m per degree north;
// it keeps the longitudes it is asked at.
class DateLineGround final : public GroundSource {
  public:
    std::vector<double> askedLongitudes;
    TileState tileState(TileKey) override { return TileState::Present; }
    std::optional<double> elevationAt_m(double latitude_deg, double longitude_deg) override {
        askedLongitudes.push_back(longitude_deg);
        return height(latitude_deg, longitude_deg);
    }
    static double height(double latitude_deg, double longitude_deg) {
        const double eastOfDateLine_deg =
            longitude_deg < 0 ? longitude_deg + 180 : longitude_deg - 180;
        return 500 + 100 * (latitude_deg + 16.5) + 1000 * eastOfDateLine_deg;
    }
};

TEST(ReliefGrid, AcrossTheDateLineFromTheTilesOnBothSides) {
    // About 213 m east-west across the date line.
    const FlightRoute route = routeThrough({{-16.5, 179.999, 30}, {-16.5, -179.999, 40}});
    DateLineGround ground;
    const ReliefGrid grid = sampleRelief(ground, route, {{-17, 179}, {-17, -180}}, 9);
    ASSERT_FALSE(grid.empty());
    EXPECT_TRUE(grid.acrossDateLine);
    // Longitudes go on from 180 to the east, so that the grid is one square around the route.
    EXPECT_NEAR((grid.west_deg + grid.east_deg) / 2, 180.0, 1e-9);
    EXPECT_NEAR(grid.east_deg - grid.west_deg, 0.006, 1e-9);
    EXPECT_NEAR((grid.north_deg - grid.south_deg) * kMetresPerDegree,
                (grid.east_deg - grid.west_deg) * kMetresPerDegree * eastShrinkAt(-16.5), 1e-6);
    // Each post from the tile on its side, asked at the globe's longitude.
    ASSERT_EQ(ground.askedLongitudes.size(), 81u);
    for (const double asked : ground.askedLongitudes) EXPECT_LE(std::abs(asked), 180.0);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const double latitude = grid.north_deg + (grid.south_deg - grid.north_deg) * row / 8;
            const double longitude = grid.west_deg + (grid.east_deg - grid.west_deg) * column / 8;
            const double onGlobe = longitude >= 180 ? longitude - 360 : longitude;
            EXPECT_NEAR(grid.at(column, row), DateLineGround::height(latitude, onGlobe), 1e-6)
                << column << ", " << row;
        }
    }
    // One plane, shaded alike on both sides of the line.
    const std::vector<double> shade = hillshade(grid);
    for (const double each : shade) EXPECT_NEAR(each, shade.front(), 1e-6);

    // Without the tile east of the line, its half is unknown.
    DateLineGround westOnly;
    const ReliefGrid half = sampleRelief(westOnly, route, {{-17, 179}}, 9);
    for (int column = 0; column < 9; ++column) {
        const double longitude = half.west_deg + (half.east_deg - half.west_deg) * column / 8;
        EXPECT_EQ(std::isnan(half.at(column, 4)), longitude >= 180.0) << longitude;
    }
}

TEST(RouteGround, OnlyWithTheTakeoffElevationAndSomeGroundKnown) {
    TerrainFigures figures;
    figures.profile = {{48.5, 11.5, 20, 0, std::nullopt}};
    EXPECT_FALSE(routeGround(figures, 120));  // no takeoff elevation
    figures.takeoff = TakeoffElevation{512.3, true};
    EXPECT_FALSE(routeGround(figures, 120));  // no ground beneath
    figures.profile.push_back({48.5, 11.5, 20, 0, 480.0});
    figures.tiles = {{{48, 11}, TileState::Missing}};
    const std::optional<RouteGround> ground = routeGround(figures, 90);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->takeoff_m, 512.3);
    EXPECT_EQ(ground->heightLimit_m, 90);
    ASSERT_EQ(ground->profile.size(), 2u);
    EXPECT_EQ(ground->profile[1].ground_m, 480.0);
    EXPECT_TRUE(ground->relief.empty());  // no tile was present
}

}  // namespace
}  // namespace wayquill
