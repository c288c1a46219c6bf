// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/model/relief_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "conversion/model/geo_frame.h"

namespace wayquill {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
// The relief square is this many times as wide as the route's larger span.
constexpr double kReliefSpans = 3.0;

// Used twice: to choose the route points that shape the frame, and to decide which grid posts may
// ask the ground. A latitude of exactly ±90 or a longitude of exactly ±180 still counts as on the
// globe. Infinite or not-a-number values never do.
bool onEarth(double latitude_deg, double longitude_deg) {
    return std::isfinite(latitude_deg) && std::isfinite(longitude_deg) &&
           std::abs(latitude_deg) <= 90.0 && std::abs(longitude_deg) <= 180.0;
}

}  // namespace

// An empty `ground_m` also makes the grid empty, since `none_of` over no elements is true.
bool ReliefGrid::empty() const {
    return columns < 2 || rows < 2 || std::none_of(ground_m.begin(), ground_m.end(), [](double g) {
               return std::isfinite(g);
           });
}

ReliefGrid sampleRelief(GroundSource& ground, const FlightRoute& route,
                        const std::vector<TileKey>& presentTiles, int posts) {
    // Only waypoints and points of interest on the globe shape the frame. With none of them, there
    // is no frame and the grid below is empty.
    const std::optional<GeoFrame> frame = GeoFrame::around([&route](auto&& take) {
        for (const RouteWaypoint& each : route.waypoints) {
            if (onEarth(each.position.latitude_deg, each.position.longitude_deg))
                take(each.position.latitude_deg, each.position.longitude_deg);
        }
        for (const RoutePoint& each : route.pointsOfInterest) {
            if (onEarth(each.latitude_deg, each.longitude_deg))
                take(each.latitude_deg, each.longitude_deg);
        }
    });
    if (posts < 2 || !frame) return {};
    const double south = frame->south_deg(), north = frame->north_deg();
    const double west = frame->west_deg(), east = frame->east_deg();
    // A frame wider than half the globe gives no grid, because such a square could not be placed
    // around the route in one piece.
    if (east - west > 180.0) return {};

    const double middleLatitude = (south + north) / 2;
    const double middleLongitude = (west + east) / 2;
    const double shrink = frame->shrink();
    // The larger of the two spans in metres, with the east–west span shortened by `shrink` to
    // ground distance. It is floored at `kSmallestSpan_m`, so a single waypoint still gets an area
    // around it.
    const double span_m = std::max({(north - south) * kMetresPerDegree,
                                    (east - west) * kMetresPerDegree * shrink, kSmallestSpan_m});
    const double halfLatitude = kReliefSpans * span_m / 2 / kMetresPerDegree;
    // Dividing by `shrink` makes the square as wide on the ground as it is tall. For example, with
    // `shrink` 0.5 the half width in longitude is twice the half height in latitude.
    const double halfLongitude = halfLatitude / shrink;

    ReliefGrid grid{.north_deg = middleLatitude + halfLatitude,
                    .south_deg = middleLatitude - halfLatitude,
                    .west_deg = middleLongitude - halfLongitude,
                    .east_deg = middleLongitude + halfLongitude,
                    .columns = posts,
                    .rows = posts,
                    .ground_m = {},
                    .acrossDateLine = frame->acrossDateLine()};
    grid.ground_m.reserve(static_cast<std::size_t>(posts) * static_cast<std::size_t>(posts));
    // Dividing by `posts - 1` puts the first and last posts exactly on the edges. With 128 posts,
    // row 127 gives factor 127/127 = 1, which is the south edge.
    const double last = static_cast<double>(posts - 1);
    for (int row = 0; row < posts; ++row) {
        const double latitude = grid.north_deg + (grid.south_deg - grid.north_deg) * row / last;
        for (int column = 0; column < posts; ++column) {
            // The grid's longitude, and the globe's for the ground.
            const double longitude = frame->globeLongitude(
                grid.west_deg + (grid.east_deg - grid.west_deg) * column / last);
            double height = kNotANumber;
            // Beyond the globe's edges, and in tiles the run did not read, the ground is unknown.
            if (onEarth(latitude, longitude) &&
                std::ranges::find(presentTiles, tileKeyAt(latitude, longitude)) !=
                    presentTiles.end()) {
                height = ground.elevationAt_m(latitude, longitude).value_or(kNotANumber);
            }
            // Pushed row by row and column by column, which is the order `at()` indexes with `row
            // * columns + column`.
            grid.ground_m.push_back(height);
        }
    }
    return grid;
}

}  // namespace wayquill
