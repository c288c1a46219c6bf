// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <cstddef>
#include <optional>

#include "conversion/flight_summary.h"
#include "platform/flight_picture_texts.h"
#include "platform/picture_axis.h"
#include "platform/waypoint_picture.h"

namespace wayquill {

// The altitude profile: altitude over the ground distance from waypoint 1, a marker per waypoint,
// legs as lines, axes in metres with ticks at round values and grid lines at them. A waypoint
// whose altitude or distance is not finite or beyond any plan's is left out.
class ProfilePicture : public WaypointPicture {
  public:
    ProfilePicture(const FlightRoute& route, const QRectF& frame, const PictureStyle& style);

    // `highlighted`: a waypoint of the route (0 for waypoint 1), drawn marked.
    void paint(QPainter& painter, const QPalette& palette, std::optional<std::size_t> highlighted,
               const FlightPictureTexts& texts) const;

  private:
    void layOut(const FlightRoute& route, ValueRange distances_m, ValueRange altitudes_m);
    void paintAxes(QPainter& painter, const QPalette& palette,
                   const FlightPictureTexts& texts) const;

    QRectF plot_;
    PictureAxis distance_;
    PictureAxis altitude_;
};

}  // namespace wayquill
