// SPDX-License-Identifier: GPL-3.0-or-later
// The flight pictures: what they paint, where the markers are, which waypoint the mouse is over,
// and the picture files.
#include "platform/flight_pictures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>

#include "conversion/failures/failure_message.h"
#include "platform/flight_picture_file.h"
#include "support/image_difference.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

namespace fs = std::filesystem;
using testing::differingPixels;

// NaN and infinity feed the edge routes, to show that markers and hit tests stay finite or absent.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A route as the summary keeps it: each waypoint with a leg from the one before, unless that
// one lies at 0, 0; distances summed from the legs.
FlightRoute routeOf(const std::vector<GeoPoint>& waypoints,
                    const std::vector<RoutePoint>& pointsOfInterest = {}) {
    FlightRoute route;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        // The first waypoint has distance 0 and no leg.
        RouteWaypoint each{waypoints[i], 0.0, false};
        if (i > 0) {
            const GeoPoint& previous = waypoints[i - 1];
            // The distance carries over from the waypoint before. With {48, 11}, {0, 0}, {48.001,
            // 11}, the third waypoint has no leg behind it and keeps the second's distance.
            each.distance_m = route.waypoints.back().distance_m;
            if (previous.latitude_deg != 0.0 || previous.longitude_deg != 0.0) {
                each.legBehind = true;
                each.distance_m += legDistance_m(previous, waypoints[i]);
            }
        }
        route.waypoints.push_back(each);
    }
    route.pointsOfInterest = pointsOfInterest;
    return route;
}

// A square of 100 m sides at 48° north, climbing, with a point of interest in the middle.
FlightRoute squareRoute() {
    const double north_deg = 0.0009;  // 99.99 m
    // A degree east shrinks with the cosine of the latitude, so dividing by it at the square's
    // middle latitude (48.00045) makes the east side as long in metres as the north side.
    const double east_deg = north_deg / std::cos(48.00045 * std::numbers::pi / 180.0);
    // The altitudes are 30, 40, 50, 40 and 30. The fifth waypoint closes the square on the first.
    return routeOf({{48, 11, 30},
                    {48 + north_deg, 11, 40},
                    {48 + north_deg, 11 + east_deg, 50},
                    {48, 11 + east_deg, 40},
                    {48, 11, 30}},
                   {{48 + north_deg / 2, 11 + east_deg / 2}});
}

QPalette lightPalette() {
    // A fixed palette keeps the pixel checks independent of the desktop's theme. Mid is Qt::gray,
    // the one colour besides white that inkPixels does not count.
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Mid, Qt::gray);
    palette.setColor(QPalette::Link, Qt::blue);
    palette.setColor(QPalette::LinkVisited, Qt::magenta);
    palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

QImage painted(const FlightRoute& route, QSize size, std::optional<std::size_t> highlighted = {},
               const QPalette& palette = lightPalette()) {
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage's pixels are uninitialised, so it is filled white first. Anything not drawn
    // then reads as white.
    image.fill(Qt::white);
    QPainter painter(&image);
    FlightPictures(route, QRectF(QPointF(0, 0), QSizeF(size)), QGuiApplication::font())
        .paint(painter, palette, highlighted);
    return image;
}

// Pixels that are neither white nor the frame's grey: what the pictures drew inside.
int inkPixels(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The grey is compared through QColor's rgb, so it has the same full alpha as qRgb.
            if (pixel != qRgb(255, 255, 255) && pixel != QColor(Qt::gray).rgb()) ++ink;
        }
    }
    return ink;
}

