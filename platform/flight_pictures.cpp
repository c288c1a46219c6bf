// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/flight_pictures.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <utility>

namespace wayquill {
namespace {

// The most points of one polyline of legs.
constexpr qsizetype kLegPathPoints = 32;
// Beyond this many points, legs are drawn as hairlines: thousands of wide antialiased strokes
// would cost ten times the rest of the picture, and a dense route reads better thin.
constexpr qsizetype kMostWideLegPoints = 2000;
// The leg step's earth radius, so that the scale bar agrees with the distances in the tables.
constexpr double kEarthRadius_m = 6365692.0;
constexpr double kMetresPerDegree = std::numbers::pi / 180.0 * kEarthRadius_m;
// A route of one point, or of points in one place, is drawn as if it were this wide.
constexpr double kSmallestSpan_m = 20.0;
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr int kMostTicks = 8;
constexpr double kLargestValue_m = 1e18;
// The highlighted waypoint's marker is this much larger than the others.
constexpr double kHighlightGrowth = 1.7;

bool finite(const QPointF& point) { return std::isfinite(point.x()) && std::isfinite(point.y()); }

bool onGlobe(double latitude_deg, double longitude_deg) {
    return std::isfinite(latitude_deg) && std::isfinite(longitude_deg) &&
           std::abs(latitude_deg) <= 90.0 && std::abs(longitude_deg) <= 360.0;
}

// The smallest of 1, 2, 5 times a power of ten that is at least `value` (> 0).
double roundStepAbove(double value) {
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= value) return factor * power;
    }
    return 10.0 * power;
}

// The largest of 1, 2, 5 times a power of ten that is at most `value` (> 0).
double roundLengthBelow(double value) {
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double factor : {5.0, 2.0}) {
        if (factor * power <= value) return factor * power;
    }
    return power;
}

// A number for an axis or the scale bar: as many decimals as the step needs, "." always.
QString numberText(double value, double step) {
    if (std::abs(value) < step / 2) value = 0.0;  // no "-0" from a tick that sums to nearly 0
    const int decimals =
        step >= 1.0 ? 0 : std::min(6, static_cast<int>(std::ceil(-std::log10(step))));
    return QString::number(value, 'f', decimals);
}

// A range that is never empty: a zero span grows to `smallest` (and by a relative amount for
// huge values, whose neighbours are far apart), keeping the low end when `keepLow` is set.
std::pair<double, double> openedRange(double low, double high, double smallest, bool keepLow) {
    if (high > low) return {low, high};
    const double span = std::max(smallest, std::abs(low) * 1e-6);
    if (keepLow) return {low, low + span};
    return {low - span / 2, low + span / 2};
}

// `frame` less the margins; where they leave no room, a line or point in the middle of it.
QRectF within(const QRectF& frame, double left, double top, double right, double bottom) {
    QRectF inner = frame.adjusted(left, top, -right, -bottom);
    if (inner.width() < 0) {
        const double x = std::clamp(inner.center().x(), frame.left(), frame.right());
        inner.setLeft(x);
        inner.setRight(x);
    }
    if (inner.height() < 0) {
        const double y = std::clamp(inner.center().y(), frame.top(), frame.bottom());
        inner.setTop(y);
        inner.setBottom(y);
    }
    return inner;
}

// Boxes taken so far, found through the cells of a grid over the picture, so that a box is
// checked against its neighbours only.
class TakenBoxes {
  public:
    explicit TakenBoxes(double cell_px) : cell_px_(cell_px) {}

    // In a crowded picture most boxes are refused, so the search stops at the first overlap.
    bool free(const QRectF& box) const {
        return visit(box, [&](std::int64_t key) {
            const auto found = cells_.find(key);
            if (found == cells_.end()) return true;
            return std::none_of(found->second.begin(), found->second.end(),
                                [&](const QRectF& other) { return other.intersects(box); });
        });
    }
    void take(const QRectF& box) {
        visit(box, [&](std::int64_t key) {
            cells_[key].push_back(box);
            return true;
        });
    }

