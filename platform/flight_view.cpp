// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/flight_view.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <utility>

#include "conversion/text/number_text.h"
#include "platform/qt_text.h"

namespace wayquill {

FlightView::FlightView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted: the pictures follow the palette, no stale background in between.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The highlight is dropped because its index belonged to the old route.
void FlightView::setRoute(FlightRoute route, std::optional<RouteGround> ground) {
    route_ = std::move(route);
    ground_ = std::move(ground);
    highlighted_.reset();
    layOutAgain();
}

void FlightView::setHighlighted(std::optional<std::size_t> waypoint) {
    // Setting the same waypoint again repaints nothing.
    if (waypoint == highlighted_) return;
    highlighted_ = waypoint;
    update();
}

void FlightView::setTexts(FlightPictureTexts texts, QString markerTip) {
    texts_ = std::move(texts);
    markerTip_ = std::move(markerTip);
    // Texts change label sizes and so the layout, not just the paint.
    layOutAgain();
}

QString FlightView::markerTip(std::size_t waypoint) const {
    // An index past the route gives an empty tip, which the tooltip event treats as no tip at all.
    if (waypoint >= route_.waypoints.size()) return {};
    const RouteWaypoint& at = route_.waypoints[waypoint];
    // The table's own number texts: "." whatever the locale, one decimal.
    return markerTip_.arg(QString::number(waypoint + 1),
                          toQString(fixedDecimal(at.position.altitude_m, 1)),
                          toQString(fixedDecimal(at.distance_m, 1)));
}

const FlightPictures& FlightView::pictures() const {
    // Built on the first call after layOutAgain, from the current size, font, texts and ground;
    // the member is mutable so this const getter can cache it.
    if (!pictures_) pictures_.emplace(route_, QRectF(rect()), font(), texts_, ground_);
    return *pictures_;
}

void FlightView::layOutAgain() {
    // Dropping the layout is enough: the next paint or tooltip rebuilds it.
    pictures_.reset();
    update();
}

void FlightView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The whole widget is filled because it is marked opaque and the pictures do not paint their
    // background.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    pictures().paint(painter, palette(), highlighted_);
}

void FlightView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOutAgain();
}

void FlightView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Text sizes set the layout; colours are read at every paint.
    if (event->type() == QEvent::FontChange) layOutAgain();
    if (event->type() == QEvent::PaletteChange) update();
}

bool FlightView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // A marker's tip wins; off every marker the widget's own tooltip is used.
        const std::optional<std::size_t> waypoint = pictures().waypointAt(help->pos());
        const QString tip = waypoint ? markerTip(*waypoint) : toolTip();
        // With no text the tooltip is hidden and the event ignored.
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        // True in every tooltip case, so QWidget never shows its own tooltip on top of this one.
        return true;
    }
    return QWidget::event(event);
}

}  // namespace wayquill
