// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/waypoint_picture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace wayquill {
namespace {

// The most points of one polyline of legs.
constexpr qsizetype kLegPathPoints = 32;
// Beyond this many points, legs are drawn as hairlines: thousands of wide antialiased strokes
// would cost ten times the rest of the picture, and a dense route reads better thin.
constexpr qsizetype kMostWideLegPoints = 2000;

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
        if (!legBehind(i) || !finitePoint(at[i - 1]) || !finitePoint(at[i])) {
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
// room for. `drawnAs` gets for each waypoint the one whose marker stands for it in its cell
// (itself when its own is drawn).
std::vector<std::size_t> unhiddenMarkers(const std::vector<QPointF>& at, double cell_px,
                                         std::vector<std::size_t>& drawnAs) {
    std::unordered_map<std::int64_t, std::size_t> taken;
    std::vector<std::size_t> shown;
    drawnAs.assign(at.size(), 0);
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (!finitePoint(at[i])) continue;
        const auto column = static_cast<std::int64_t>(std::floor(at[i].x() / cell_px));
        const auto row = static_cast<std::int64_t>(std::floor(at[i].y() / cell_px));
        const auto [cell, added] = taken.emplace(column * 1000003 + row, i);
        if (added) shown.push_back(i);
        drawnAs[i] = cell->second;
    }
    return shown;
}

}  // namespace

bool finitePoint(const QPointF& point) {
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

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

PictureStyle::PictureStyle(const QFont& pictureFont) : font(pictureFont) {
    const QFontMetricsF metrics(font);
    lineHeight_px = metrics.height();
    digitWidth_px = metrics.horizontalAdvance(QLatin1Char('0'));
    markerRadius_px = std::max(3.0, lineHeight_px * 0.28);
}

WaypointPicture::WaypointPicture(const QRectF& frame, const PictureStyle& style)
    : frame_(frame), style_(style) {}

void WaypointPicture::placeMarkers(std::vector<QPointF> at, const FlightRoute& route) {
    at_ = std::move(at);
    legs_ = legPaths(at_, [&](std::size_t i) { return route.waypoints[i].legBehind; });
    shown_ = unhiddenMarkers(at_, style_.markerRadius_px * 1.5, drawnAs_);
}

std::optional<QPointF> WaypointPicture::marker(std::size_t waypoint) const {
    if (waypoint >= at_.size() || !finitePoint(at_[waypoint])) return std::nullopt;
    return at_[waypoint];
}

void WaypointPicture::findNearest(const QPointF& point, double& nearest_px2,
                                  std::optional<std::size_t>& found) const {
    if (!frame_.contains(point)) return;
    for (std::size_t i = 0; i < at_.size(); ++i) {
        const QPointF offset = at_[i] - point;
        const double distance = QPointF::dotProduct(offset, offset);
        if (distance <= nearest_px2) {
            nearest_px2 = distance;
            found = i;
        }
    }
}

void WaypointPicture::paintFrame(QPainter& painter, const QPalette& palette,
                                 const QString& title) const {
    paintBackground(painter, palette);
    paintTitle(painter, palette, title);
}

void WaypointPicture::paintBackground(QPainter& painter, const QPalette& palette) const {
    painter.setClipRect(frame_, Qt::IntersectClip);
    painter.setPen(QPen(palette.color(QPalette::Mid), 1));
    painter.setBrush(palette.color(QPalette::Base));
    painter.drawRect(frame_.adjusted(0.5, 0.5, -0.5, -0.5));
}

void WaypointPicture::paintTitle(QPainter& painter, const QPalette& palette,
                                 const QString& title) const {
    painter.setPen(palette.color(QPalette::Text));
    const double pad = style_.lineHeight_px / 2;
    painter.drawText(frame_.adjusted(pad, pad / 2, -pad, 0), Qt::AlignLeft | Qt::AlignTop, title);
}

void WaypointPicture::paintLegs(QPainter& painter, const QPalette& palette) const {
    painter.setPen(legPen(palette, style_.markerRadius_px, legs_));
    for (const QPolygonF& path : legs_) painter.drawPolyline(path);
}

void WaypointPicture::paintMarkers(QPainter& painter, const QPalette& palette) const {
    const QPen pen(palette.color(QPalette::Text), 1.2);
    const QBrush fill(palette.color(QPalette::Base));
    const double r = style_.markerRadius_px;
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster ||
        painter.transform().type() > QTransform::TxTranslate) {
        painter.setPen(pen);
        painter.setBrush(fill);
        for (const std::size_t i : shown_) painter.drawEllipse(at_[i], r, r);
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
    for (const std::size_t i : shown_) painter.drawImage(at_[i] - half, stamp);
}

void WaypointPicture::paintHighlightedMarker(QPainter& painter, const QPalette& palette,
                                             std::size_t waypoint) const {
    const double r = style_.markerRadius_px * kHighlightGrowth;
    painter.setPen(QPen(palette.color(QPalette::Text), 2));
    painter.setBrush(palette.color(QPalette::Highlight));
    painter.drawEllipse(at_[waypoint], r, r);
}

}  // namespace wayquill