TEST(FlightPictures, PaintsBothPicturesAndMarksTheHighlightedWaypoint) {
    const FlightRoute route = squareRoute();
    const QImage plain = painted(route, {600, 500});
    EXPECT_GT(inkPixels(plain), 2000);

    // This highlights index 2, the third waypoint, at 50 m.
    const QImage marked = painted(route, {600, 500}, 2);
    const FlightPictures pictures(route, QRectF(0, 0, 600, 500), QGuiApplication::font());
    const QPoint onRoute = pictures.routeMarker(2)->toPoint();
    const QPoint onProfile = pictures.profileMarker(2)->toPoint();
    // The box is 25 by 25 pixels with the marker in its middle, reaching from -12 to +12.
    const QRect around(-12, -12, 25, 25);
    EXPECT_GT(differingPixels(plain, marked, around.translated(onRoute)), 50);
    EXPECT_GT(differingPixels(plain, marked, around.translated(onProfile)), 50);
    // Waypoint 1's marker stays as it was.
    EXPECT_EQ(differingPixels(plain, marked, around.translated(pictures.routeMarker(0)->toPoint())),
              0);
    // An index past the last waypoint marks nothing.
    EXPECT_EQ(painted(route, {600, 500}, 5), plain);
}

TEST(FlightPictures, NorthUpWithOneScaleForBothAxes) {
    const FlightRoute route = squareRoute();
    // One tall and one wide area, so the shared scale is checked whichever way the space is
    // limited.
    for (const QSize size : {QSize(400, 600), QSize(1200, 300)}) {
        const FlightPictures pictures(route, QRectF(QPointF(0, 0), QSizeF(size)),
                                      QGuiApplication::font());
        const QPointF start = *pictures.routeMarker(0);
        const QPointF north = *pictures.routeMarker(1);
        const QPointF east = *pictures.routeMarker(3);
        EXPECT_NEAR(north.x(), start.x(), 0.01);
        // Screen y grows downwards, so north means a smaller y.
        EXPECT_LT(north.y(), start.y() - 20);
        EXPECT_NEAR(east.y(), start.y(), 0.01);
        EXPECT_GT(east.x(), start.x() + 20);
        // 100 m north and 100 m east are equally long on screen.
        EXPECT_NEAR(start.y() - north.y(), east.x() - start.x(), 0.01 * (east.x() - start.x()));
        for (std::size_t i = 0; i < route.waypoints.size(); ++i) {
            EXPECT_TRUE(pictures.routeFrame().contains(*pictures.routeMarker(i))) << i;
            EXPECT_TRUE(pictures.profileFrame().contains(*pictures.profileMarker(i))) << i;
        }
        EXPECT_FALSE(pictures.routeFrame().intersects(pictures.profileFrame()));
    }
}

TEST(FlightPictures, ProfileRisesWithAltitudeAndRunsWithDistance) {
    const FlightRoute route = squareRoute();
    const FlightPictures pictures(route, QRectF(0, 0, 500, 500), QGuiApplication::font());
    for (std::size_t i = 1; i < route.waypoints.size(); ++i) {
        EXPECT_GT(pictures.profileMarker(i)->x(), pictures.profileMarker(i - 1)->x()) << i;
    }
    // Markers 1 and 2 are waypoints 2 and 3, at 40 m and 50 m.
    EXPECT_LT(pictures.profileMarker(2)->y(), pictures.profileMarker(1)->y());  // 50 m above 40 m
    // Equal altitudes must map to exactly the same y, not merely a close one.
    EXPECT_EQ(pictures.profileMarker(1)->y(), pictures.profileMarker(3)->y());  // both at 40 m
}

TEST(FlightPictures, FindsTheWaypointUnderTheMouse) {
    const FlightRoute route = squareRoute();
    const FlightPictures pictures(route, QRectF(0, 0, 600, 500), QGuiApplication::font());
    for (const std::size_t i : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        // A pixel off the marker still hits, so the hit area is wider than the marker's exact
        // point.
        EXPECT_EQ(pictures.waypointAt(*pictures.routeMarker(i) + QPointF(1, 1)), i);
        EXPECT_EQ(pictures.waypointAt(*pictures.profileMarker(i) - QPointF(1, 0)), i);
    }
    // Waypoints 1 and 5 share their place; the one drawn on top answers.
    EXPECT_EQ(pictures.waypointAt(*pictures.routeMarker(0)), 4u);
    // A point in the corner, away from every marker, hits nothing.
    EXPECT_EQ(pictures.waypointAt(QPointF(2, 2)), std::nullopt);
    // A NaN point must give no waypoint rather than match by accident.
    EXPECT_EQ(pictures.waypointAt(QPointF(kNotANumber, 3)), std::nullopt);
}