  private:
    // Calls `visitor` with each cell the box touches while it returns true; false when it stopped.
    template <typename Visitor>
    bool visit(const QRectF& box, Visitor&& visitor) const {
        const auto cell = [&](double at) {
            return static_cast<std::int64_t>(std::floor(at / cell_px_));
        };
        for (auto column = cell(box.left()); column <= cell(box.right()); ++column) {
            for (auto row = cell(box.top()); row <= cell(box.bottom()); ++row) {
                if (!visitor(column * 1000003 + row)) return false;
            }
        }
        return true;
    }

    double cell_px_;
    std::unordered_map<std::int64_t, std::vector<QRectF>> cells_;
};

// The legs as polylines through runs of consecutive legs (`legBehind(i)`: a leg leads from
// waypoint i - 1 to i). A point less than half a pixel from the last one kept is passed over, as
// the line would look the same, but each run's last point is kept: a plan of thousands of legs
// costs a polyline of no more points than the picture has room for, not thousands of strokes.
template <typename LegBehind>
std::vector<QPolygonF> legPaths(const std::vector<QPointF>& at, LegBehind&& legBehind) {
    std::vector<QPolygonF> paths;
    std::optional<QPointF> passedOver;  // the last point of the open run, when not kept
    bool open = false;
    const auto closeRun = [&] {
        if (open && passedOver) paths.back() << *passedOver;
        if (open && paths.back().size() < 2) paths.pop_back();  // the end of a full path
        open = false;
        passedOver.reset();
    };
    for (std::size_t i = 1; i < at.size(); ++i) {
        if (!legBehind(i) || !finite(at[i - 1]) || !finite(at[i])) {
            closeRun();
            continue;
        }
        if (!open) {
            paths.emplace_back();
            paths.back() << at[i - 1];
            open = true;
        }
        const QPointF step = at[i] - paths.back().back();
        if (std::abs(step.x()) < 0.5 && std::abs(step.y()) < 0.5) {
            passedOver = at[i];
        } else {
            paths.back() << at[i];
            passedOver.reset();
            // A short path is stroked fast; one long path that crosses itself is not.
            if (paths.back().size() >= kLegPathPoints) {
                paths.emplace_back();
                paths.back() << at[i];
            }
        }
    }
    closeRun();
    return paths;
}

// The pen of the legs: wide for a route of ordinary length, a hairline for thousands of legs.
QPen legPen(const QPalette& palette, double markerRadius_px, const std::vector<QPolygonF>& paths) {
    qsizetype points = 0;
    for (const QPolygonF& path : paths) points += path.size();
    const double width = points > kMostWideLegPoints ? 1.0 : std::max(1.5, markerRadius_px * 0.45);
    return QPen(palette.color(QPalette::Link), width, Qt::SolidLine, Qt::SquareCap);
}

// The markers worth drawing: one per cell of a grid, the first to fall into it. A marker that
// would hide under an earlier one is left out, so a long plan costs no more than the picture has
// room for. `drawnAs`, when given, gets for each waypoint the one whose marker stands for it in
// its cell (itself when its own is drawn).
std::vector<std::size_t> unhiddenMarkers(const std::vector<QPointF>& at, double cell_px,
                                         std::vector<std::size_t>* drawnAs = nullptr) {
    std::unordered_map<std::int64_t, std::size_t> taken;
    std::vector<std::size_t> shown;
    if (drawnAs) drawnAs->assign(at.size(), 0);
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (!finite(at[i])) continue;
        const auto column = static_cast<std::int64_t>(std::floor(at[i].x() / cell_px));
        const auto row = static_cast<std::int64_t>(std::floor(at[i].y() / cell_px));
        const auto [cell, added] = taken.emplace(column * 1000003 + row, i);
        if (added) shown.push_back(i);
        if (drawnAs) (*drawnAs)[i] = cell->second;
    }
    return shown;
}

std::size_t digitCount(std::size_t number) {
    std::size_t digits = 1;
    for (; number >= 10; number /= 10) ++digits;
    return digits;
}

}  // namespace

