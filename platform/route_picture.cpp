// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/route_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>

#include "platform/axis_ticks.h"
#include "platform/qt_text.h"
#include "platform/relief_shading.h"

namespace wayquill {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

bool onGlobe(double latitude_deg, double longitude_deg) {
    return std::isfinite(latitude_deg) && std::isfinite(longitude_deg) &&
           std::abs(latitude_deg) <= 90.0 && std::abs(longitude_deg) <= 360.0;
}

// Every position of the route that can be drawn: the waypoints', then the points of interest's.
template <typename Visit>
void forEachPosition(const FlightRoute& route, Visit&& visit) {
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

// The relief's greys: the most a shadow darkens the base colour (of 255), and how much steeper
// the slopes are drawn than they are, as a mission's ground rarely slopes enough to show.
constexpr double kDeepestShadow = 140.0;
constexpr double kReliefExaggeration = 4.0;
// The slopes are taken over twice this distance, a 3 arc-second tile's post spacing: the flat
// facets between a tile's posts would otherwise show as bands.
constexpr double kSlopeBaseline_m = 45.0;

std::size_t digitCount(std::size_t number) {
    std::size_t digits = 1;
    for (; number >= 10; number /= 10) ++digits;
    return digits;
}

}  // namespace

QPointF RoutePicture::Projection::at(double latitude_deg, double longitude_deg) const {
    if (!onGlobe(latitude_deg, longitude_deg)) return QPointF(kNotANumber, kNotANumber);
    return pixels(frame.metres(latitude_deg, longitude_deg));
}

QPointF RoutePicture::Projection::atFrame(double latitude_deg, double frameLongitude_deg) const {
    if (!onGlobe(latitude_deg, frameLongitude_deg)) return QPointF(kNotANumber, kNotANumber);
    return pixels(frame.frameMetres(latitude_deg, frameLongitude_deg));
}

QPointF RoutePicture::Projection::pixels(const FrameMetres& metres) const {
    const QPointF at = QPointF(metres.east_m, metres.north_m) - middle_m;
    return QPointF(centre_px.x() + at.x() * scale_px_per_m,
                   centre_px.y() - at.y() * scale_px_per_m);
}

RoutePicture::RoutePicture(const FlightRoute& route, const QRectF& frame, const PictureStyle& style,
                           const std::optional<RouteGround>& ground)
    : WaypointPicture(frame, style) {
    const double lineHeight = style.lineHeight_px;
    const double pad = lineHeight / 2;
    const double side = pad + style.markerRadius_px * kHighlightGrowth;
    plot_ = within(frame, side, lineHeight + pad + style.markerRadius_px, side,
                   lineHeight + 2 * pad + style.markerRadius_px);

    const std::optional<GeoFrame> geo =
        GeoFrame::around([&route](auto&& take) { forEachPosition(route, take); });
    if (!geo) {
        // Nothing to draw but the text that says so.
        placeMarkers(
            std::vector<QPointF>(route.waypoints.size(), QPointF(kNotANumber, kNotANumber)), route);
        return;
    }

    // The route's middle at the plot's centre, one scale for both axes.
    Projection projection{.frame = *geo, .middle_m = {}, .scale_px_per_m = 0.0, .centre_px = {}};
    const FrameMetres southWest = geo->frameMetres(geo->south_deg(), geo->west_deg());
    const FrameMetres northEast = geo->frameMetres(geo->north_deg(), geo->east_deg());
    const QPointF low(southWest.east_m, southWest.north_m);
    const QPointF high(northEast.east_m, northEast.north_m);
    projection.middle_m = (low + high) / 2;
    const double width_m = std::max(kSmallestSpan_m, high.x() - low.x());
    const double height_m = std::max(kSmallestSpan_m, high.y() - low.y());
    double scale = std::min(plot_.width() / width_m, plot_.height() / height_m);
    if (!(scale > 0.0) || !std::isfinite(scale)) scale = 0.0;
    projection.scale_px_per_m = scale;
    projection.centre_px = plot_.center();
    projection_ = projection;
    if (ground && scale > 0.0) placeRelief(ground->relief, projection);

    std::vector<QPointF> at;
    at.reserve(route.waypoints.size());
    for (const RouteWaypoint& each : route.waypoints) {
        at.push_back(projection.at(each.position.latitude_deg, each.position.longitude_deg));
        anyWaypoint_ = anyWaypoint_ || finitePoint(at.back());
    }
    for (const RoutePoint& each : route.pointsOfInterest) {
        const QPointF point = projection.at(each.latitude_deg, each.longitude_deg);
        if (finitePoint(point)) pointsOfInterestAt_.push_back(point);
    }
    placeMarkers(std::move(at), route);
    if (scale > 0.0) {
        scaleBar_m_ = roundLengthBelow(plot_.width() / 3 / scale);
        scaleBar_px_ = scaleBar_m_ * scale;
    }
    placeLabels();
}

void RoutePicture::placeRelief(const ReliefGrid& relief, const Projection& projection) {
    // A grid counts its longitudes as the picture does, across the date line or not; one that
    // does not (a route with longitudes beyond 180 degrees) is left out.
    if (relief.empty() || relief.acrossDateLine != projection.frame.acrossDateLine()) return;
    const QPointF northWest = projection.atFrame(relief.north_deg, relief.west_deg);
    const QPointF southEast = projection.atFrame(relief.south_deg, relief.east_deg);
    if (!finitePoint(northWest) || !finitePoint(southEast)) return;
    ReliefGrid steeper = relief;
    for (double& each : steeper.ground_m) each *= kReliefExaggeration;
    const std::vector<double> shade = hillshade(steeper, kSlopeBaseline_m);
    QImage image(relief.columns, relief.rows, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return;
    for (int row = 0; row < relief.rows; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < relief.columns; ++column) {
            const double lit = shade[static_cast<std::size_t>(row) * relief.columns + column];
            // Black at the shadow's strength over the base colour; nothing where it is unknown.
            const int alpha =
                std::isfinite(lit)
                    ? static_cast<int>(std::lround(kDeepestShadow * (1.0 - std::min(lit, 1.0))))
                    : 0;
            line[column] = qRgba(0, 0, 0, alpha);
        }
    }
    relief_ = std::move(image);
    reliefAt_ = QRectF(northWest, southEast);
}

std::vector<QRectF> RoutePicture::labelPlaces(std::size_t waypoint, const QPointF& at,
                                              double radius_px) const {
    const double lineHeight = style().lineHeight_px;
    const QSizeF size(style().digitWidth_px * static_cast<double>(digitCount(waypoint + 1)) + 2,
                      lineHeight * 0.8);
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
        if (frame().adjusted(1, lineHeight, -1, -1).contains(box)) places.push_back(box);
    }
    return places;
}