// The legs are drawn as polylines that pass over points less than half a pixel apart, in pieces
// of a few dozen points; still every leg reaches its waypoint, also the long one after a crowd of
// waypoints in one spot, and the legs at the pieces' seams are drawn.
TEST(FlightPictures, LegsReachTheirWaypointsAfterACrowdAndAcrossSeams) {
    // A leg's colour at the point or right beside it (an antialiased line may fall between pixels).
    const auto onLeg = [](const QImage& image, const QPointF& at) {
        // The 3 by 3 block around the point catches an antialiased line that falls between pixels.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QRgb pixel = image.pixel(at.toPoint() + QPoint(dx, dy));
                // A leg's pixel counts as strongly blue with little red. White, grey and black all
                // fail this test.
                if (qBlue(pixel) > 200 && qRed(pixel) < 100) return true;
            }
        }
        return false;
    };
    std::vector<GeoPoint> crowd;
    // Fifty waypoints 1e-9 degrees apart, far under half a pixel, then one far away. Leg 50 runs
    // from waypoint index 49 to that one.
    for (int i = 0; i < 50; ++i) crowd.push_back({48 + 1e-9 * i, 11, 30 + 1e-6 * i});
    crowd.push_back({48.001, 11.001, 60});
    std::vector<GeoPoint> zigzag;
    for (int i = 0; i < 40; ++i)
        zigzag.push_back({48 + 0.0002 * i, 11 + 0.003 * (i % 2), 30.0 + 30 * (i % 2)});
    const struct {
        FlightRoute route;
        std::vector<std::size_t> legs;  // each leading to this waypoint
    } cases[] = {{routeOf(crowd), {50}}, {routeOf(zigzag), {1, 30, 31, 32, 33, 39}}};
    for (const auto& test : cases) {
        const QImage image = painted(test.route, {1200, 500});
        const FlightPictures pictures(test.route, QRectF(0, 0, 1200, 500), QGuiApplication::font());
        for (const std::size_t leg : test.legs) {
            const QPointF onRoute =
                (*pictures.routeMarker(leg - 1) + *pictures.routeMarker(leg)) / 2;
            const QPointF onProfile =
                (*pictures.profileMarker(leg - 1) + *pictures.profileMarker(leg)) / 2;
            EXPECT_TRUE(onLeg(image, onRoute)) << leg;
            EXPECT_TRUE(onLeg(image, onProfile)) << leg;
        }
    }
}

struct EdgeRoute {
    const char* name;
    FlightRoute route;
};

// Google Test prints the parameter through this, so a failure names the route.
void PrintTo(const EdgeRoute& edge, std::ostream* out) { *out << edge.name; }

FlightRoute longRoute(std::size_t count) {
    std::vector<GeoPoint> waypoints;
    for (std::size_t i = 0; i < count; ++i) {
        const double step = static_cast<double>(i);
        // The route climbs 1 m per waypoint and sways east and west on a slow sine, so even 10000
        // waypoints are all distinct.
        waypoints.push_back({47 + 0.0001 * step, 8 + 0.0003 * std::sin(step / 50), 20 + step});
    }
    return routeOf(waypoints);
}

class FlightPictureEdges : public ::testing::TestWithParam<EdgeRoute> {};