FlightPictures::FlightPictures(const FlightRoute& route, const QRectF& area, const QFont& font,
                               FlightPictureTexts texts)
    : font_(font), texts_(std::move(texts)), waypointCount_(route.waypoints.size()) {
    const QFontMetricsF metrics(font_);
    lineHeight_px_ = metrics.height();
    digitWidth_px_ = metrics.horizontalAdvance(QLatin1Char('0'));
    markerRadius_px_ = std::max(3.0, lineHeight_px_ * 0.28);

    const QRectF whole = area.normalized();
    const double gap = lineHeight_px_ / 2;
    if (whole.width() >= 2 * whole.height()) {
        const double half = std::max(0.0, (whole.width() - gap) / 2);
        routeFrame_ = QRectF(whole.left(), whole.top(), half, whole.height());
        profileFrame_ = QRectF(whole.right() - half, whole.top(), half, whole.height());
    } else {
        const double routeHeight = std::max(0.0, (whole.height() - gap) * 0.58);
        routeFrame_ = QRectF(whole.left(), whole.top(), whole.width(), routeHeight);
        profileFrame_ = QRectF(whole.left(), whole.top() + routeHeight + gap, whole.width(),
                               std::max(0.0, whole.height() - routeHeight - gap));
    }
    layOutRoute(route);
    layOutProfile(route);
    placeLabels();
}

void FlightPictures::layOutRoute(const FlightRoute& route) {
    const double pad = lineHeight_px_ / 2;
    const double side = pad + markerRadius_px_ * kHighlightGrowth;
    routePlot_ = within(routeFrame_, side, lineHeight_px_ + pad + markerRadius_px_, side,
                        lineHeight_px_ + 2 * pad + markerRadius_px_);

    // Every position that can be drawn: the waypoints', then the points of interest's.
    const auto forEachPosition = [&](auto&& visit) {
        for (const RouteWaypoint& each : route.waypoints) {
            const GeoPoint& at = each.position;
            if (onGlobe(at.latitude_deg, at.longitude_deg)) {
                visit(at.latitude_deg, at.longitude_deg);
            }
        }
        for (const RoutePoint& each : route.pointsOfInterest) {
            if (onGlobe(each.latitude_deg, each.longitude_deg)) {
                visit(each.latitude_deg, each.longitude_deg);
            }
        }
    };
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    QPointF lowDegrees(kInfinity, kInfinity);  // longitude, latitude
    QPointF highDegrees = -lowDegrees;
    forEachPosition([&](double latitude_deg, double longitude_deg) {
        lowDegrees = QPointF(std::min(lowDegrees.x(), longitude_deg),
                             std::min(lowDegrees.y(), latitude_deg));
        highDegrees = QPointF(std::max(highDegrees.x(), longitude_deg),
                              std::max(highDegrees.y(), latitude_deg));
    });
    if (!(lowDegrees.y() <= highDegrees.y())) {
        // Nothing to draw but the text that says so.
        routeAt_.assign(route.waypoints.size(), QPointF(kNotANumber, kNotANumber));
        return;
    }

    // A route across the date line comes together when its negative longitudes turn by 360.
    const bool turn = highDegrees.x() - lowDegrees.x() > 180.0;
    // One scale for both axes: east-west metres shrink with the cosine of the mid-latitude.
    const double midLatitude = (lowDegrees.y() + highDegrees.y()) / 2;
    const double shrink = std::max(0.01, std::cos(midLatitude * std::numbers::pi / 180.0));
    const auto metres = [&](double latitude_deg, double longitude_deg) {
        if (turn && longitude_deg < 0) longitude_deg += 360.0;
        return QPointF(longitude_deg * shrink * kMetresPerDegree, latitude_deg * kMetresPerDegree);
    };
    QPointF low(kInfinity, kInfinity);
    QPointF high = -low;
    forEachPosition([&](double latitude_deg, double longitude_deg) {
        const QPointF at = metres(latitude_deg, longitude_deg);
        low = QPointF(std::min(low.x(), at.x()), std::min(low.y(), at.y()));
        high = QPointF(std::max(high.x(), at.x()), std::max(high.y(), at.y()));
    });

    const QPointF middle = (low + high) / 2;
    const double width_m = std::max(kSmallestSpan_m, high.x() - low.x());
    const double height_m = std::max(kSmallestSpan_m, high.y() - low.y());
    double scale = std::min(routePlot_.width() / width_m, routePlot_.height() / height_m);
    if (!(scale > 0.0) || !std::isfinite(scale)) scale = 0.0;
    const QPointF centre = routePlot_.center();
    const auto onScreen = [&](double latitude_deg, double longitude_deg) {
        if (!onGlobe(latitude_deg, longitude_deg)) return QPointF(kNotANumber, kNotANumber);
        const QPointF at = metres(latitude_deg, longitude_deg) - middle;
        return QPointF(centre.x() + at.x() * scale, centre.y() - at.y() * scale);
    };

    routeAt_.reserve(route.waypoints.size());
    for (const RouteWaypoint& each : route.waypoints) {
        routeAt_.push_back(onScreen(each.position.latitude_deg, each.position.longitude_deg));
        anyWaypoint_ = anyWaypoint_ || finite(routeAt_.back());
    }
    for (const RoutePoint& each : route.pointsOfInterest) {
        const QPointF at = onScreen(each.latitude_deg, each.longitude_deg);
        if (finite(at)) pointsOfInterestAt_.push_back(at);
    }
    routeLegs_ = legPaths(routeAt_, [&](std::size_t i) { return route.waypoints[i].legBehind; });
    if (scale > 0.0) {
        scaleBar_m_ = roundLengthBelow(routePlot_.width() / 3 / scale);
        scaleBar_px_ = scaleBar_m_ * scale;
    }

    routeShown_ = unhiddenMarkers(routeAt_, markerRadius_px_ * 1.5, &routeDrawnAs_);
}

