// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/flight_pictures.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace wayquill {

// Side by side when the area is at least twice as wide as high, e.g. 800×300 with a 20 px line
// height gives a 10 px gap and two 395 px halves at x 0 and 405. Otherwise stacked: for 400×500,
// the route takes 58% of 490, that is 284.2 px, and the profile starts at 294.2 with 205.8 px. The
// max with 0 keeps frames from going negative when the area is smaller than the gap.
FlightPictures::Frames FlightPictures::framesIn(const QRectF& area, const PictureStyle& style) {
    const QRectF whole = area.normalized();
    const double gap = style.lineHeight_px / 2;
    if (whole.width() >= 2 * whole.height()) {
        const double half = std::max(0.0, (whole.width() - gap) / 2);
        return {QRectF(whole.left(), whole.top(), half, whole.height()),
                QRectF(whole.right() - half, whole.top(), half, whole.height())};
    }
    const double routeHeight = std::max(0.0, (whole.height() - gap) * 0.58);
    return {QRectF(whole.left(), whole.top(), whole.width(), routeHeight),
            QRectF(whole.left(), whole.top() + routeHeight + gap, whole.width(),
                   std::max(0.0, whole.height() - routeHeight - gap))};
}

// The members are initialised in their declared order, which this list relies on: frames_ needs
// style_, and both pictures need frames_.
FlightPictures::FlightPictures(const FlightRoute& route, const QRectF& area, const QFont& font,
                               FlightPictureTexts texts, const std::optional<RouteGround>& ground)
    : style_(font),
      texts_(std::move(texts)),
      waypointCount_(route.waypoints.size()),
      frames_(framesIn(area, style_)),
      route_(route, frames_.route, style_, ground),
      profile_(route, frames_.profile, style_, ground) {}

std::optional<std::size_t> FlightPictures::waypointAt(const QPointF& point) const {
    // A point counts as on a marker within its radius plus 3 px; distances are compared squared.
    const double reach = style_.markerRadius_px + 3;
    double nearest = reach * reach;
    std::optional<std::size_t> found;
    // Later markers are drawn on top, so among equally near ones the later wins.
    route_.findNearest(point, nearest, found);
    // `nearest` and `found` are carried over from the route picture, so the profile only replaces
    // a hit it comes at least as close to.
    profile_.findNearest(point, nearest, found);
    return found;
}

void FlightPictures::paint(QPainter& painter, const QPalette& palette,
                           std::optional<std::size_t> highlighted) const {
    // An index past the route, such as one past the end, marks nothing.
    if (highlighted && *highlighted >= waypointCount_) highlighted.reset();
    // The outer save and restore give the caller's painter back with its own render hints and
    // font.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(style_.font);
    // Each picture is clipped to its frame, within whatever clip the caller has set.
    painter.save();
    route_.paint(painter, palette, highlighted, texts_);
    painter.restore();
    painter.save();
    profile_.paint(painter, palette, highlighted, texts_);
    painter.restore();
    painter.restore();
}

}  // namespace wayquill
