// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

#include "conversion/model/flight_route.h"
#include "conversion/model/geo_frame.h"

class QPainter;
class QPalette;

namespace wayquill {

// The highlighted waypoint's marker is this much larger than the others.
inline constexpr double kHighlightGrowth = 1.7;

// The measures both flight pictures take from their font.
struct PictureStyle {
    explicit PictureStyle(const QFont& pictureFont);

    QFont font;
    double lineHeight_px;
    double digitWidth_px;
    double markerRadius_px;
};

// What the route and the altitude profile share: a frame with a title, the legs as polylines, a
// marker per waypoint (one that would hide under an earlier one is left out), the highlighted
// waypoint's marker, and the waypoint under the mouse. A picture places its markers once, for its
// frame and font; painting follows the palette.
class WaypointPicture {
  public:
    const QRectF& frame() const { return frame_; }
    // Where a waypoint's marker is drawn; nothing for a left-out position.
    std::optional<QPointF> marker(std::size_t waypoint) const;
    // When `point` lies in the frame: the waypoint whose marker is at most as far from it as
    // `nearest_px2` says (the square of a distance) and nearest, the later of equally near ones
    // (it is drawn on top). `nearest_px2` and `found` are updated when one is found.
    void findNearest(const QPointF& point, double& nearest_px2,
                     std::optional<std::size_t>& found) const;

  protected:
    WaypointPicture(const QRectF& frame, const PictureStyle& style);
    ~WaypointPicture() = default;
    WaypointPicture(const WaypointPicture&) = default;
    WaypointPicture& operator=(const WaypointPicture&) = default;

    // Sets the markers, one per waypoint of the route, not-a-number for a left-out position, and
    // lays the legs between them.
    void placeMarkers(std::vector<QPointF> at, const FlightRoute& route);
    const std::vector<QPointF>& markers() const { return at_; }
    // The markers drawn, and for each waypoint the one drawn where it stands.
    const std::vector<std::size_t>& shownMarkers() const { return shown_; }
    const std::vector<std::size_t>& drawnAs() const { return drawnAs_; }
    const PictureStyle& style() const { return style_; }

    // Clips to the frame, fills it in the base colour and writes the title in its top left: the
    // background, then the title, for a picture that draws nothing between the two.
    void paintFrame(QPainter& painter, const QPalette& palette, const QString& title) const;
    void paintBackground(QPainter& painter, const QPalette& palette) const;
    void paintTitle(QPainter& painter, const QPalette& palette, const QString& title) const;
    void paintLegs(QPainter& painter, const QPalette& palette) const;
    void paintMarkers(QPainter& painter, const QPalette& palette) const;
    void paintHighlightedMarker(QPainter& painter, const QPalette& palette,
                                std::size_t waypoint) const;

  private:
    QRectF frame_;
    PictureStyle style_;
    std::vector<QPointF> at_;      // not-a-number for a left-out waypoint
    std::vector<QPolygonF> legs_;  // runs of consecutive legs
    std::vector<std::size_t> shown_;
    std::vector<std::size_t> drawnAs_;
};

// Both coordinates are finite: the point is drawn.
bool finitePoint(const QPointF& point);

// `frame` less the margins; where they leave no room, a line or point in the middle of it.
QRectF within(const QRectF& frame, double left, double top, double right, double bottom);

}  // namespace wayquill
