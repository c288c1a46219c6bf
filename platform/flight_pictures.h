// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "conversion/flight_summary.h"

class QPainter;
class QPalette;

namespace wayquill {

// The texts the pictures show; the window hands in its localisable strings.
struct FlightPictureTexts {
    QString routeTitle = QStringLiteral("Route");
    QString profileTitle = QStringLiteral("Altitude profile");
    QString noWaypoints = QStringLiteral("no waypoints");
    QString north = QStringLiteral("N");
    QString metres = QStringLiteral("m");  // after the scale bar's length: "50 m"
    QString altitudeAxis = QStringLiteral("altitude (m)");
    QString distanceAxis = QStringLiteral("distance (m)");
};

// The route seen from above and the altitude profile of one run, in one rectangle: side by side
// when it is at least twice as wide as high, otherwise the route above the profile. Laid out once
// for a rectangle and a font, then painted as often as needed (screen and files alike) and asked
// which waypoint lies under the mouse.
//
// The route: north up, one scale for both axes (longitudes shrunk by the cosine of the route's
// mid-latitude), legs as lines, waypoints as numbered circles (numbers that would overlap are
// left out), points of interest as diamonds, a scale bar of a round length. The profile: altitude
// over the ground distance from waypoint 1, a marker per waypoint, axes in metres. Only legs that
// exist are drawn. Positions that are not finite or lie off the globe are left out; a route of
// one point or of points in one place is drawn around that point.
class FlightPictures {
  public:
    FlightPictures(const FlightRoute& route, const QRectF& area, const QFont& font,
                   FlightPictureTexts texts = {});

    // `highlighted`: a waypoint index (0 for waypoint 1) drawn marked in both pictures.
    void paint(QPainter& painter, const QPalette& palette,
               std::optional<std::size_t> highlighted = std::nullopt) const;

    // The waypoint whose marker lies under `point` in either picture (the nearest when several do).
    std::optional<std::size_t> waypointAt(const QPointF& point) const;

    const QRectF& routeFrame() const { return routeFrame_; }
    const QRectF& profileFrame() const { return profileFrame_; }
    // Where a waypoint's marker is drawn in each picture; nothing for a left-out position.
    std::optional<QPointF> routeMarker(std::size_t waypoint) const;
    std::optional<QPointF> profileMarker(std::size_t waypoint) const;

  private:
    struct Tick {
        double at_px;
        QString label;
    };

    void layOutRoute(const FlightRoute& route);
    void layOutProfile(const FlightRoute& route);
    void placeLabels();
    void paintRoute(QPainter& painter, const QPalette& palette,
                    std::optional<std::size_t> highlighted) const;
    void paintProfile(QPainter& painter, const QPalette& palette,
                      std::optional<std::size_t> highlighted) const;
    void paintFrame(QPainter& painter, const QPalette& palette, const QRectF& frame,
                    const QString& title) const;
    void paintMarkers(QPainter& painter, const QPalette& palette,
                      const std::vector<std::size_t>& shown, const std::vector<QPointF>& at) const;
    // Where a waypoint's number may stand, best first.
    std::vector<QRectF> labelPlaces(std::size_t waypoint, const QPointF& at,
                                    double radius_px) const;

    QFont font_;
    FlightPictureTexts texts_;
    double lineHeight_px_ = 0.0;
    double digitWidth_px_ = 0.0;
    double markerRadius_px_ = 0.0;
    std::size_t waypointCount_ = 0;

    QRectF routeFrame_;
    QRectF routePlot_;
    std::vector<QPointF> routeAt_;  // not-a-number for a left-out waypoint
    std::vector<QPointF> pointsOfInterestAt_;
    std::vector<QPolygonF> routeLegs_;       // runs of consecutive legs
    std::vector<std::size_t> routeShown_;    // markers that do not hide under an earlier one
    std::vector<std::size_t> routeDrawnAs_;  // the marker drawn in each waypoint's cell
    std::vector<std::pair<std::size_t, QRectF>> labels_;  // the numbers that fit, and where
    double scaleBar_m_ = 0.0;
    double scaleBar_px_ = 0.0;

    QRectF profileFrame_;
    QRectF profilePlot_;
    std::vector<QPointF> profileAt_;
    std::vector<QPolygonF> profileLegs_;
    std::vector<std::size_t> profileShown_;
    std::vector<Tick> distanceTicks_;
    std::vector<Tick> altitudeTicks_;
    bool anyWaypoint_ = false;
};

}  // namespace wayquill