// Every size from nothing to large paints without fault, every marker that is drawn lies in its
// picture, and the mouse finds nothing or a waypoint that exists.
TEST_P(FlightPictureEdges, PaintAndHitTestAtEverySize) {
    const FlightRoute& route = GetParam().route;
    for (const QSize size : {QSize(0, 0), QSize(1, 1), QSize(40, 30), QSize(300, 200),
                             QSize(900, 300), QSize(1200, 800)}) {
        const FlightPictures pictures(route, QRectF(QPointF(0, 0), QSizeF(size)),
                                      QGuiApplication::font());
        // A 0 by 0 image would be null and a painter could not begin on it, so the image is at
        // least 1 by 1 while the pictures keep the given size.
        QImage image(size.expandedTo({1, 1}), QImage::Format_ARGB32);
        QPainter painter(&image);
        pictures.paint(painter, lightPalette(), 0);
        // The route is painted twice, marking the first waypoint and then an index just past the
        // last.
        pictures.paint(painter, lightPalette(), route.waypoints.size());
        for (std::size_t i = 0; i < route.waypoints.size(); ++i) {
            // A waypoint that cannot be placed, such as one with NaN, has no marker and is
            // skipped.
            if (const auto at = pictures.routeMarker(i)) {
                EXPECT_TRUE(std::isfinite(at->x()) && std::isfinite(at->y()));
                // The frame is widened by a pixel on each side, so a marker exactly on the edge
                // still counts.
                EXPECT_TRUE(pictures.routeFrame().adjusted(-1, -1, 1, 1).contains(*at))
                    << i << " in " << size.width() << "x" << size.height();
            }
            if (const auto at = pictures.profileMarker(i)) {
                EXPECT_TRUE(pictures.profileFrame().adjusted(-1, -1, 1, 1).contains(*at))
                    << i << " in " << size.width() << "x" << size.height();
            }
        }
        for (const QPointF point : {QPointF(10, 10), QPointF(size.width() / 2.0, 20)}) {
            // At small sizes nothing may be hit. Anything that is hit must be a real index.
            const auto found = pictures.waypointAt(point);
            if (found) {
                EXPECT_LT(*found, route.waypoints.size());
            }
        }
    }
    // At a usable size something is drawn: the route, or the text that there are no waypoints.
    EXPECT_GT(inkPixels(painted(route, {400, 300})), 50);
}

