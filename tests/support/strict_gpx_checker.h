// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A check of a GPX file as strict as a validating XML reader, written with the standard library
// only, so that the fuzz targets can use it too (its XML part: strict_xml_checker.h). A lenient
// parser (one that takes control characters or U+FFFE) proves nothing about what strict GPX
// readers accept.
#include <string>
#include <string_view>

namespace wayquill::testing {

// The first reason why `text` is not a GPX 1.1 file that every strict reader takes, or "" when
// there is none. It checks:
// - valid UTF-8 holding only XML 1.0 characters (tab, line feed, carriage return, U+0020..U+D7FF,
//   U+E000..U+FFFD, U+10000..U+10FFFF), also where character references stand;
// - well-formed XML: an optional declaration (version 1.0, UTF-8), one root element, matching
//   tags, unique attributes, only the five predefined entities; no document type declaration
//   and no processing instructions;
// - the part of the GPX 1.1 schema that the program writes: root `gpx` in the GPX 1.1 namespace
//   with version 1.1 and a creator; metadata (name, desc), wpt (ele, time, name), trk (name,
//   trkseg of trkpt with ele), each in the schema's order and nothing else;
// - the number forms: lat, lon and ele are xsd:decimal without blanks around them, of at most
//   18 digits as a value, the fraction's included (i * 10^-n, |i| < 10^18, n <= 18: what the
//   schema language promises every reader holds; leading and trailing zeros do not count) and
//   of at most 24 digits as written (what libxml2 holds); lat
//   from -90 to 90, lon from -180 up to, not including, 180; times "yyyy-mm-ddThh:mm:ssZ" of a
//   real day of the years 1 to 9999.
std::string strictGpxProblem(std::string_view text);

inline bool isStrictlyValidGpx(std::string_view text) { return strictGpxProblem(text).empty(); }

}  // namespace wayquill::testing
