// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/plan_date_time.h"
#include "files/text_buffer.h"

namespace wayquill {

// The GPX text of one run, built line by line; every line ends in a line feed. The text stands
// in three pieces: everything before the track, the waypoint elements of the plan's waypoints
// (collected apart, and part of the document only when the track is closed with additional
// trackpoints asked for) and the track with what follows it. Keeping them apart spares moving the
// track, which may be many megabytes, to make room for the waypoint elements.
class GpxDocument {
  public:
    // Empties the document and adds the XML declaration, the root and "<metadata>".
    void openDocument();
    void metaDataName(std::string_view title);
    void metaDataDescription(std::string_view version);
    void closeMetaData();
    // One GPX waypoint for a point of interest, from its altitude's text and number readings
    // (the latter nothing where it fails); its elevation as poiElevationText gives it, none when
    // that gives nothing. Without a plan date-time it has no time element.
    void pointOfInterest(double latitude_deg, double longitude_deg, std::string_view altitudeText,
                         std::optional<double> altitude_m, std::size_t number,
                         std::optional<PlanDateTime> time);
    void openTrack(std::string_view product);
    // A track point from the fixed-decimal texts of latitude, longitude and elevation. Longitudes,
    // here and below, are written as gpxLongitudeText gives them.
    void trackPoint(std::string_view latitude, std::string_view longitude,
                    std::string_view elevation);
    // A track point formatted from the numbers (9, 9 and 1 decimals), straight into the buffer.
    void trackPoint(double latitude_deg, double longitude_deg, double elevation_m);
    void waypointElement(std::string_view latitude, std::string_view longitude,
                         std::string_view elevation, std::size_t rowNumber);
    void closeTrack(bool addTrackpoints);
    void closeDocument();

    // The document's pieces in file order, and the whole text joined (for tests and tools).
    std::array<std::string_view, 3> pieces() const;
    std::string text() const;

  private:
    TextBuffer& out() { return inTrack_ ? track_ : head_; }

    TextBuffer head_;
    std::string waypointElements_;
    TextBuffer track_;
    bool inTrack_ = false;
    bool waypointElementsPlaced_ = false;
};

// Appends text as XML character data: "&", "<" and ">" escaped, and every character that XML 1.0
// forbids (control characters but tab, line feed and carriage return; U+FFFE, U+FFFF) or that is
// not valid UTF-8 written as U+FFFD, so the document stays well-formed whatever the plan holds.
void appendXmlText(std::string& out, std::string_view text);

}  // namespace wayquill