// The name lambda turns each route's name into the test's suffix, which is why the names have no
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Routes, FlightPictureEdges,
    ::testing::Values(
        EdgeRoute{"NoWaypoints", {}},
        EdgeRoute{"OnlyPointsOfInterest", routeOf({}, {{46.95, 7.43}, {46.96, 7.44}})},
        EdgeRoute{"OneWaypoint", routeOf({{48, 11, 30}})},
        EdgeRoute{"AllInOnePlace", routeOf({{48, 11, 30}, {48, 11, 30}, {48, 11, 30}})},
        EdgeRoute{"OneSpotClimbing", routeOf({{48, 11, 0}, {48, 11, 120}})},
        EdgeRoute{"NotANumber", routeOf({{kNotANumber, 11, 30},
                                         {48, kNotANumber, 30},
                                         {48, 11, kNotANumber},
                                         {48.001, 11, 40}},
                                        {{kNotANumber, kNotANumber}})},
        EdgeRoute{"Infinite", routeOf({{kInfinity, 11, 30},
                                       {48, -kInfinity, kInfinity},
                                       {48, 11, 30},
                                       {48.001, 11.001, -kInfinity}})},
        EdgeRoute{"Huge", routeOf({{1e308, -1e308, 1e308},
                                   {48, 11, -1e308},
                                   {48, 11, 1e17},
                                   {48.001, 11, 1e17 + 16}})},
        EdgeRoute{"OffTheGlobe", routeOf({{91, 11, 30}, {48, 400, 30}, {-90, 180, 30}})},
        EdgeRoute{"AcrossTheDateLine", routeOf({{-16.5, 179.999, 30}, {-16.5, -179.999, 40}})},
        EdgeRoute{"ZeroZero", routeOf({{48, 11, 30}, {0, 0, 10}, {48.001, 11, 40}})},
        EdgeRoute{"FarApart", routeOf({{89.9, -179, 0}, {-89.9, 179, 1e5}})},
        EdgeRoute{"TenThousand", longRoute(10000)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FlightPictures, NoWaypointsSaysSo) {
    // The text is drawn in both pictures; there is nothing else to draw but frames and titles.
    const QImage none = painted({}, {400, 400});
    const QImage titlesOnly = [] {
        FlightPictureTexts texts;
        // With the text emptied only frames and titles remain. The difference from the default
        // then shows that the no-waypoints text is drawn.
        texts.noWaypoints.clear();
        QImage image(400, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        FlightPictures({}, QRectF(0, 0, 400, 400), QGuiApplication::font(), texts)
            .paint(painter, lightPalette());
        return image;
    }();
    // The text must differ from the empty version in more than 40 pixels.
    EXPECT_GT(differingPixels(none, titlesOnly, QRect(0, 0, 400, 400)), 40);
}

TEST(FlightPictures, FollowThePalette) {
    QPalette dark = lightPalette();
    // Only Base and Text change, so the check shows the frame's inside following Base.
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    const QImage image = painted(squareRoute(), {600, 400}, {}, dark);
    // Inside a frame, away from the drawing, the picture shows the palette's base colour.
    const FlightPictures pictures(squareRoute(), QRectF(0, 0, 600, 400), QGuiApplication::font());
    // Four pixels in from the bottom-right corner of the route frame, where the square route
    // leaves the picture empty.
    const QPointF inside = pictures.routeFrame().bottomRight() - QPointF(4, 4);
    EXPECT_EQ(QColor(image.pixel(inside.toPoint())), QColor(30, 30, 30));
}

// The square route over ground that falls 30 m from its north side to its south side, the
// takeoff at 400 m: samples at each waypoint and halfway along each leg, and a relief around it.
// Above ground, waypoints 1 to 5 fly at 60, 40, 50, 70 and 60 m.
RouteGround groundBeneath(const FlightRoute& route, double heightLimit_m) {
    const auto groundAt = [](double latitude_deg) {
        // The ground is 400 m at the north side (48.0009) and 370 m at the south side (48). At
        // 48.00045 it is 385 m.
        return 400 - (48.0009 - latitude_deg) / 0.0009 * 30;
    };
    RouteGround ground{
        .takeoff_m = 400, .heightLimit_m = heightLimit_m, .profile = {}, .relief = {}};
    for (std::size_t i = 0; i < route.waypoints.size(); ++i) {
        const RouteWaypoint& at = route.waypoints[i];
        // The midpoint sample is only added for a leg that exists.
        if (i > 0 && at.legBehind) {
            const RouteWaypoint& from = route.waypoints[i - 1];
            const double latitude = (from.position.latitude_deg + at.position.latitude_deg) / 2;
            // Each sample is latitude, longitude, altitude, distance and ground, here all averaged
            // between the leg's two ends.
            ground.profile.push_back({latitude,
                                      (from.position.longitude_deg + at.position.longitude_deg) / 2,
                                      (from.position.altitude_m + at.position.altitude_m) / 2,
                                      (from.distance_m + at.distance_m) / 2, groundAt(latitude)});
        }
        ground.profile.push_back({at.position.latitude_deg, at.position.longitude_deg,
                                  at.position.altitude_m, at.distance_m,
                                  groundAt(at.position.latitude_deg)});
    }
    // The relief reaches beyond the square on every side, so the whole route lies over it.
    ground.relief = {.north_deg = 48.003,
                     .south_deg = 47.998,
                     .west_deg = 10.996,
                     .east_deg = 11.005,
                     .columns = 16,
                     .rows = 16,
                     .ground_m = {}};
    // Rows are pushed one after another, the first at the north edge, with all 16 columns of a row
    // at one height. Row 0 (48.003) is 470 m and row 15 (47.998) about 303 m.
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column)
            ground.relief.ground_m.push_back(groundAt(48.003 - 0.005 * row / 15));
    }
    return ground;
}

QImage paintedOver(const FlightRoute& route, const std::optional<RouteGround>& ground, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The empty braces keep the default texts, so only the ground differs from painted.
    FlightPictures(route, QRectF(QPointF(0, 0), QSizeF(size)), QGuiApplication::font(), {}, ground)
        .paint(painter, lightPalette());
    return image;
}

