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
#include "platform/warning_colour.h"

namespace wayquill {
namespace {

// Both coordinates of a waypoint left out of the plot take this value, so finitePoint turns it
// down when the highlight is drawn.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
// Beyond 10^18 m no plan's altitude can be read; such values are left out rather than drawn.
constexpr double kLargestValue_m = 1e18;

// The ground's colours: a band of earth that lets the grid lines show through, and its upper
// edge. The height limit and the stretches above it take the warning colour.
const QColor kEarth(150, 115, 70, 90);
// The edge colour is opaque, unlike the band's fill with its alpha of 90, so the ground's line
// stays plain over the grid lines.
const QColor kEarthEdge(125, 90, 50);

// A waypoint counts when its altitude with the offset and its distance both lie below
// kLargestValue_m in size. NaN fails the comparison and infinities exceed the bound, so both are
// left out. For example, 120 m with an offset of 450 m gives 570 m, which is kept.
bool usable(const RouteWaypoint& each, double offset_m) {
    return std::abs(each.position.altitude_m + offset_m) < kLargestValue_m &&
           std::abs(each.distance_m) < kLargestValue_m;
}

// A sample also needs a known ground. Its ground is compared without the offset, as it is drawn on
// the same scale as the altitude plus offset.
bool usable(const RouteSample& each, double offset_m) {
    return each.ground_m && std::abs(*each.ground_m) < kLargestValue_m &&
           std::abs(each.altitude_m + offset_m) < kLargestValue_m &&
           std::abs(each.distance_m) < kLargestValue_m;
}

}  // namespace

ProfilePicture::ProfilePicture(const FlightRoute& route, const QRectF& frame,
                               const PictureStyle& style, const std::optional<RouteGround>& ground)
    : WaypointPicture(frame, style) {
    // The offset must be set before the ranges are gathered, since usable and the altitudes below
    // both add offset_m_.
    if (ground) {
        offset_m_ = ground->takeoff_m;
        seaLevel_ = true;
    }
    // The ranges start empty, with low at +infinity and high at -infinity, so the first usable
    // waypoint sets both ends. With none usable, low stays above high.
    double lowDistance = std::numeric_limits<double>::infinity();
    double highDistance = -lowDistance;
    double lowAltitude = lowDistance;
    double highAltitude = -lowDistance;
    for (const RouteWaypoint& each : route.waypoints) {
        if (!usable(each, offset_m_)) continue;
        lowDistance = std::min(lowDistance, each.distance_m);
        highDistance = std::max(highDistance, each.distance_m);
        lowAltitude = std::min(lowAltitude, each.position.altitude_m + offset_m_);
        highAltitude = std::max(highAltitude, each.position.altitude_m + offset_m_);
    }
    if (ground) {
        // The ground beneath the route shows whole, also where the route dips below it.
        for (const RouteSample& each : ground->profile) {
            if (!usable(each, offset_m_)) continue;
            lowAltitude = std::min(lowAltitude, *each.ground_m);
            highAltitude = std::max(highAltitude, *each.ground_m);
        }
    }
    // This plot rectangle is provisional: layOut replaces it once the altitude labels' width is
    // known. A route with nothing to draw keeps it for the text that says so.
    const double pad = style.lineHeight_px / 2;
    const double tick = pad / 2;
    plot_ = within(frame, pad, style.lineHeight_px + pad, 2 * pad,
                   2 * style.lineHeight_px + pad + tick);
    // The test is written as a negation, so the still-infinite ranges of a route with no usable
    // waypoint take this branch.
    if (!(lowDistance <= highDistance)) {
        // Nothing to draw but the text that says so.
        placeMarkers(
            std::vector<QPointF>(route.waypoints.size(), QPointF(kNotANumber, kNotANumber)), route);
        return;
    }
    // Distances are held at 0 from below. Each range goes through openedRange with
    // kSmallestSpan_m, using the RangeOpening named here.
    layOut(route,
           openedRange(std::max(0.0, lowDistance), highDistance, kSmallestSpan_m,
                       RangeOpening::UpFromTheValue),
           openedRange(lowAltitude, highAltitude, kSmallestSpan_m, RangeOpening::AroundTheValue));
    // The ground is laid out after layOut, since it needs the axes that layOut sets.
    if (ground) layOutGround(*ground);
}

void ProfilePicture::layOut(const FlightRoute& route, ValueRange distances_m,
                            ValueRange altitudes_m) {
    const double lineHeight = style().lineHeight_px;
    const double digitWidth = style().digitWidth_px;
    const double pad = lineHeight / 2;
    const double tick = pad / 2;
    // These are the same top and bottom margins as the constructor's plot: the title row above,
    // and below it the tick marks, the distance labels and the axis title.
    const double top = lineHeight + pad;
    const double bottom = 2 * lineHeight + pad + tick;

    // The altitude ticks first: their labels decide the room on the left.
    const double inset = style().markerRadius_px * kHighlightGrowth;
    // The inset keeps a marker grown by kHighlightGrowth inside the plot. About one altitude tick
    // is asked for per two line heights: 200 px with 16 px lines gives int(200/32 + 1) = 7.
    const double plotHeight = within(plot_, inset, inset, inset, inset).height();
    const std::vector<AxisTick> altitudes =
        axisTicks(altitudes_m, static_cast<int>(plotHeight / (lineHeight * 2) + 1));
    const QFontMetricsF metrics(style().font);
    double labelWidth = 0.0;
    for (const AxisTick& each : altitudes) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(toQString(each.label)));
    }
    // The left margin holds the rotated axis title (one line), the widest altitude label, its tick
    // and half a pad, but never more than 40% of the frame's width. For example, a 50 px label
    // with 16 px lines gives 16 + 50 + 4 + 4 = 74 px.
    const double left = std::min(lineHeight + labelWidth + tick + pad / 2, frame().width() * 0.4);
    plot_ = within(frame(), pad + left, top, 2 * pad, bottom);
    const QRectF data = within(plot_, inset, inset, inset, inset);
    const double plotWidth = data.width();
    // The label at the range's high end, plus two digits of spacing, sets how many distance ticks
    // fit across the width.
    const double widestDistance =
        metrics.horizontalAdvance(toQString(tickLabel(distances_m.high, 1.0))) + 2 * digitWidth;
    const std::vector<AxisTick> distances =
        axisTicks(distances_m, static_cast<int>(plotWidth / widestDistance + 1));

    distance_ = PictureAxis(distances_m, data.left(), plotWidth, distances);
    // The negative length turns the altitude axis round, so higher values go up from the data's
    // bottom edge.
    altitude_ = PictureAxis(altitudes_m, data.bottom(), -plotHeight, altitudes);

    // There is one point per waypoint in route order, so the indices match the route's. Waypoints
    // that are not usable stay NaN.
    std::vector<QPointF> at(route.waypoints.size(), QPointF(kNotANumber, kNotANumber));
    for (std::size_t i = 0; i < route.waypoints.size(); ++i) {
        const RouteWaypoint& each = route.waypoints[i];
        if (!usable(each, offset_m_)) continue;
        at[i] = QPointF(distance_.at(each.distance_m),
                        altitude_.at(each.position.altitude_m + offset_m_));
    }
    placeMarkers(std::move(at), route);
}

