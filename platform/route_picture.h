// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "conversion/model/flight_route.h"
#include "conversion/model/geo_frame.h"
#include "platform/flight_picture_texts.h"
#include "platform/route_ground.h"
#include "platform/waypoint_picture.h"

namespace wayquill {

// The route seen from above: north up, one scale for both axes (longitudes shrunk by the cosine of
// the route's mid-latitude), legs as lines, waypoints as numbered circles (numbers that would
// overlap are left out), points of interest as diamonds, a scale bar of a round length. Positions
// that are not finite or lie off the globe are left out; a route of one point or of points in one
// place is drawn around that point. With the ground known, the relief beneath the route is shaded
// in soft greys under everything else, where its grid lies.
class RoutePicture : public WaypointPicture {
  public:
    RoutePicture(const FlightRoute& route, const QRectF& frame, const PictureStyle& style,
                 const std::optional<RouteGround>& ground = std::nullopt);

    // `highlighted`: a waypoint of the route (0 for waypoint 1), drawn marked.
    void paint(QPainter& painter, const QPalette& palette, std::optional<std::size_t> highlighted,
               const FlightPictureTexts& texts) const;

  private:
    // Where positions lie in the picture: the route's middle at the plot's centre.
    struct Projection {
        GeoFrame frame;
        QPointF middle_m;
        double scale_px_per_m;
        QPointF centre_px;

        // Not-a-number for a position off the globe.
        QPointF at(double latitude_deg, double longitude_deg) const;
        // The same for a position in the frame's longitudes.
        QPointF atFrame(double latitude_deg, double frameLongitude_deg) const;
        QPointF pixels(const FrameMetres& metres) const;
    };

    void placeRelief(const ReliefGrid& relief, const Projection& projection);
    void placeLabels();
    // Where a waypoint's number may stand, best first.
    std::vector<QRectF> labelPlaces(std::size_t waypoint, const QPointF& at,
                                    double radius_px) const;
    void paintNorth(QPainter& painter, const QPalette& palette,
                    const FlightPictureTexts& texts) const;
    void paintNumbers(QPainter& painter, const QPalette& palette,
                      std::optional<std::size_t> highlighted) const;
    void paintScaleBar(QPainter& painter, const QPalette& palette,
                       const FlightPictureTexts& texts) const;

    QRectF plot_;
    std::optional<Projection> projection_;
    QImage relief_;    // the shading, one pixel per post; null without ground
    QRectF reliefAt_;  // nothing when no position can be drawn
    std::vector<QPointF> pointsOfInterestAt_;
    std::vector<std::pair<std::size_t, QRectF>> labels_;  // the numbers that fit, and where
    double scaleBar_m_ = 0.0;
    double scaleBar_px_ = 0.0;
    bool anyWaypoint_ = false;
};

}  // namespace wayquill
