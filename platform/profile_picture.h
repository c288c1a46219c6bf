// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPolygonF>
#include <QRectF>
#include <cstddef>
#include <optional>
#include <vector>

#include "conversion/model/flight_route.h"
#include "platform/flight_picture_texts.h"
#include "platform/picture_axis.h"
#include "platform/route_ground.h"
#include "platform/waypoint_picture.h"

namespace wayquill {

// The altitude profile: altitude over the ground distance from waypoint 1, a marker per waypoint,
// legs as lines, axes in metres with ticks at round values and grid lines at them. A waypoint
// whose altitude or distance is not finite or beyond any plan's is left out.
//
// With the ground known the heights are above sea level (the takeoff elevation added), the ground
// beneath the route is a filled band, the height limit above the ground a dashed line, and the
// stretches of the route above that limit are drawn in a warning colour.
class ProfilePicture : public WaypointPicture {
  public:
    ProfilePicture(const FlightRoute& route, const QRectF& frame, const PictureStyle& style,
                   const std::optional<RouteGround>& ground = std::nullopt);

    // `highlighted`: a waypoint of the route (0 for waypoint 1), drawn marked.
    void paint(QPainter& painter, const QPalette& palette, std::optional<std::size_t> highlighted,
               const FlightPictureTexts& texts) const;

    // The ground band's outlines, the dashed limit and the stretches above it, in pixels.
    const std::vector<QPolygonF>& groundBands() const { return groundBands_; }
    const std::vector<QPolygonF>& limitLines() const { return limitLines_; }
    const std::vector<QPolygonF>& aboveLimit() const { return aboveLimit_; }

  private:
    void layOut(const FlightRoute& route, ValueRange distances_m, ValueRange altitudes_m);
    void layOutGround(const RouteGround& ground);
    void paintGround(QPainter& painter) const;
    void paintLegend(QPainter& painter, const QPalette& palette,
                     const FlightPictureTexts& texts) const;
    void paintAxes(QPainter& painter, const QPalette& palette,
                   const FlightPictureTexts& texts) const;

    QRectF plot_;
    PictureAxis distance_;
    PictureAxis altitude_;
    double offset_m_ = 0.0;  // added to the plan's altitudes: the takeoff elevation, or 0
    bool seaLevel_ = false;
    std::vector<QPolygonF> groundBands_;
    std::vector<QPolygonF> limitLines_;
    std::vector<QPolygonF> aboveLimit_;
};

}  // namespace wayquill
