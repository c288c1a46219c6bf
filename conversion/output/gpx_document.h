// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "conversion/model/geo_point.h"
#include "conversion/model/plan_model.h"
#include "conversion/reading/plan_date_time.h"
#include "conversion/text/text_sink.h"

namespace wayquill {

// How the GPX file's heights are meant: above the takeoff point (the plan's own heights, as they
// are), or above sea level (each height with the takeoff elevation added, and the track saying so).
struct GpxHeights {
    std::optional<double> offset_m{};          // the takeoff elevation to add
    std::optional<std::string> description{};  // the track's description
};

// The GPX text of one run, handed to a sink piece by piece as it is made; every line ends in a line
// feed. The meta data and the points of interest go out while the plan is read; the track, and the
// GPX waypoints of the plan's waypoints that precede it, once the waypoint section has ended, from
// the waypoints it kept. So the text is never held whole, however many trackpoints are added.
class GpxDocument {
  public:
    explicit GpxDocument(TextSink& sink);

    // The XML declaration, the root and "<metadata>".
    void openDocument();
    void metaDataName(std::string_view title);
    void metaDataDescription(std::string_view version);
    void closeMetaData();
    // One GPX waypoint for a point of interest, from its altitude's text and number readings
    // (the latter nothing where it fails); its elevation as poiElevationText gives it, none when
    // that gives nothing. Without a plan date-time it has no time element. Longitudes, here and
    // below, are written as gpxLongitudeText gives them. With `seaLevelOffset_m` its elevation is
    // as poiSeaLevelElevationText gives it: that offset + the number reading, one decimal, none
    // without a number reading or beyond a decimal's reach.
    void pointOfInterest(double latitude_deg, double longitude_deg, std::string_view altitudeText,
                         std::optional<double> altitude_m, std::size_t number,
                         std::optional<PlanDateTime> time,
                         std::optional<double> seaLevelOffset_m = std::nullopt);
    // The track named `product` through `waypoints`. With `addTrackpoints`, before each
    // waypoint's own track point the additional trackpoints of the leg behind it, k/n of the way
    // from the waypoint before (k = 1..n-1, n = its added trackpoints + 1), and a GPX waypoint
    // "WP<row>" for each waypoint before the track. Heights above sea level add the offset to
    // every elevation and give the track its description after its name; a point whose elevation
    // then has no decimal text (hasGpxElevationText) gets no elevation element.
    void track(std::string_view product, std::span<const Waypoint> waypoints, bool addTrackpoints,
               const GpxHeights& heights = {});
    // Closes the root and hands the rest of the text to the sink.
    void closeDocument();

  private:
    void trackPoint(double latitude_deg, double longitude_deg, double elevation_m);
    void waypointElement(const GeoPoint& position, double elevation_m, std::size_t rowNumber);

    ChunkedText out_;
};

// The whole GPX text of a plan's model: its meta data, its points of interest read whole (with the
// plan's date-time where it has one) and, when the plan has its "plan" member, the track through
// the waypoints whose leg step finished.
void writeGpxText(TextSink& sink, const PlanModel& model, bool addTrackpoints,
                  const GpxHeights& heights);

// Appends text as XML character data: "&", "<" and ">" escaped, and every character that XML 1.0
// forbids (control characters but tab, line feed and carriage return; U+FFFE, U+FFFF) or that is
// not valid UTF-8 written as U+FFFD, so the document stays well-formed whatever the plan holds.
void appendXmlText(std::string& out, std::string_view text);

}  // namespace wayquill