void RoutePicture::placeLabels() {
    // Waypoint 1 and the last first, then the others in order. A number goes to the first of its
    // places that is clear of the markers and of the numbers placed before; where none is, it is
    // left out. Between the first and the last, a waypoint whose marker is left out gets a number
    // only where the marker drawn for it stands on the same spot (a place flown to again): beside
    // a neighbour's marker its number would mislead, and in a crowded picture those thousands of
    // tries would cost more than all the rest.
    const std::vector<QPointF>& at = markers();
    std::vector<std::size_t> order;
    order.reserve(at.size());
    if (!at.empty()) order.push_back(0);
    if (at.size() > 1) order.push_back(at.size() - 1);
    for (std::size_t i = 1; i + 1 < at.size(); ++i) order.push_back(i);

    TakenBoxes taken(std::max(1.0, style().lineHeight_px));
    // The numbers stand off the markers diagonally; the circle leaves the corners of its square
    // free.
    const double r = style().markerRadius_px * 0.7;
    for (const std::size_t i : shownMarkers()) {
        taken.take(QRectF(at[i] - QPointF(r, r), QSizeF(2 * r, 2 * r)));
    }
    const std::size_t last = at.empty() ? 0 : at.size() - 1;
    for (const std::size_t i : order) {
        if (!finitePoint(at[i])) continue;
        const QPointF offset = at[i] - at[drawnAs()[i]];
        const bool ownSpot = std::abs(offset.x()) < 0.5 && std::abs(offset.y()) < 0.5;
        if (!ownSpot && i != 0 && i != last) continue;
        for (const QRectF& box : labelPlaces(i, at[i], style().markerRadius_px)) {
            if (!taken.free(box)) continue;
            taken.take(box);
            labels_.emplace_back(i, box);
            break;
        }
    }
}

