// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/gpx_document.h"

#include <charconv>
#include <cstring>

#include "conversion/gpx_value_text.h"
#include "conversion/number_text.h"
#include "conversion/program_version.h"
#include "conversion/utf8.h"

namespace wayquill {
namespace {

template <typename Text>
void appendNumber(Text& out, std::size_t number) {
    // 24 characters hold any 64-bit size_t (at most 20 digits), so to_chars never runs out of room
    // here.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void appendXml(TextBuffer& out, std::string_view text) {
    // appendXmlText writes into a std::string, so the escaped text is built apart and then
    // appended to the buffer.
    std::string escaped;
    appendXmlText(escaped, text);
    out.append(escaped);
}

void appendFixed(TextBuffer& out, double value, int decimals) {
    // Room for the longest fixed-decimal text is reserved, and only the part up to the end that
    // writeFixedDecimal returns is committed.
    out.commit(writeFixedDecimal(out.tail(kFixedDecimalMaxLength), value, decimals));
}

// Writes a longitude with 9 decimals at `out` as the GPX file holds it (gpxLongitudeText): the
// text "180.000000000" gets a "-" in front. Returns the end of the text.
char* writeGpxLongitude(char* out, double longitude_deg) {
    char* end = writeFixedDecimal<9>(out, longitude_deg);
    // Only values from just below 180 up can give that text; the rest is not looked at.
    if (longitude_deg >= 179.999999999) {
        const std::string_view text(out, static_cast<std::size_t>(end - out));
        const std::string_view gpxText = gpxLongitudeText(text);
        // A change in size shows that gpxLongitudeText changed the text, and the changed text is
        // then copied over the digits already written.
        if (gpxText.size() != text.size()) {
            std::memcpy(out, gpxText.data(), gpxText.size());
            end = out + gpxText.size();
        }
    }
    return end;
}

// Copies a literal without its terminating zero; the length is known when compiling.
template <std::size_t Size>
char* put(char* out, const char (&literal)[Size]) {
    // Size - 1 leaves out the terminating zero; the caller must have reserved the room.
    std::memcpy(out, literal, Size - 1);
    return out + Size - 1;
}

// The longest track point line: the literals and three numbers.
constexpr std::size_t kTrackPointRoom = 64 + 3 * kFixedDecimalMaxLength;

}  // namespace

void appendXmlText(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Printable ASCII is copied, with only the three markup characters escaped; quotes stay as
        // they are.
        if (c >= 0x20 && c < 0x80) {
            switch (c) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                default:
                    out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        if (c < 0x20) {
            // Of the control characters, only tab, line feed and carriage return are XML
            // characters; every other one becomes U+FFFD.
            if (c == '\t' || c == '\n' || c == '\r') {
                out += static_cast<char>(c);
            } else {
                out += kReplacementCharacter;
            }
            ++i;
            continue;
        }
        // From 0x80 up a byte starts a multibyte sequence: a valid one is copied whole, while an
        // invalid one gives length 0 and the count of bytes to skip, so that stretch becomes a
        // single U+FFFD.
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
    // Every piece and both flags are reset, so one GpxDocument can serve run after run; with
    // inTrack_ false, output goes to head_.
    head_.clear();
    waypointElements_.clear();
    track_.clear();
    inTrack_ = false;
    waypointElementsPlaced_ = false;
    out().append(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" creator=\"");
    out().append(kGpxCreator);
    out().append("\">\n<metadata>\n");
}

void GpxDocument::metaDataName(std::string_view title) {
    out().append("  <name>");
    // The title comes from the plan and is escaped; the creator above is appended as it is.
    appendXml(out(), title);
    out().append("</name>\n");
}

void GpxDocument::metaDataDescription(std::string_view version) {
    out().append("  <desc>version ");
    appendXml(out(), version);
    out().append("</desc>\n");
}

void GpxDocument::closeMetaData() { out().append("</metadata>\n"); }

void GpxDocument::pointOfInterest(double latitude_deg, double longitude_deg,
                                  std::string_view altitudeText, std::optional<double> altitude_m,
                                  std::size_t number, std::optional<PlanDateTime> time) {
    out().append("<wpt lat=\"");
    appendFixed(out(), latitude_deg, 9);
    out().append("\" lon=\"");
    // The longitude goes through the same "-" rule as the track points.
    out().commit(writeGpxLongitude(out().tail(kFixedDecimalMaxLength), longitude_deg));
    out().append("\"> ");
    // A decimal or a fixed-decimal text: nothing in it needs escaping.
    if (const auto elevation = poiElevationText(altitudeText, altitude_m)) {
        out().append("<ele>");
        out().append(*elevation);
        out().append("</ele> ");
    }
    if (time) {
        out().append("<time>");
        out().append(gpxTimeText(*time));
        out().append("</time> ");
    }
    out().append("<name>POI ");
    appendNumber(out(), number);
    out().append("</name> </wpt>\n");
}

void GpxDocument::openTrack(std::string_view product) {
    // inTrack_ is set before the track's opening lines are written, so they already go to track_
    // and head_ ends just before the track.
    inTrack_ = true;
    out().append("<trk>\n  <name>");
    appendXml(out(), product);
    out().append("</name>\n  <trkseg>\n");
}

void GpxDocument::trackPoint(std::string_view latitude, std::string_view longitude,
                             std::string_view elevation) {
    out().append("    <trkpt lat=\"");
    out().append(latitude);
    out().append("\" lon=\"");
    // The texts come ready-made; only the longitude is passed through gpxLongitudeText.
    out().append(gpxLongitudeText(longitude));
    out().append("\"> <ele>");
    out().append(elevation);
    out().append("</ele> </trkpt>\n");
}

// The hot path of densified tracks: the whole line written in place, room made once.
void GpxDocument::trackPoint(double latitude_deg, double longitude_deg, double elevation_m) {
    TextBuffer& buffer = out();
    // The room is reserved once for the whole line; each put and write moves p on, and commit
    // marks the end. The four literals take 47 characters, within the 64 of kTrackPointRoom.
    char* p = buffer.tail(kTrackPointRoom);
    p = put(p, "    <trkpt lat=\"");
    p = writeFixedDecimal<9>(p, latitude_deg);
    p = put(p, "\" lon=\"");
    p = writeGpxLongitude(p, longitude_deg);
    p = put(p, "\"> <ele>");
    p = writeFixedDecimal<1>(p, elevation_m);
    p = put(p, "</ele> </trkpt>\n");
    buffer.commit(p);
}

void GpxDocument::waypointElement(std::string_view latitude, std::string_view longitude,
                                  std::string_view elevation, std::size_t rowNumber) {
    // The elements are collected in their own string, not through out(), so they can stand between
    // head and track without the track being moved.
    waypointElements_ += "<wpt lat=\"";
    waypointElements_ += latitude;
    waypointElements_ += "\" lon=\"";
    waypointElements_ += gpxLongitudeText(longitude);
    waypointElements_ += "\"> <ele>";
    waypointElements_ += elevation;
    waypointElements_ += "</ele> <name>WP";
    // The appendNumber template serves std::string as well as TextBuffer.
    appendNumber(waypointElements_, rowNumber);
    waypointElements_ += "</name> </wpt>\n";
}

void GpxDocument::closeTrack(bool addTrackpoints) {
    out().append("  </trkseg>\n</trk>\n");
    // Closing without additional trackpoints keeps the collected elements out of pieces().
    waypointElementsPlaced_ = addTrackpoints;
}

// inTrack_ stays true after closeTrack, so the closing tag follows the track in track_; without a
// track it goes to head_.
void GpxDocument::closeDocument() { out().append("</gpx>\n"); }

std::array<std::string_view, 3> GpxDocument::pieces() const {
    // The waypoint elements take the middle place, or an empty view when they were not placed.
    return {head_.view(), waypointElementsPlaced_ ? waypointElements_ : std::string_view(),
            track_.view()};
}

std::string GpxDocument::text() const {
    std::string text;
    for (const std::string_view piece : pieces()) text += piece;
    return text;
}

}  // namespace wayquill