void FlightPictures::layOutProfile(const FlightRoute& route) {
    // Beyond 10^18 m no plan's altitude can be read; such values are left out rather than drawn.
    const auto usable = [](const RouteWaypoint& each) {
        return std::abs(each.position.altitude_m) < kLargestValue_m &&
               std::abs(each.distance_m) < kLargestValue_m;
    };
    double lowDistance = std::numeric_limits<double>::infinity();
    double highDistance = -lowDistance;
    double lowAltitude = lowDistance;
    double highAltitude = -lowDistance;
    for (const RouteWaypoint& each : route.waypoints) {
        if (!usable(each)) continue;
        lowDistance = std::min(lowDistance, each.distance_m);
        highDistance = std::max(highDistance, each.distance_m);
        lowAltitude = std::min(lowAltitude, each.position.altitude_m);
        highAltitude = std::max(highAltitude, each.position.altitude_m);
    }
    const double pad = lineHeight_px_ / 2;
    const double tick = pad / 2;
    const double top = lineHeight_px_ + pad;
    const double bottom = 2 * lineHeight_px_ + pad + tick;
    profilePlot_ = within(profileFrame_, pad, top, 2 * pad, bottom);
    profileAt_.assign(route.waypoints.size(), QPointF(kNotANumber, kNotANumber));
    if (!(lowDistance <= highDistance)) return;

    std::tie(lowDistance, highDistance) =
        openedRange(std::max(0.0, lowDistance), highDistance, kSmallestSpan_m, true);
    std::tie(lowAltitude, highAltitude) =
        openedRange(lowAltitude, highAltitude, kSmallestSpan_m, false);

    // The altitude ticks first: their labels decide the room on the left.
    const double inset = markerRadius_px_ * kHighlightGrowth;
    const double plotHeight = within(profilePlot_, inset, inset, inset, inset).height();
    const auto ticks = [](double low, double high, int wanted) {
        const double step = roundStepAbove((high - low) / std::clamp(wanted, 1, kMostTicks));
        std::vector<std::pair<double, QString>> values;
        const double first = std::ceil(low / step) * step;
        // Counted, not summed: a step below the spacing of huge values would never get anywhere.
        for (int i = 0; i <= kMostTicks + 1; ++i) {
            const double value = first + i * step;
            if (value > high) break;
            if (!values.empty() && value == values.back().first) break;
            values.emplace_back(value, numberText(value, step));
        }
        return values;
    };
    const auto altitudes =
        ticks(lowAltitude, highAltitude, static_cast<int>(plotHeight / (lineHeight_px_ * 2) + 1));
    const QFontMetricsF metrics(font_);
    double labelWidth = 0.0;
    for (const auto& each : altitudes) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(each.second));
    }
    const double left =
        std::min(lineHeight_px_ + labelWidth + tick + pad / 2, profileFrame_.width() * 0.4);
    profilePlot_ = within(profileFrame_, pad + left, top, 2 * pad, bottom);
    const QRectF data = within(profilePlot_, inset, inset, inset, inset);
    const double plotWidth = data.width();
    const double widestDistance =
        metrics.horizontalAdvance(numberText(highDistance, 1.0)) + 2 * digitWidth_px_;
    const auto distances =
        ticks(lowDistance, highDistance, static_cast<int>(plotWidth / widestDistance + 1));

    const auto x = [&](double distance_m) {
        return data.left() + (distance_m - lowDistance) / (highDistance - lowDistance) * plotWidth;
    };
    const auto y = [&](double altitude_m) {
        return data.bottom() -
               (altitude_m - lowAltitude) / (highAltitude - lowAltitude) * plotHeight;
    };
    for (const auto& [value, label] : altitudes) altitudeTicks_.push_back({y(value), label});
    for (const auto& [value, label] : distances) distanceTicks_.push_back({x(value), label});

    for (std::size_t i = 0; i < route.waypoints.size(); ++i) {
        const RouteWaypoint& each = route.waypoints[i];
        if (!usable(each)) continue;
        profileAt_[i] = QPointF(x(each.distance_m), y(each.position.altitude_m));
    }
    profileLegs_ =
        legPaths(profileAt_, [&](std::size_t i) { return route.waypoints[i].legBehind; });
    profileShown_ = unhiddenMarkers(profileAt_, markerRadius_px_ * 1.5);
}