TEST(FlightPicturesWithGround, TheGroundShowsInBothPictures) {
    const FlightRoute route = squareRoute();
    const QSize size(900, 400);
    const QImage without = paintedOver(route, std::nullopt, size);
    // Passing no ground must draw pixel for pixel what the constructor without ground draws.
    EXPECT_EQ(without, painted(route, size)) << "without ground as before";
    const std::optional<RouteGround> ground = groundBeneath(route, 55);
    const QImage with = paintedOver(route, ground, size);
    EXPECT_GT(inkPixels(with), inkPixels(without));

    const FlightPictures pictures(route, QRectF(QPointF(0, 0), QSizeF(size)),
                                  QGuiApplication::font(), {}, ground);
    // The band of the ground, earth-coloured where the plain profile is white.
    ASSERT_EQ(pictures.profile().groundBands().size(), 1u);
    const QRect band = pictures.profile().groundBands().front().boundingRect().toAlignedRect();
    // More than half of the band's bounding box must change.
    EXPECT_GT(differingPixels(without, with, band), band.width() * band.height() / 2);
    // A point three pixels above the bottom of the band, in its middle, where the band is surely
    // filled.
    const QPoint inBand(band.center().x(), band.bottom() - 3);
    EXPECT_EQ(QColor(without.pixel(inBand)), QColor(Qt::white));
    const QColor earth(with.pixel(inBand));
    // Red must exceed blue by more than 20, an earthy colour rather than grey or blue.
    EXPECT_GT(earth.red(), earth.blue() + 20) << earth.name().toStdString();
    // The relief under the route: the ground falls southwards, so it lies in shade.
    const QPoint inRoute = (pictures.routeFrame().bottomRight() - QPointF(6, 30)).toPoint();
    EXPECT_EQ(QColor(without.pixel(inRoute)), QColor(Qt::white));
    EXPECT_LT(QColor(with.pixel(inRoute)).lightness(), 235);
    // Heights above sea level: waypoint 3 at 450 m stands higher than waypoint 2 at 440 m, as
    // above takeoff.
    EXPECT_LT(pictures.profileMarker(2)->y(), pictures.profileMarker(1)->y());
}

// Ground that falls southwards, so that it lies in shade, wherever it is asked.
class SouthFallingGround final : public GroundSource {
  public:
    // Every tile counts as present, so sampling never waits for data.
    TileState tileState(TileKey) override { return TileState::Present; }
    std::optional<double> elevationAt_m(double latitude_deg, double) override {
        // The height is 400 m at the route's latitude of -16.5 and 300 m lower for each 0.01
        // degree further south.
        return 400 + 30000 * (latitude_deg + 16.5);
    }
};

TEST(FlightPicturesWithGround, TheReliefShowsUnderARouteAcrossTheDateLine) {
    // The two waypoints lie 0.002 degrees apart, one on each side of the 180 degree meridian.
    const FlightRoute route = routeOf({{-16.5, 179.999, 30}, {-16.5, -179.999, 40}});
    SouthFallingGround falling;
    const std::optional<RouteGround> ground =
        RouteGround{.takeoff_m = 400,
                    .heightLimit_m = 120,
                    .profile = {{-16.5, 179.999, 30, 0, 400.0},
                                {-16.5, -179.999, 40, route.waypoints.back().distance_m, 400.0}},
                    .relief = sampleRelief(falling, route, {{-17, 179}, {-17, -180}})};
    ASSERT_FALSE(ground->relief.empty());
    const QSize size(900, 400);
    const QImage without = paintedOver(route, std::nullopt, size);
    const QImage with = paintedOver(route, ground, size);
    // Shaded on both sides of the line: west of it in the picture's left half, east in its right.
    const FlightPictures pictures(route, QRectF(QPointF(0, 0), QSizeF(size)),
                                  QGuiApplication::font(), {}, ground);
    const QRectF frame = pictures.routeFrame();
    // The date line falls halfway between the two markers. Each half of the frame must be shaded.
    const double middle = (pictures.routeMarker(0)->x() + pictures.routeMarker(1)->x()) / 2;
    for (const QRectF half :
         {QRectF(QPointF(frame.left(), frame.top()), QPointF(middle, frame.bottom())),
          QRectF(QPointF(middle, frame.top()), frame.bottomRight())}) {
        // Each half is shrunk by 4 pixels sideways and 30 pixels at top and bottom, keeping the
        // frame's edges out of the count.
        const QRect inside = half.adjusted(4, 30, -4, -30).toAlignedRect();
        EXPECT_GT(differingPixels(without, with, inside), inside.width() * inside.height() / 2);
    }
    EXPECT_LT(QColor(with.pixel(QPointF(middle, frame.bottom() - 30).toPoint())).lightness(), 235);
}

