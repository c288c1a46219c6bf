// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A check of a KML file as strict as a validating XML reader, written with the standard library
// only, so that the fuzz targets can use it too (its XML part: strict_xml_checker.h).
#include <string>
#include <string_view>

namespace wayquill::testing {

// The first reason why `text` is not a KML 2.2 file that every strict reader takes, or "" when
// there is none. Besides valid UTF-8 and well-formed XML (as strict_xml_checker.h checks them),
// it checks the part of the OGC KML 2.2 schema that the program writes, each element in the
// schema's order and nothing else: root `kml` in the KML 2.2 namespace; Document (name, open,
// description, Style..., then Placemarks and Folders); Style with an id, of IconStyle (color,
// scale), LineStyle (color, width), PolyStyle (color); Folder (name, Placemark...); Placemark
// (name, description, styleUrl, then one LineString or Point); LineString and Point (extrude,
// altitudeMode, coordinates; no tessellate, which only lines clamped to the ground take).
// And the values: booleans 0, 1, true, false; colours aabbggrr in hex; scale and width numbers;
// altitudeMode clampToGround, relativeToGround or absolute; a styleUrl "#id" of a Style declared
// before it, ids unique; coordinates tuples "lon,lat" or "lon,lat,alt" apart by blanks, numbers
// in xsd:double form without INF and NaN, lon -180..180, lat -90..90; one tuple in a Point, two
// or more in a LineString.
std::string strictKmlProblem(std::string_view text);

inline bool isStrictlyValidKml(std::string_view text) { return strictKmlProblem(text).empty(); }

}  // namespace wayquill::testing