void ProfilePicture::layOutGround(const RouteGround& ground) {
    const std::vector<RouteSample>& samples = ground.profile;
    const double limit_m = ground.heightLimit_m;
    // A limit of 0 or below means no check: then there is no limit line and no stretch above it.
    const bool checked = limit_m > 0.0;
    // The band runs down from the ground to the plot's bottom, the limit line along the ground
    // that far above it; both break where the ground is unknown.
    QPolygonF band;
    QPolygonF limit;
    // Closing a run adds two points under the band's last and first samples at the plot's bottom,
    // which makes a closed area. Runs with fewer than two points draw nothing and are dropped.
    const auto closeRuns = [&] {
        if (band.size() >= 2) {
            const double bottom = plot_.bottom();
            band << QPointF(band.last().x(), bottom) << QPointF(band.first().x(), bottom);
            groundBands_.push_back(band);
        }
        if (limit.size() >= 2) limitLines_.push_back(limit);
        band.clear();
        limit.clear();
    };
    for (const RouteSample& each : samples) {
        // An unusable sample ends both runs, so no band or limit line bridges the gap.
        if (!usable(each, offset_m_)) {
            closeRuns();
            continue;
        }
        const double x = distance_.at(each.distance_m);
        band << QPointF(x, altitude_.at(*each.ground_m));
        if (checked) limit << QPointF(x, altitude_.at(*each.ground_m + limit_m));
    }
    closeRuns();
    if (!checked) return;

    // Between two samples the height above ground changes linearly; a stretch above the limit
    // starts and ends where it crosses the limit.
    const auto excess = [&](const RouteSample& each) {
        // The excess is positive where the route flies above the limit. For example, a 450 m
        // takeoff, 120 m altitude, 500 m ground and a 60 m limit give 450 + 120 − 500 − 60 = 10 m.
        return offset_m_ + each.altitude_m - *each.ground_m - limit_m;
    };
    // This is the point a share of the way from one sample to the next, with distance and altitude
    // taken linearly between them.
    const auto pointAt = [&](const RouteSample& from, const RouteSample& to, double share) {
        return QPointF(
            distance_.at(from.distance_m + (to.distance_m - from.distance_m) * share),
            altitude_.at(offset_m_ + from.altitude_m + (to.altitude_m - from.altitude_m) * share));
    };
    QPolygonF stretch;
    const auto closeStretch = [&] {
        if (stretch.size() >= 2) aboveLimit_.push_back(stretch);
        stretch.clear();
    };
    // Each pair of neighbouring samples is one segment. A stretch runs on across segments for as
    // long as the route stays above the limit.
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const RouteSample& from = samples[i - 1];
        const RouteSample& to = samples[i];
        if (!usable(from, offset_m_) || !usable(to, offset_m_)) {
            closeStretch();
            continue;
        }
        const double fromExcess = excess(from);
        const double toExcess = excess(to);
        if (fromExcess <= 0.0 && toExcess <= 0.0) {
            closeStretch();
            continue;
        }
        // This is where the excess reaches zero: going from −10 to 30 gives 10/40 = 0.25. It is
        // used only for an end that is not above the limit, and there the two excesses differ.
        const double crossing = fromExcess / (fromExcess - toExcess);
        const double start = fromExcess > 0.0 ? 0.0 : crossing;
        const double end = toExcess > 0.0 ? 1.0 : crossing;
        // A stretch that begins inside the segment is a new one. One that begins at the segment's
        // start carries on from the previous end point, which already stands there, unless there
        // is none yet.
        if (start > 0.0 || stretch.isEmpty()) {
            closeStretch();
            stretch << pointAt(from, to, start);
        }
        stretch << pointAt(from, to, end);
        // Ending before the segment's end means the route went back below the limit.
        if (end < 1.0) closeStretch();
    }
    closeStretch();
}

