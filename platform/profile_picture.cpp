// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/profile_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/qt_text.h"

namespace wayquill {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
// Beyond 10^18 m no plan's altitude can be read; such values are left out rather than drawn.
constexpr double kLargestValue_m = 1e18;

bool usable(const RouteWaypoint& each) {
    return std::abs(each.position.altitude_m) < kLargestValue_m &&
           std::abs(each.distance_m) < kLargestValue_m;
}

}  // namespace

ProfilePicture::ProfilePicture(const FlightRoute& route, const QRectF& frame,
                               const PictureStyle& style)
    : WaypointPicture(frame, style) {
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
    const double pad = style.lineHeight_px / 2;
    const double tick = pad / 2;
    plot_ = within(frame, pad, style.lineHeight_px + pad, 2 * pad,
                   2 * style.lineHeight_px + pad + tick);
    if (!(lowDistance <= highDistance)) {
        // Nothing to draw but the text that says so.
        placeMarkers(
            std::vector<QPointF>(route.waypoints.size(), QPointF(kNotANumber, kNotANumber)), route);
        return;
    }
    layOut(route,
           openedRange(std::max(0.0, lowDistance), highDistance, kSmallestSpan_m,
                       RangeOpening::UpFromTheValue),
           openedRange(lowAltitude, highAltitude, kSmallestSpan_m, RangeOpening::AroundTheValue));
}

void ProfilePicture::layOut(const FlightRoute& route, ValueRange distances_m,
                            ValueRange altitudes_m) {
    const double lineHeight = style().lineHeight_px;
    const double digitWidth = style().digitWidth_px;
    const double pad = lineHeight / 2;
    const double tick = pad / 2;
    const double top = lineHeight + pad;
    const double bottom = 2 * lineHeight + pad + tick;

    // The altitude ticks first: their labels decide the room on the left.
    const double inset = style().markerRadius_px * kHighlightGrowth;
    const double plotHeight = within(plot_, inset, inset, inset, inset).height();
    const std::vector<AxisTick> altitudes =
        axisTicks(altitudes_m, static_cast<int>(plotHeight / (lineHeight * 2) + 1));
    const QFontMetricsF metrics(style().font);
    double labelWidth = 0.0;
    for (const AxisTick& each : altitudes) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(toQString(each.label)));
    }
    const double left = std::min(lineHeight + labelWidth + tick + pad / 2, frame().width() * 0.4);
    plot_ = within(frame(), pad + left, top, 2 * pad, bottom);
    const QRectF data = within(plot_, inset, inset, inset, inset);
    const double plotWidth = data.width();
    const double widestDistance =
        metrics.horizontalAdvance(toQString(tickLabel(distances_m.high, 1.0))) + 2 * digitWidth;
    const std::vector<AxisTick> distances =
        axisTicks(distances_m, static_cast<int>(plotWidth / widestDistance + 1));

    distance_ = PictureAxis(distances_m, data.left(), plotWidth, distances);
    altitude_ = PictureAxis(altitudes_m, data.bottom(), -plotHeight, altitudes);

    std::vector<QPointF> at(route.waypoints.size(), QPointF(kNotANumber, kNotANumber));
    for (std::size_t i = 0; i < route.waypoints.size(); ++i) {
        const RouteWaypoint& each = route.waypoints[i];
        if (!usable(each)) continue;
        at[i] = QPointF(distance_.at(each.distance_m), altitude_.at(each.position.altitude_m));
    }
    placeMarkers(std::move(at), route);
}

void ProfilePicture::paint(QPainter& painter, const QPalette& palette,
                           std::optional<std::size_t> highlighted,
                           const FlightPictureTexts& texts) const {
    if (frame().isEmpty()) return;
    paintFrame(painter, palette, texts.profileTitle);
    if (shownMarkers().empty()) {
        painter.drawText(plot_, Qt::AlignCenter, texts.noWaypoints);
        return;
    }
    paintAxes(painter, palette, texts);

    const bool marked = highlighted && finitePoint(markers()[*highlighted]);
    if (marked) {
        painter.setPen(QPen(palette.color(QPalette::Highlight), 1.5, Qt::DashLine));
        const double x = markers()[*highlighted].x();
        painter.drawLine(QPointF(x, plot_.top()), QPointF(x, plot_.bottom()));
    }
    paintLegs(painter, palette);
    paintMarkers(painter, palette);
    if (marked) paintHighlightedMarker(painter, palette, *highlighted);
}

void ProfilePicture::paintAxes(QPainter& painter, const QPalette& palette,
                               const FlightPictureTexts& texts) const {
    const QColor text = palette.color(QPalette::Text);
    const double lineHeight = style().lineHeight_px;
    const double pad = lineHeight / 2;
    const double tick = pad / 2;
    const QRectF& plot = plot_;
    const QRectF& frame = this->frame();

    // Grid lines at the ticks, then the axes on the left and at the bottom.
    QColor grid = palette.color(QPalette::Mid);
    grid.setAlpha(90);
    painter.setPen(QPen(grid, 1, Qt::DotLine));
    for (const PictureAxis::Tick& each : altitude_.ticks()) {
        painter.drawLine(QPointF(plot.left(), each.at_px), QPointF(plot.right(), each.at_px));
    }
    for (const PictureAxis::Tick& each : distance_.ticks()) {
        painter.drawLine(QPointF(each.at_px, plot.top()), QPointF(each.at_px, plot.bottom()));
    }
    painter.setPen(QPen(text, 1));
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    for (const PictureAxis::Tick& each : altitude_.ticks()) {
        painter.drawLine(QPointF(plot.left() - tick, each.at_px), QPointF(plot.left(), each.at_px));
        painter.drawText(QRectF(frame.left(), each.at_px - lineHeight / 2,
                                plot.left() - tick - 2 - frame.left(), lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, each.label);
    }
    // Distance labels that would run into the one before are left out.
    double free = -std::numeric_limits<double>::infinity();
    for (const PictureAxis::Tick& each : distance_.ticks()) {
        painter.drawLine(QPointF(each.at_px, plot.bottom()),
                         QPointF(each.at_px, plot.bottom() + tick));
        const double width =
            painter.fontMetrics().horizontalAdvance(each.label) + style().digitWidth_px;
        QRectF box(each.at_px - width / 2, plot.bottom() + tick, width, lineHeight);
        if (box.right() > frame.right()) box.moveRight(frame.right() - 1);
        if (box.left() < free) continue;
        painter.drawText(box, Qt::AlignCenter, each.label);
        free = box.right();
    }
    painter.drawText(
        QRectF(plot.left(), plot.bottom() + tick + lineHeight, plot.width(), lineHeight),
        Qt::AlignHCenter | Qt::AlignTop, texts.distanceAxis);
    // Up the left edge, centred on the plot where it fits, else on the frame below its title.
    const QFontMetricsF metrics(style().font, painter.device());
    const double room = frame.height() - lineHeight - pad;
    const double wanted = metrics.horizontalAdvance(texts.altitudeAxis) + pad;
    const double middle = wanted <= plot.height() ? plot.center().y() : frame.bottom() - room / 2;
    painter.save();
    painter.translate(frame.left() + pad / 2, middle);
    painter.rotate(-90);
    painter.drawText(QRectF(-room / 2, 0, room, lineHeight), Qt::AlignHCenter | Qt::AlignTop,
                     metrics.elidedText(texts.altitudeAxis, Qt::ElideRight, room));
    painter.restore();
}

}  // namespace wayquill