std::vector<QRectF> FlightPictures::labelPlaces(std::size_t waypoint, const QPointF& at,
                                                double radius_px) const {
    const QSizeF size(digitWidth_px_ * static_cast<double>(digitCount(waypoint + 1)) + 2,
                      lineHeight_px_ * 0.8);
    const double offset = radius_px * 0.75;
    const double left = at.x() - offset - size.width();
    const double above = at.y() - offset - size.height();
    std::vector<QRectF> places;
    // Upper right first, then lower right, upper left, lower left; only those inside the picture
    // and below its title.
    for (const QPointF corner :
         {QPointF(at.x() + offset, above), QPointF(at.x() + offset, at.y() + offset),
          QPointF(left, above), QPointF(left, at.y() + offset)}) {
        const QRectF box(corner, size);
        if (routeFrame_.adjusted(1, lineHeight_px_, -1, -1).contains(box)) places.push_back(box);
    }
    return places;
}

void FlightPictures::placeLabels() {
    // Waypoint 1 and the last first, then the others in order. A number goes to the first of its
    // places that is clear of the markers and of the numbers placed before; where none is, it is
    // left out. Between the first and the last, a waypoint whose marker is left out gets a number
    // only where the marker drawn for it stands on the same spot (a place flown to again): beside
    // a neighbour's marker its number would mislead, and in a crowded picture those thousands of
    // tries would cost more than all the rest.
    std::vector<std::size_t> order;
    order.reserve(routeAt_.size());
    if (!routeAt_.empty()) order.push_back(0);
    if (routeAt_.size() > 1) order.push_back(routeAt_.size() - 1);
    for (std::size_t i = 1; i + 1 < routeAt_.size(); ++i) order.push_back(i);

    TakenBoxes taken(std::max(1.0, lineHeight_px_));
    // The numbers stand off the markers diagonally; the circle leaves the corners of its square
    // free.
    const double r = markerRadius_px_ * 0.7;
    for (const std::size_t i : routeShown_) {
        taken.take(QRectF(routeAt_[i] - QPointF(r, r), QSizeF(2 * r, 2 * r)));
    }
    const std::size_t last = routeAt_.empty() ? 0 : routeAt_.size() - 1;
    for (const std::size_t i : order) {
        if (!finite(routeAt_[i])) continue;
        const QPointF offset = routeAt_[i] - routeAt_[routeDrawnAs_[i]];
        const bool ownSpot = std::abs(offset.x()) < 0.5 && std::abs(offset.y()) < 0.5;
        if (!ownSpot && i != 0 && i != last) continue;
        for (const QRectF& box : labelPlaces(i, routeAt_[i], markerRadius_px_)) {
            if (!taken.free(box)) continue;
            taken.take(box);
            labels_.emplace_back(i, box);
            break;
        }
    }
}

