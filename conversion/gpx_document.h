#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/plan_date_time.h"
#include "conversion/text_buffer.h"

namespace wayquill {

// The GPX text of one run, built line by line in one growing buffer; every line ends in a line
// feed. The waypoint elements of the plan's waypoints are collected apart and placed before the
// track when the track is closed with additional trackpoints asked for.
class GpxDocument {
public:
    // Empties the document and adds the XML declaration, the root and "<metadata>".
    void openDocument();
    void metaDataName(std::string_view title);
    void metaDataDescription(std::string_view version);
    void closeMetaData();
    // One GPX waypoint for a point of interest; without a plan date-time it has no time element.
    void pointOfInterest(double latitude_deg, double longitude_deg, std::string_view elevationText,
                         std::size_t number, std::optional<PlanDateTime> time);
    void openTrack(std::string_view product);
    // A track point from the fixed-decimal texts of latitude, longitude and elevation.
    void trackPoint(std::string_view latitude, std::string_view longitude,
                    std::string_view elevation);
    // A track point formatted from the numbers (9, 9 and 1 decimals), straight into the buffer.
    void trackPoint(double latitude_deg, double longitude_deg, double elevation_m);
    void waypointElement(std::string_view latitude, std::string_view longitude,
                         std::string_view elevation, std::size_t rowNumber);
    void closeTrack(bool addTrackpoints);
    void closeDocument();

    std::string_view text() const { return text_.view(); }

private:
    TextBuffer text_;
    std::string waypointElements_;
    std::size_t waypointElementPlace_ = 0;
};

// Appends text as XML character data: "&", "<" and ">" escaped, and every character that XML 1.0
// forbids (control characters but tab, line feed and carriage return; U+FFFE, U+FFFF) or that is
// not valid UTF-8 written as U+FFFD, so the document stays well-formed whatever the plan holds.
void appendXmlText(std::string& out, std::string_view text);

}  // namespace wayquill
