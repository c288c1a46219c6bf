// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/output/gpx_document.h"

#include <charconv>
#include <cstring>

#include "conversion/output/gpx_value_text.h"
#include "conversion/output/program_version.h"
#include "conversion/text/number_text.h"
#include "conversion/text/utf8.h"

namespace wayquill {
namespace {

template <typename Text>
void appendNumber(Text& out, std::size_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void appendXml(ChunkedText& out, std::string_view text) {
    std::string escaped;
    appendXmlText(escaped, text);
    out.append(escaped);
}

void appendFixed(ChunkedText& out, double value, int decimals) {
    out.commit(writeFixedDecimal(out.room(kFixedDecimalMaxLength), value, decimals));
}

// Writes a longitude with 9 decimals at `out` as the GPX file holds it (gpxLongitudeText): the
// text "180.000000000" gets a "-" in front. Returns the end of the text.
char* writeGpxLongitude(char* out, double longitude_deg) {
    char* end = writeFixedDecimal<9>(out, longitude_deg);
    // Only values from just below 180 up can give that text; the rest is not looked at.
    if (longitude_deg >= 179.999999999) {
        const std::string_view text(out, static_cast<std::size_t>(end - out));
        const std::string_view gpxText = gpxLongitudeText(text);
        if (gpxText.size() != text.size()) {
            std::memcpy(out, gpxText.data(), gpxText.size());
            end = out + gpxText.size();
        }
    }
    return end;
}

// Writes a point's latitude, the text between the two attributes, and its longitude as the GPX
// file holds it: writeGpxLongitude only for the longitudes it must look at.
char* writeCoordinates(char* out, double latitude_deg, double longitude_deg) {
    out = writeFixedDecimal<9>(out, latitude_deg);
    std::memcpy(out, "\" lon=\"", 7);
    if (longitude_deg >= 179.999999999) [[unlikely]]
        return writeGpxLongitude(out + 7, longitude_deg);
    return writeFixedDecimal<9>(out + 7, longitude_deg);
}

// Copies a literal without its terminating zero; the length is known when compiling.
template <std::size_t Size>
char* put(char* out, const char (&literal)[Size]) {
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

GpxDocument::GpxDocument(TextSink& sink) : out_(sink) {}

void GpxDocument::openDocument() {
    out_.append(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" creator=\"");
    out_.append(kGpxCreator);
    out_.append("\">\n<metadata>\n");
}

void GpxDocument::metaDataName(std::string_view title) {
    out_.append("  <name>");
    appendXml(out_, title);
    out_.append("</name>\n");
}

void GpxDocument::metaDataDescription(std::string_view version) {
    out_.append("  <desc>version ");
    appendXml(out_, version);
    out_.append("</desc>\n");
}

void GpxDocument::closeMetaData() { out_.append("</metadata>\n"); }

void GpxDocument::pointOfInterest(double latitude_deg, double longitude_deg,
                                  std::string_view altitudeText, std::optional<double> altitude_m,
                                  std::size_t number, std::optional<PlanDateTime> time,
                                  std::optional<double> seaLevelOffset_m) {
    out_.append("<wpt lat=\"");
    appendFixed(out_, latitude_deg, 9);
    out_.append("\" lon=\"");
    out_.commit(writeGpxLongitude(out_.room(kFixedDecimalMaxLength), longitude_deg));
    out_.append("\"> ");
    // A decimal or a fixed-decimal text: nothing in it needs escaping.
    const auto elevation = seaLevelOffset_m
                               ? poiSeaLevelElevationText(*seaLevelOffset_m, altitude_m)
                               : poiElevationText(altitudeText, altitude_m);
    if (elevation) {
        out_.append("<ele>");
        out_.append(*elevation);
        out_.append("</ele> ");
    }
    if (time) {
        out_.append("<time>");
        out_.append(gpxTimeText(*time));
        out_.append("</time> ");
    }
    out_.append("<name>POI ");
    appendNumber(out_, number);
    out_.append("</name> </wpt>\n");
}

void GpxDocument::track(std::string_view product, std::span<const Waypoint> waypoints,
                        bool addTrackpoints, const GpxHeights& heights) {
    // Heights above takeoff are written as they are: adding 0 would turn -0.0 into 0.0.
    const auto elevation = [&](double altitude_m) {
        return heights.offset_m ? *heights.offset_m + altitude_m : altitude_m;
    };
    if (addTrackpoints) {
        for (std::size_t i = 0; i < waypoints.size(); ++i) {
            const GeoPoint& position = waypoints[i].position;
            waypointElement(position, elevation(position.altitude_m), i + 1);
        }
    }
    out_.append("<trk>\n  <name>");
    appendXml(out_, product);
    out_.append("</name>\n");
    if (heights.description) {
        out_.append("  <desc>");
        appendXml(out_, *heights.description);
        out_.append("</desc>\n");
    }
    out_.append("  <trkseg>\n");
    const GeoPoint* previous = nullptr;
    for (const Waypoint& waypoint : waypoints) {
        const GeoPoint& current = waypoint.position;
        const std::int64_t addedBefore =
            addTrackpoints && waypoint.legBehind() ? waypoint.leg.addedTrackpoints : 0;
        if (addedBefore > 0 && previous) {
            // The same arithmetic, step by step, as the leg step's count of them.
            const double count = static_cast<double>(addedBefore + 1);
            const double latitudeStep = (current.latitude_deg - previous->latitude_deg) / count;
            const double longitudeStep = (current.longitude_deg - previous->longitude_deg) / count;
            const double elevationStep = (current.altitude_m - previous->altitude_m) / count;
            for (std::int64_t k = 1; k <= addedBefore; ++k) {
                const double factor = static_cast<double>(k);
                trackPoint(factor * latitudeStep + previous->latitude_deg,
                           factor * longitudeStep + previous->longitude_deg,
                           elevation(factor * elevationStep + previous->altitude_m));
            }
        }
        trackPoint(current.latitude_deg, current.longitude_deg, elevation(current.altitude_m));
        previous = &current;
    }
    out_.append("  </trkseg>\n</trk>\n");
}

// The hot path of densified tracks: the whole line written in place, room made once.
void GpxDocument::trackPoint(double latitude_deg, double longitude_deg, double elevation_m) {
    char* p = out_.room(kTrackPointRoom);
    p = put(p, "    <trkpt lat=\"");
    p = writeCoordinates(p, latitude_deg, longitude_deg);
    // Above sea level a typed takeoff elevation can lift it beyond what a decimal holds: then
    // the point has no elevation, as a point of interest has none then.
    if (hasGpxElevationText(elevation_m)) [[likely]] {
        p = put(p, "\"> <ele>");
        p = writeFixedDecimal<1>(p, elevation_m);
        p = put(p, "</ele> </trkpt>\n");
    } else {
        p = put(p, "\"> </trkpt>\n");
    }
    out_.commit(p);
}

void GpxDocument::waypointElement(const GeoPoint& position, double elevation_m,
                                  std::size_t rowNumber) {
    char* p = out_.room(kTrackPointRoom + 24);
    p = put(p, "<wpt lat=\"");
    p = writeCoordinates(p, position.latitude_deg, position.longitude_deg);
    if (hasGpxElevationText(elevation_m)) [[likely]] {
        p = put(p, "\"> <ele>");
        p = writeFixedDecimal<1>(p, elevation_m);
        p = put(p, "</ele> <name>WP");
    } else {
        p = put(p, "\"> <name>WP");
    }
    p = std::to_chars(p, p + 24, rowNumber).ptr;
    p = put(p, "</name> </wpt>\n");
    out_.commit(p);
}

void GpxDocument::closeDocument() {
    out_.append("</gpx>\n");
    out_.flush();
}

void writeGpxText(TextSink& sink, const PlanModel& model, bool addTrackpoints,
                  const GpxHeights& heights) {
    GpxDocument gpx(sink);
    gpx.openDocument();
    const MetaData& meta = model.meta;
    if (meta.title) gpx.metaDataName(*meta.title);
    if (meta.version) gpx.metaDataDescription(*meta.version);
    gpx.closeMetaData();
    std::size_t number = 0;
    for (const PointOfInterest& point : model.pointsOfInterest) {
        ++number;
        if (!point.complete()) continue;
        gpx.pointOfInterest(*point.latitude_deg, *point.longitude_deg, *point.altitudeText,
                            point.altitude_m, number, meta.date, heights.offset_m);
    }
    if (model.hasPlan)
        gpx.track(meta.product.value_or(""), model.trackWaypoints(), addTrackpoints, heights);
    gpx.closeDocument();
}

}  // namespace wayquill