std::optional<QPointF> FlightPictures::routeMarker(std::size_t waypoint) const {
    if (waypoint >= routeAt_.size() || !finite(routeAt_[waypoint])) return std::nullopt;
    return routeAt_[waypoint];
}

std::optional<QPointF> FlightPictures::profileMarker(std::size_t waypoint) const {
    if (waypoint >= profileAt_.size() || !finite(profileAt_[waypoint])) return std::nullopt;
    return profileAt_[waypoint];
}

std::optional<std::size_t> FlightPictures::waypointAt(const QPointF& point) const {
    const double reach = markerRadius_px_ + 3;
    double nearest = reach * reach;
    std::optional<std::size_t> found;
    // Later markers are drawn on top, so among equally near ones the later wins.
    for (const auto& [frame, at] :
         {std::pair(&routeFrame_, &routeAt_), std::pair(&profileFrame_, &profileAt_)}) {
        if (!frame->contains(point)) continue;
        for (std::size_t i = 0; i < at->size(); ++i) {
            const QPointF offset = (*at)[i] - point;
            const double distance = QPointF::dotProduct(offset, offset);
            if (distance <= nearest) {
                nearest = distance;
                found = i;
            }
        }
    }
    return found;
}

void FlightPictures::paint(QPainter& painter, const QPalette& palette,
                           std::optional<std::size_t> highlighted) const {
    if (highlighted && *highlighted >= waypointCount_) highlighted.reset();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font_);
    // Each picture is clipped to its frame, within whatever clip the caller has set.
    painter.save();
    paintRoute(painter, palette, highlighted);
    painter.restore();
    painter.save();
    paintProfile(painter, palette, highlighted);
    painter.restore();
    painter.restore();
}

void FlightPictures::paintFrame(QPainter& painter, const QPalette& palette, const QRectF& frame,
                                const QString& title) const {
    painter.setClipRect(frame, Qt::IntersectClip);
    painter.setPen(QPen(palette.color(QPalette::Mid), 1));
    painter.setBrush(palette.color(QPalette::Base));
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(palette.color(QPalette::Text));
    const double pad = lineHeight_px_ / 2;
    painter.drawText(frame.adjusted(pad, pad / 2, -pad, 0), Qt::AlignLeft | Qt::AlignTop, title);
}

void FlightPictures::paintMarkers(QPainter& painter, const QPalette& palette,
                                  const std::vector<std::size_t>& shown,
                                  const std::vector<QPointF>& at) const {
    const QPen pen(palette.color(QPalette::Text), 1.2);
    const QBrush fill(palette.color(QPalette::Base));
    const double r = markerRadius_px_;
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster ||
        painter.transform().type() > QTransform::TxTranslate) {
        painter.setPen(pen);
        painter.setBrush(fill);
        for (const std::size_t i : shown) painter.drawEllipse(at[i], r, r);
        return;
    }
    // On a raster device one marker is drawn and then stamped: drawing thousands of antialiased
    // circles one by one would cost far more than the rest of the picture.
    const double side = std::ceil(2 * r + 3);
    const qreal ratio = painter.device()->devicePixelRatioF();
    QImage stamp(
        QSize(static_cast<int>(std::ceil(side * ratio)), static_cast<int>(std::ceil(side * ratio))),
        QImage::Format_ARGB32_Premultiplied);
    stamp.setDevicePixelRatio(ratio);
    stamp.fill(Qt::transparent);
    {
        QPainter marker(&stamp);
        marker.setRenderHint(QPainter::Antialiasing);
        marker.setPen(pen);
        marker.setBrush(fill);
        marker.drawEllipse(QPointF(side / 2, side / 2), r, r);
    }
    const QPointF half(side / 2, side / 2);
    for (const std::size_t i : shown) painter.drawImage(at[i] - half, stamp);
}