TEST(FlightPicturesWithGround, StretchesAboveTheLimitStartWhereTheyCrossIt) {
    const FlightRoute route = squareRoute();
    const QRectF area(0, 0, 900, 400);
    const struct {
        double limit_m;
        std::size_t limitLines;
        std::size_t stretches;
    } cases[] = {{0, 0, 0}, {1000, 1, 0}, {55, 1, 2}, {30, 1, 1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.limit_m);
        const FlightPictures pictures(route, area, QGuiApplication::font(), {},
                                      groundBeneath(route, test.limit_m));
        EXPECT_EQ(pictures.profile().limitLines().size(), test.limitLines);
        EXPECT_EQ(pictures.profile().aboveLimit().size(), test.stretches);
    }
    // At 55 m: from waypoint 1 (60 m) to a quarter along the first leg (the ground there gives
    // 55 m), and from a quarter along the third leg over waypoint 4 (70 m) to waypoint 5.
    const FlightPictures pictures(route, area, QGuiApplication::font(), {},
                                  groundBeneath(route, 55));
    const std::vector<QPolygonF>& above = pictures.profile().aboveLimit();
    ASSERT_EQ(above.size(), 2u);
    const QPointF first = *pictures.profileMarker(0);
    const QPointF second = *pictures.profileMarker(1);
    // The first stretch starts exactly at the first marker, since waypoint 1 is already above 55
    // m.
    EXPECT_EQ(above[0].front(), first);
    // The crossing is interpolated on screen: a quarter of the way to the second marker, in both x
    // and y.
    EXPECT_NEAR(above[0].back().x(), first.x() + (second.x() - first.x()) / 4, 1e-6);
    EXPECT_NEAR(above[0].back().y(), first.y() + (second.y() - first.y()) / 4, 1e-6);
    // The second stretch ends on the last marker (index 4), still above the limit at 60 m.
    EXPECT_EQ(above[1].back(), *pictures.profileMarker(4));
    // Drawn in the warning colour over the leg.
    QImage image(900, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    pictures.paint(painter, lightPalette());
    // The painter is ended first, so all drawing is in the image before its pixels are read.
    painter.end();
    const QColor onStretch(
        image.pixel(((*pictures.profileMarker(3) + *pictures.profileMarker(4)) / 2).toPoint()));
    EXPECT_GT(onStretch.red(), 150);
    EXPECT_LT(onStretch.green(), 100);
    EXPECT_LT(onStretch.blue(), 100);
}

class PictureFiles : public ::testing::Test {
  protected:
    // The failure's English text; nothing when the file was saved.
    std::optional<std::string> save(const fs::path& file,
                                    const FlightRoute& route = squareRoute()) {
        const std::optional<Failure> failure =
            saveFlightPictures(QString::fromStdString(file.string()), route, {800, 500},
                               lightPalette(), QGuiApplication::font());
        if (!failure) return std::nullopt;
        // A failure comes back as its English text, so the tests compare whole messages.
        return failureText(*failure);
    }
    std::vector<fs::path> contents() const {
        std::vector<fs::path> names;
        // The entries come in no fixed order, so contents is compared only with lists of at most
        // one name.
        for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry);
        return names;
    }

    testing::TemporaryFolder folder;
};

TEST_F(PictureFiles, PngLoadsAndIsNotBlank) {
    ASSERT_EQ(save(folder / "flight.png"), std::nullopt);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString((folder / "flight.png").string()), "PNG"));
    EXPECT_EQ(image.size(), QSize(800, 500));
    // A loaded PNG may come in another format. Converting to RGB32 gives every pixel full alpha,
    // as the qRgb values in inkPixels have.
    EXPECT_GT(inkPixels(image.convertToFormat(QImage::Format_RGB32)), 2000);
    // Exactly one file means no pending or temporary file is left beside the picture.
    EXPECT_EQ(contents().size(), 1u);
}

