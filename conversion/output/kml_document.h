// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "conversion/output/kml_input.h"
#include "conversion/text/text_sink.h"

namespace wayquill {

// Hands the KML 2.2 document of `input` to `sink`, for Google Earth and GIS programs to show the
// flight in 3D; every line ends in a line feed. Elements in the order of the KML 2.2 schema: a
// Document named `input.name` with a description of the heights and the shared styles, a Placemark
// "Flight path" with an extruded LineString through the waypoints (from two waypoints on), a Folder
// "Waypoints" with a Placemark per waypoint named by its number, a Folder "Points of interest" with
// "POI 1", ... (each folder only when it has a placemark); the points with extruded Points, each
// Placemark with a description of its figures.
//
// Coordinates are "lon,lat,alt", the position with nine decimals as in the GPX file (a longitude
// of 180 stays 180: KML takes it). With the takeoff elevation known, `altitudeMode` is absolute and
// the heights are takeoff elevation + altitude with one decimal; otherwise `relativeToGround` with
// the heights above takeoff: a waypoint's with one decimal, a point of interest's as the shortest
// decimal of its value. A point of interest without a height lies on the ground. Plan texts are
// escaped as in the GPX file (appendXmlText), also inside the descriptions, which are HTML.
void writeKml(TextSink& sink, const KmlInput& input);

}  // namespace wayquill