void FlightPictures::paintRoute(QPainter& painter, const QPalette& palette,
                                std::optional<std::size_t> highlighted) const {
    if (routeFrame_.isEmpty()) return;
    paintFrame(painter, palette, routeFrame_, texts_.routeTitle);
    const QColor text = palette.color(QPalette::Text);
    const double r = markerRadius_px_;
    const double pad = lineHeight_px_ / 2;

    // North up: an arrow at the right end of the title row, "N" beside it.
    const double arrowX = routeFrame_.right() - pad - r;
    const QPointF arrowFoot(arrowX, routeFrame_.top() + pad / 2 + lineHeight_px_);
    const QPointF arrowHead(arrowX, routeFrame_.top() + pad / 2);
    painter.setPen(QPen(text, 1.5));
    painter.drawLine(arrowFoot, arrowHead + QPointF(0, r));
    QPainterPath head;
    head.moveTo(arrowHead);
    head.lineTo(arrowHead + QPointF(-r * 0.8, 1.6 * r));
    head.lineTo(arrowHead + QPointF(r * 0.8, 1.6 * r));
    head.closeSubpath();
    painter.fillPath(head, text);
    painter.drawText(
        QRectF(routeFrame_.left(), arrowHead.y(), arrowX - r - routeFrame_.left(), lineHeight_px_),
        Qt::AlignRight | Qt::AlignVCenter, texts_.north);

    if (!anyWaypoint_) {
        painter.drawText(routePlot_, Qt::AlignCenter, texts_.noWaypoints);
    }

    painter.setPen(legPen(palette, r, routeLegs_));
    for (const QPolygonF& path : routeLegs_) painter.drawPolyline(path);

    painter.setPen(QPen(text, 1.2));
    painter.setBrush(palette.color(QPalette::LinkVisited));
    const double d = r * 1.5;
    for (const QPointF& at : pointsOfInterestAt_) {
        const QPointF diamond[] = {at + QPointF(0, -d), at + QPointF(d, 0), at + QPointF(0, d),
                                   at + QPointF(-d, 0)};
        painter.drawPolygon(diamond, 4);
    }

    paintMarkers(painter, palette, routeShown_, routeAt_);
    // The highlighted waypoint's number stands out; numbers it would cover are left out.
    const bool marked = highlighted && finite(routeAt_[*highlighted]);
    std::optional<QRectF> markedBox;
    if (marked) {
        const auto places = labelPlaces(*highlighted, routeAt_[*highlighted], r * kHighlightGrowth);
        if (!places.empty()) markedBox = places.front();
    }
    painter.setPen(text);
    for (const auto& [i, box] : labels_) {
        if (marked && (i == *highlighted || (markedBox && markedBox->intersects(box)))) continue;
        painter.drawText(box, Qt::AlignCenter, QString::number(i + 1));
    }
    if (marked) {
        painter.setPen(QPen(text, 2));
        painter.setBrush(palette.color(QPalette::Highlight));
        painter.drawEllipse(routeAt_[*highlighted], r * kHighlightGrowth, r * kHighlightGrowth);
        if (markedBox) {
            painter.fillRect(*markedBox, palette.color(QPalette::Highlight));
            painter.setPen(palette.color(QPalette::HighlightedText));
            painter.drawText(*markedBox, Qt::AlignCenter, QString::number(*highlighted + 1));
        }
    }

    if (scaleBar_px_ > 0.0) {
        const double y = routeFrame_.bottom() - pad - lineHeight_px_ / 2;
        const double left = routeFrame_.left() + pad;
        painter.setPen(QPen(text, 2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(left, y), QPointF(left + scaleBar_px_, y));
        painter.drawLine(QPointF(left, y - pad / 2), QPointF(left, y + pad / 2));
        painter.drawLine(QPointF(left + scaleBar_px_, y - pad / 2),
                         QPointF(left + scaleBar_px_, y + pad / 2));
        painter.drawText(QRectF(left + scaleBar_px_ + pad / 2, y - lineHeight_px_ / 2,
                                routeFrame_.right() - left - scaleBar_px_ - pad, lineHeight_px_),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         numberText(scaleBar_m_, scaleBar_m_) + QLatin1Char(' ') + texts_.metres);
    }
}

void FlightPictures::paintProfile(QPainter& painter, const QPalette& palette,
                                  std::optional<std::size_t> highlighted) const {
    if (profileFrame_.isEmpty()) return;
    paintFrame(painter, palette, profileFrame_, texts_.profileTitle);
    const QColor text = palette.color(QPalette::Text);
    if (profileShown_.empty()) {
        painter.drawText(profilePlot_, Qt::AlignCenter, texts_.noWaypoints);
        return;
    }
    const double r = markerRadius_px_;
    const double pad = lineHeight_px_ / 2;
    const double tick = pad / 2;
    const QRectF& plot = profilePlot_;

    // Grid lines at the ticks, then the axes on the left and at the bottom.
    QColor grid = palette.color(QPalette::Mid);
    grid.setAlpha(90);
    painter.setPen(QPen(grid, 1, Qt::DotLine));
    for (const Tick& each : altitudeTicks_) {
        painter.drawLine(QPointF(plot.left(), each.at_px), QPointF(plot.right(), each.at_px));
    }
    for (const Tick& each : distanceTicks_) {
        painter.drawLine(QPointF(each.at_px, plot.top()), QPointF(each.at_px, plot.bottom()));
    }
    painter.setPen(QPen(text, 1));
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    for (const Tick& each : altitudeTicks_) {
        painter.drawLine(QPointF(plot.left() - tick, each.at_px), QPointF(plot.left(), each.at_px));
        painter.drawText(QRectF(profileFrame_.left(), each.at_px - lineHeight_px_ / 2,
                                plot.left() - tick - 2 - profileFrame_.left(), lineHeight_px_),
                         Qt::AlignRight | Qt::AlignVCenter, each.label);
    }
    // Distance labels that would run into the one before are left out.
    double free = -std::numeric_limits<double>::infinity();
    for (const Tick& each : distanceTicks_) {
        painter.drawLine(QPointF(each.at_px, plot.bottom()),
                         QPointF(each.at_px, plot.bottom() + tick));
        const double width = painter.fontMetrics().horizontalAdvance(each.label) + digitWidth_px_;
        QRectF box(each.at_px - width / 2, plot.bottom() + tick, width, lineHeight_px_);
        if (box.right() > profileFrame_.right()) box.moveRight(profileFrame_.right() - 1);
        if (box.left() < free) continue;
        painter.drawText(box, Qt::AlignCenter, each.label);
        free = box.right();
    }
    painter.drawText(
        QRectF(plot.left(), plot.bottom() + tick + lineHeight_px_, plot.width(), lineHeight_px_),
        Qt::AlignHCenter | Qt::AlignTop, texts_.distanceAxis);
    // Up the left edge, centred on the plot where it fits, else on the frame below its title.
    const QFontMetricsF metrics(font_, painter.device());
    const double room = profileFrame_.height() - lineHeight_px_ - pad;
    const double wanted = metrics.horizontalAdvance(texts_.altitudeAxis) + pad;
    const double middle =
        wanted <= plot.height() ? plot.center().y() : profileFrame_.bottom() - room / 2;
    painter.save();
    painter.translate(profileFrame_.left() + pad / 2, middle);
    painter.rotate(-90);
    painter.drawText(QRectF(-room / 2, 0, room, lineHeight_px_), Qt::AlignHCenter | Qt::AlignTop,
                     metrics.elidedText(texts_.altitudeAxis, Qt::ElideRight, room));
    painter.restore();

    if (highlighted && finite(profileAt_[*highlighted])) {
        QColor mark = palette.color(QPalette::Highlight);
        painter.setPen(QPen(mark, 1.5, Qt::DashLine));
        const double x = profileAt_[*highlighted].x();
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    painter.setPen(legPen(palette, r, profileLegs_));
    for (const QPolygonF& path : profileLegs_) painter.drawPolyline(path);
    paintMarkers(painter, palette, profileShown_, profileAt_);
    if (highlighted && finite(profileAt_[*highlighted])) {
        painter.setPen(QPen(text, 2));
        painter.setBrush(palette.color(QPalette::Highlight));
        painter.drawEllipse(profileAt_[*highlighted], r * kHighlightGrowth, r * kHighlightGrowth);
    }
}

}  // namespace wayquill
