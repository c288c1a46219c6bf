// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <cstddef>
#include <optional>

#include "conversion/model/flight_route.h"
#include "platform/flight_picture_texts.h"
#include "platform/profile_picture.h"
#include "platform/route_ground.h"
#include "platform/route_picture.h"
#include "platform/waypoint_picture.h"

class QPainter;
class QPalette;

namespace wayquill {

// The route seen from above and the altitude profile of one run, in one rectangle: side by side
// when it is at least twice as wide as high, otherwise the route above the profile. Laid out once
// for a rectangle and a font, then painted as often as needed (screen and files alike) and asked
// which waypoint lies under the mouse. Only legs that exist are drawn. With the ground beneath the
// route known, the route is drawn over its relief and the profile above sea level over the ground.
class FlightPictures {
  public:
    FlightPictures(const FlightRoute& route, const QRectF& area, const QFont& font,
                   FlightPictureTexts texts = {},
                   const std::optional<RouteGround>& ground = std::nullopt);

    // `highlighted`: a waypoint index (0 for waypoint 1) drawn marked in both pictures; one past
    // the route marks nothing.
    void paint(QPainter& painter, const QPalette& palette,
               std::optional<std::size_t> highlighted = std::nullopt) const;

    // The waypoint whose marker lies under `point` in either picture (the nearest when several do).
    std::optional<std::size_t> waypointAt(const QPointF& point) const;

    const RoutePicture& route() const { return route_; }
    const ProfilePicture& profile() const { return profile_; }
    const QRectF& routeFrame() const { return route_.frame(); }
    const QRectF& profileFrame() const { return profile_.frame(); }
    // Where a waypoint's marker is drawn in each picture; nothing for a left-out position.
    std::optional<QPointF> routeMarker(std::size_t waypoint) const {
        return route_.marker(waypoint);
    }
    std::optional<QPointF> profileMarker(std::size_t waypoint) const {
        return profile_.marker(waypoint);
    }

  private:
    struct Frames {
        QRectF route;
        QRectF profile;
    };
    static Frames framesIn(const QRectF& area, const PictureStyle& style);

    PictureStyle style_;
    FlightPictureTexts texts_;
    std::size_t waypointCount_;
    Frames frames_;
    RoutePicture route_;
    ProfilePicture profile_;
};

}  // namespace wayquill
