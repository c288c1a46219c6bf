// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <optional>

#include "conversion/failures/failure.h"
#include "conversion/model/flight_route.h"
#include "platform/flight_pictures.h"
#include "platform/route_ground.h"

class QPalette;

namespace wayquill {

// Writes both flight pictures, laid out in `size` pixels, as one file: SVG when the name ends in
// ".svg", PNG when it ends in ".png" (letter case ignored). The picture is made in memory first
// and the file replaced whole or not at all, like the GPX file. Returns the failure for the error
// dialog (the file not created, or a name of neither type) on failure, nothing on success. With
// the ground known, the pictures show it as on screen.
std::optional<Failure> saveFlightPictures(const QString& fileName, const FlightRoute& route,
                                          const QSize& size, const QPalette& palette,
                                          const QFont& font, const FlightPictureTexts& texts = {},
                                          const std::optional<RouteGround>& ground = std::nullopt);

}  // namespace wayquill