void RoutePicture::paint(QPainter& painter, const QPalette& palette,
                         std::optional<std::size_t> highlighted,
                         const FlightPictureTexts& texts) const {
    if (frame().isEmpty()) return;
    paintBackground(painter, palette);
    if (!relief_.isNull()) {
        // Inside the frame's border, smoothed between the posts.
        painter.save();
        painter.setClipRect(frame().adjusted(1, 1, -1, -1), Qt::IntersectClip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(reliefAt_, relief_);
        painter.restore();
    }
    paintTitle(painter, palette, texts.routeTitle);
    paintNorth(painter, palette, texts);
    if (!anyWaypoint_) {
        painter.drawText(plot_, Qt::AlignCenter, texts.noWaypoints);
    }

    paintLegs(painter, palette);

    painter.setPen(QPen(palette.color(QPalette::Text), 1.2));
    painter.setBrush(palette.color(QPalette::LinkVisited));
    const double d = style().markerRadius_px * 1.5;
    for (const QPointF& at : pointsOfInterestAt_) {
        const QPointF diamond[] = {at + QPointF(0, -d), at + QPointF(d, 0), at + QPointF(0, d),
                                   at + QPointF(-d, 0)};
        painter.drawPolygon(diamond, 4);
    }

    paintMarkers(painter, palette);
    paintNumbers(painter, palette, highlighted);
    paintScaleBar(painter, palette, texts);
}

void RoutePicture::paintNorth(QPainter& painter, const QPalette& palette,
                              const FlightPictureTexts& texts) const {
    // North up: an arrow at the right end of the title row, "N" beside it.
    const QColor text = palette.color(QPalette::Text);
    const double r = style().markerRadius_px;
    const double lineHeight = style().lineHeight_px;
    const double pad = lineHeight / 2;
    const double arrowX = frame().right() - pad - r;
    const QPointF arrowFoot(arrowX, frame().top() + pad / 2 + lineHeight);
    const QPointF arrowHead(arrowX, frame().top() + pad / 2);
    painter.setPen(QPen(text, 1.5));
    painter.drawLine(arrowFoot, arrowHead + QPointF(0, r));
    QPainterPath head;
    head.moveTo(arrowHead);
    head.lineTo(arrowHead + QPointF(-r * 0.8, 1.6 * r));
    head.lineTo(arrowHead + QPointF(r * 0.8, 1.6 * r));
    head.closeSubpath();
    painter.fillPath(head, text);
    painter.drawText(QRectF(frame().left(), arrowHead.y(), arrowX - r - frame().left(), lineHeight),
                     Qt::AlignRight | Qt::AlignVCenter, texts.north);
}

void RoutePicture::paintNumbers(QPainter& painter, const QPalette& palette,
                                std::optional<std::size_t> highlighted) const {
    // The highlighted waypoint's number stands out; numbers it would cover are left out.
    const std::vector<QPointF>& at = markers();
    const bool marked = highlighted && finitePoint(at[*highlighted]);
    std::optional<QRectF> markedBox;
    if (marked) {
        const auto places =
            labelPlaces(*highlighted, at[*highlighted], style().markerRadius_px * kHighlightGrowth);
        if (!places.empty()) markedBox = places.front();
    }
    painter.setPen(palette.color(QPalette::Text));
    for (const auto& [i, box] : labels_) {
        if (marked && (i == *highlighted || (markedBox && markedBox->intersects(box)))) continue;
        painter.drawText(box, Qt::AlignCenter, QString::number(i + 1));
    }
    if (marked) {
        paintHighlightedMarker(painter, palette, *highlighted);
        if (markedBox) {
            painter.fillRect(*markedBox, palette.color(QPalette::Highlight));
            painter.setPen(palette.color(QPalette::HighlightedText));
            painter.drawText(*markedBox, Qt::AlignCenter, QString::number(*highlighted + 1));
        }
    }
}

void RoutePicture::paintScaleBar(QPainter& painter, const QPalette& palette,
                                 const FlightPictureTexts& texts) const {
    if (!(scaleBar_px_ > 0.0)) return;
    const double lineHeight = style().lineHeight_px;
    const double pad = lineHeight / 2;
    const double y = frame().bottom() - pad - lineHeight / 2;
    const double left = frame().left() + pad;
    painter.setPen(QPen(palette.color(QPalette::Text), 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(left, y), QPointF(left + scaleBar_px_, y));
    painter.drawLine(QPointF(left, y - pad / 2), QPointF(left, y + pad / 2));
    painter.drawLine(QPointF(left + scaleBar_px_, y - pad / 2),
                     QPointF(left + scaleBar_px_, y + pad / 2));
    painter.drawText(
        QRectF(left + scaleBar_px_ + pad / 2, y - lineHeight / 2,
               frame().right() - left - scaleBar_px_ - pad, lineHeight),
        Qt::AlignLeft | Qt::AlignVCenter,
        toQString(tickLabel(scaleBar_m_, scaleBar_m_)) + QLatin1Char(' ') + texts.metres);
}

}  // namespace wayquill