void ProfilePicture::paint(QPainter& painter, const QPalette& palette,
                           std::optional<std::size_t> highlighted,
                           const FlightPictureTexts& texts) const {
    // An empty frame draws nothing, not even its title.
    if (frame().isEmpty()) return;
    paintFrame(painter, palette, texts.profileTitle);
    if (shownMarkers().empty()) {
        painter.drawText(plot_, Qt::AlignCenter, texts.noWaypoints);
        return;
    }
    // Drawing goes from back to front: the ground band first, so the grid lines, the route and the
    // markers lie over it.
    paintGround(painter);
    paintLegend(painter, palette, texts);
    paintAxes(painter, palette, texts);
    // The limit line is clipped to the plot, since the altitude range covers the route and the
    // ground but not the ground plus the limit.
    if (!limitLines_.empty()) {
        painter.save();
        painter.setClipRect(plot_, Qt::IntersectClip);
        painter.setPen(QPen(warningColour(), 1, Qt::DashLine));
        for (const QPolygonF& line : limitLines_) painter.drawPolyline(line);
        painter.restore();
    }

    // The highlight and its vertical line are drawn only for a waypoint with a place in the plot.
    // The index given must be one of the route's waypoints.
    const bool marked = highlighted && finitePoint(markers()[*highlighted]);
    if (marked) {
        painter.setPen(QPen(palette.color(QPalette::Highlight), 1.5, Qt::DashLine));
        const double x = markers()[*highlighted].x();
        painter.drawLine(QPointF(x, plot_.top()), QPointF(x, plot_.bottom()));
    }
    paintLegs(painter, palette);
    // Stretches above the limit go over the legs and are wider than them, at least 2.5 px. The
    // markers come after, so they stay on top.
    if (!aboveLimit_.empty()) {
        painter.setPen(QPen(warningColour(), std::max(2.5, style().markerRadius_px * 0.8),
                            Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QPolygonF& stretch : aboveLimit_) painter.drawPolyline(stretch);
    }
    paintMarkers(painter, palette);
    if (marked) paintHighlightedMarker(painter, palette, *highlighted);
}

void ProfilePicture::paintGround(QPainter& painter) const {
    if (groundBands_.empty()) return;
    painter.save();
    painter.setClipRect(plot_, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kEarth);
    for (const QPolygonF& band : groundBands_) painter.drawPolygon(band);
    // The ground's edge: the band's outline without its way back along the bottom.
    painter.setPen(QPen(kEarthEdge, 1.2));
    // Taking all but the last two points drops the two bottom corners that closeRuns added, which
    // leaves only the ground's line.
    for (const QPolygonF& band : groundBands_) painter.drawPolyline(band.first(band.size() - 2));
    painter.restore();
}

void ProfilePicture::paintLegend(QPainter& painter, const QPalette& palette,
                                 const FlightPictureTexts& texts) const {
    // In the title row's right end, where it fits beside the title: what the band and the dashed
    // line stand for.
    if (!seaLevel_ || groundBands_.empty()) return;
    const QFontMetricsF metrics(style().font, painter.device());
    const double lineHeight = style().lineHeight_px;
    const double pad = lineHeight / 2;
    const double swatch = style().digitWidth_px * 2.5;
    const bool limit = !limitLines_.empty();
    const double groundWidth = swatch + pad / 2 + metrics.horizontalAdvance(texts.groundLegend);
    const double limitWidth =
        limit ? pad + swatch + pad / 2 + metrics.horizontalAdvance(texts.limitLegend) : 0.0;
    const double right = frame().right() - pad;
    double left = right - groundWidth - limitWidth;
    // The legend is left out whole when it would reach into the title on the left.
    if (left < frame().left() + pad + metrics.horizontalAdvance(texts.profileTitle) + pad) return;
    const QRectF row(left, frame().top() + pad / 2, right - left, lineHeight);
    const double middle = row.center().y();

    painter.setPen(QPen(kEarthEdge, 1.2));
    painter.setBrush(kEarth);
    painter.drawRect(QRectF(left, middle - lineHeight * 0.3, swatch, lineHeight * 0.6));
    left += swatch + pad / 2;
    painter.setPen(palette.color(QPalette::Text));
    painter.drawText(QRectF(left, row.top(), right - left, lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, texts.groundLegend);
    if (!limit) return;
    left += metrics.horizontalAdvance(texts.groundLegend) + pad;
    painter.setPen(QPen(warningColour(), 1, Qt::DashLine));
    painter.drawLine(QPointF(left, middle), QPointF(left + swatch, middle));
    left += swatch + pad / 2;
    painter.setPen(palette.color(QPalette::Text));
    painter.drawText(QRectF(left, row.top(), right - left, lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, texts.limitLegend);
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
        // A label at the right end is moved in so it stays inside the frame.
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
    const QString& axisTitle = seaLevel_ ? texts.seaLevelAxis : texts.altitudeAxis;
    const double wanted = metrics.horizontalAdvance(axisTitle) + pad;
    // When the title plus a pad fits the plot's height it is centred on the plot. Otherwise it is
    // centred in the room below the title row and elided to that room.
    const double middle = wanted <= plot.height() ? plot.center().y() : frame.bottom() - room / 2;
    painter.save();
    painter.translate(frame.left() + pad / 2, middle);
    // The −90 degree turn makes the text read upwards. The rectangle is centred on `middle` along
    // the turned axis.
    painter.rotate(-90);
    painter.drawText(QRectF(-room / 2, 0, room, lineHeight), Qt::AlignHCenter | Qt::AlignTop,
                     metrics.elidedText(axisTitle, Qt::ElideRight, room));
    painter.restore();
}

}  // namespace wayquill
