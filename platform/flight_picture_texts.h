// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace wayquill {

// The texts the flight pictures show; the window hands in its localisable strings.
struct FlightPictureTexts {
    QString routeTitle = QStringLiteral("Route");
    QString profileTitle = QStringLiteral("Altitude profile");
    QString noWaypoints = QStringLiteral("no waypoints");
    QString north = QStringLiteral("N");
    QString metres = QStringLiteral("m");  // after the scale bar's length: "50 m"
    QString altitudeAxis = QStringLiteral("altitude (m)");
    QString seaLevelAxis = QStringLiteral("height above sea level (m)");  // with the ground known
    QString distanceAxis = QStringLiteral("distance (m)");
    // The profile's legend with the ground known: the band, and the dashed line of the limit.
    QString groundLegend = QStringLiteral("ground");
    QString limitLegend = QStringLiteral("height limit");
};

}  // namespace wayquill
