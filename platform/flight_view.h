// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <optional>

#include "conversion/model/flight_route.h"
#include "platform/flight_pictures.h"
#include "platform/route_ground.h"

namespace wayquill {

// The flight pictures on screen: laid out for the widget's size and font when they are first
// painted after a change, painted in the widget's palette, one waypoint highlighted, and a tooltip
// over a waypoint's marker that gives its number, altitude and distance. Elsewhere the widget's
// own tooltip (its hint) shows.
class FlightView : public QWidget {
    Q_OBJECT

  public:
    explicit FlightView(QWidget* parent = nullptr);

    // A new route replaces the old one, with nothing highlighted; with the ground beneath it when
    // the run knew it.
    void setRoute(FlightRoute route, std::optional<RouteGround> ground = std::nullopt);
    const FlightRoute& route() const { return route_; }
    const std::optional<RouteGround>& ground() const { return ground_; }

    // `waypoint`: an index into the route (0 for waypoint 1); one past the route marks nothing.
    void setHighlighted(std::optional<std::size_t> waypoint);
    std::optional<std::size_t> highlighted() const { return highlighted_; }

    // The pictures' texts, and the marker tooltip with %1 for the waypoint number, %2 for its
    // altitude and %3 for its distance from waypoint 1 along the route, both in metres.
    void setTexts(FlightPictureTexts texts, QString markerTip);
    const FlightPictureTexts& texts() const { return texts_; }

    // The tooltip over a waypoint's marker.
    QString markerTip(std::size_t waypoint) const;
    // The pictures as laid out for the widget's current size and font.
    const FlightPictures& pictures() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void layOutAgain();

    FlightRoute route_;
    std::optional<RouteGround> ground_;
    FlightPictureTexts texts_;
    QString markerTip_ = QStringLiteral("Waypoint %1\naltitude %2 m\ndistance %3 m");
    std::optional<std::size_t> highlighted_;
    mutable std::optional<FlightPictures> pictures_;  // laid out on demand
};

}  // namespace wayquill