TEST_F(PictureFiles, SvgParsesAsXmlAndDrawsSomething) {
    // The extension decides, whatever its letter case.
    ASSERT_EQ(save(folder / "flight.SVG"), std::nullopt);
    const std::string bytes = testing::readFile(folder / "flight.SVG");
    QXmlStreamReader reader(QByteArray::fromStdString(bytes));
    int elements = 0;
    QString root;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            // The first start element is the document's root.
            if (elements++ == 0) root = reader.name().toString();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(root, "svg");
    EXPECT_GT(elements, 20);

    // Parsing alone does not prove a drawing, so the SVG is also rendered and its ink counted.
    QSvgRenderer renderer(QByteArray::fromStdString(bytes));
    ASSERT_TRUE(renderer.isValid());
    QImage image(800, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    EXPECT_GT(inkPixels(image), 2000);
}

TEST_F(PictureFiles, EdgeRoutesSaveToo) {
    EXPECT_EQ(save(folder / "none.png", {}), std::nullopt);
    // An empty route and a single waypoint must still give a file each.
    EXPECT_EQ(save(folder / "one.svg", routeOf({{48, 11, 30}})), std::nullopt);
    EXPECT_EQ(contents().size(), 2u);
}

TEST_F(PictureFiles, WithTheGroundDrawsAsOnScreen) {
    const FlightRoute route = squareRoute();
    ASSERT_EQ(save(folder / "plain.png", route), std::nullopt);
    ASSERT_EQ(saveFlightPictures(QString::fromStdString((folder / "ground.png").string()), route,
                                 {800, 500}, lightPalette(), QGuiApplication::font(), {},
                                 groundBeneath(route, 55)),
              std::nullopt);
    const QImage plain(QString::fromStdString((folder / "plain.png").string()));
    const QImage ground(QString::fromStdString((folder / "ground.png").string()));
    ASSERT_EQ(ground.size(), QSize(800, 500));
    // More than a quarter of all pixels must change with the ground.
    EXPECT_GT(differingPixels(plain, ground, QRect(0, 0, 800, 500)), 800 * 500 / 4);
}

TEST_F(PictureFiles, ReplacesAnEarlierFileWhole) {
    // Earlier bytes that are not a picture at all must give way to the whole new picture.
    testing::writeFile(folder / "flight.png", "earlier");
    ASSERT_EQ(save(folder / "flight.png"), std::nullopt);
    EXPECT_TRUE(QImage(QString::fromStdString((folder / "flight.png").string())).width() == 800);
    EXPECT_EQ(contents().size(), 1u);
}

TEST_F(PictureFiles, FailureLeavesNothingBehind) {
    const auto unable = [](const fs::path& file) {
        // The message names the file in double quotes.
        return "Unable to create file \"" + file.string() + "\"";
    };
    // A folder where the file should go stops root too.
    fs::create_directory(folder / "taken.png");
    // value_or turns a success into "saved", which then fails the comparison.
    EXPECT_EQ(save(folder / "taken.png").value_or("saved"), unable(folder / "taken.png"));
    // The folder in the file's place must stay untouched and empty.
    EXPECT_TRUE(fs::is_empty(folder / "taken.png"));
    // A file in a missing folder fails the same way and creates no folder.
    EXPECT_EQ(save(folder / "missing" / "flight.svg").value_or("saved"),
              unable(folder / "missing" / "flight.svg"));
    EXPECT_EQ(contents(), std::vector<fs::path>{folder / "taken.png"});

    // Only for users other than root, since root may write into a read-only folder.
    if (::geteuid() != 0) {
        fs::create_directory(folder / "locked");
        ::chmod((folder / "locked").c_str(), 0555);
        EXPECT_EQ(save(folder / "locked" / "flight.png").value_or("saved"),
                  unable(folder / "locked" / "flight.png"));
        EXPECT_TRUE(fs::is_empty(folder / "locked"));
        ::chmod((folder / "locked").c_str(), 0755);
    }
}

TEST_F(PictureFiles, OtherExtensionsAreRefused) {
    // Only .png and .svg are accepted, and the message says so after the usual prefix.
    const auto message = save(folder / "flight.jpg");
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, "Unable to create file \"" + (folder / "flight.jpg").string() +
                            "\": a picture file name ends in .png or .svg");
    // A refused extension creates nothing at all.
    EXPECT_TRUE(contents().empty());
}

}  // namespace
}  // namespace wayquill
