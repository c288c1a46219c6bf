#include "conversion/gpx_document.h"

#include <charconv>

#include "conversion/number_text.h"
#include "conversion/utf8.h"

namespace wayquill {
namespace {

void appendNumber(std::string& out, std::size_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

}  // namespace

void appendXmlText(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80) {
            switch (c) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                default: out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        if (c < 0x20) {
            if (c == '\t' || c == '\n' || c == '\r') {
                out += static_cast<char>(c);
            } else {
                out += kReplacementCharacter;
            }
            ++i;
            continue;
        }
        const auto [length, invalidLength] = utf8SequenceAt(text.substr(i));
        const std::string_view sequence = text.substr(i, length);
        if (length == 0) {
            out += kReplacementCharacter;
            i += invalidLength;
        } else {
            // U+FFFE and U+FFFF are not XML characters either.
            const bool nonCharacter = sequence == "\xEF\xBF\xBE" || sequence == "\xEF\xBF\xBF";
            out += nonCharacter ? kReplacementCharacter : sequence;
            i += length;
        }
    }
}

void GpxDocument::openDocument() {
    text_.clear();
    waypointElements_.clear();
    waypointElementPlace_ = 0;
    text_ +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" creator=\"Wayquill 1.0\">\n"
        "<metadata>\n";
}

void GpxDocument::metaDataName(std::string_view title) {
    text_ += "  <name>";
    appendXmlText(text_, title);
    text_ += "</name>\n";
}

void GpxDocument::metaDataDescription(std::string_view version) {
    text_ += "  <desc>version ";
    appendXmlText(text_, version);
    text_ += "</desc>\n";
}

void GpxDocument::closeMetaData() { text_ += "</metadata>\n"; }

void GpxDocument::pointOfInterest(double latitude_deg, double longitude_deg,
                                  std::string_view elevationText, std::size_t number,
                                  std::optional<PlanDateTime> time) {
    // The plan may write a decimal comma in the altitude text: its first comma becomes a point.
    std::string elevation(elevationText);
    if (const auto comma = elevation.find(','); comma != std::string::npos) elevation[comma] = '.';

    text_ += "<wpt lat=\"";
    appendFixedDecimal(text_, latitude_deg, 9);
    text_ += "\" lon=\"";
    appendFixedDecimal(text_, longitude_deg, 9);
    text_ += "\"> <ele>";
    appendXmlText(text_, elevation);
    text_ += "</ele> ";
    if (time) {
        text_ += "<time>";
        text_ += gpxTimeText(*time);
        text_ += "</time> ";
    }
    text_ += "<name>POI ";
    appendNumber(text_, number);
    text_ += "</name> </wpt>\n";
}

void GpxDocument::openTrack(std::string_view product) {
    waypointElementPlace_ = text_.size();
    text_ += "<trk>\n  <name>";
    appendXmlText(text_, product);
    text_ += "</name>\n  <trkseg>\n";
}

void GpxDocument::trackPoint(std::string_view latitude, std::string_view longitude,
                             std::string_view elevation) {
    text_ += "    <trkpt lat=\"";
    text_ += latitude;
    text_ += "\" lon=\"";
    text_ += longitude;
    text_ += "\"> <ele>";
    text_ += elevation;
    text_ += "</ele> </trkpt>\n";
}

void GpxDocument::trackPoint(double latitude_deg, double longitude_deg, double elevation_m) {
    text_ += "    <trkpt lat=\"";
    appendFixedDecimal(text_, latitude_deg, 9);
    text_ += "\" lon=\"";
    appendFixedDecimal(text_, longitude_deg, 9);
    text_ += "\"> <ele>";
    appendFixedDecimal(text_, elevation_m, 1);
    text_ += "</ele> </trkpt>\n";
}

void GpxDocument::waypointElement(std::string_view latitude, std::string_view longitude,
                                  std::string_view elevation, std::size_t rowNumber) {
    waypointElements_ += "<wpt lat=\"";
    waypointElements_ += latitude;
    waypointElements_ += "\" lon=\"";
    waypointElements_ += longitude;
    waypointElements_ += "\"> <ele>";
    waypointElements_ += elevation;
    waypointElements_ += "</ele> <name>WP";
    appendNumber(waypointElements_, rowNumber);
    waypointElements_ += "</name> </wpt>\n";
}

void GpxDocument::closeTrack(bool addTrackpoints) {
    text_ += "  </trkseg>\n</trk>\n";
    if (addTrackpoints) text_.insert(waypointElementPlace_, waypointElements_);
}

void GpxDocument::closeDocument() { text_ += "</gpx>\n"; }

}  // namespace wayquill
