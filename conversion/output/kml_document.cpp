// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/output/kml_document.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "conversion/output/gpx_document.h"
#include "conversion/text/number_text.h"

namespace wayquill {
namespace {

// Colours are aabbggrr. The path orange with a see-through curtain below it; waypoints yellow
// and points of interest red, so that they stand apart (the pin's own yellow tinted).
constexpr std::string_view kStyles =
    "  <Style id=\"flightPath\">\n"
    "    <LineStyle>\n"
    "      <color>ff0080ff</color>\n"
    "      <width>3</width>\n"
    "    </LineStyle>\n"
    "    <PolyStyle>\n"
    "      <color>4d0080ff</color>\n"
    "    </PolyStyle>\n"
    "  </Style>\n"
    "  <Style id=\"waypoint\">\n"
    "    <IconStyle>\n"
    "      <color>ff00ffff</color>\n"
    "      <scale>0.8</scale>\n"
    "    </IconStyle>\n"
    "    <LineStyle>\n"
    "      <color>ff00ffff</color>\n"
    "    </LineStyle>\n"
    "  </Style>\n"
    "  <Style id=\"pointOfInterest\">\n"
    "    <IconStyle>\n"
    "      <color>ff0000ff</color>\n"
    "      <scale>1.2</scale>\n"
    "    </IconStyle>\n"
    "    <LineStyle>\n"
    "      <color>ff0000ff</color>\n"
    "    </LineStyle>\n"
    "  </Style>\n";

// The longest coordinate tuple: three numbers and two commas.
constexpr std::size_t kTupleRoom = 3 * kFixedDecimalMaxLength + 2;

// The shortest decimal that reads back as `value`, without an exponent and without "-0".
void appendShortest(ChunkedText& out, double value) {
    // -0.0 compares equal to 0.0, so this turns it into +0.0 and the text never reads "-0".
    if (value == 0.0) value = 0.0;
    char digits[400];  // a double's longest fixed form: 309 digits before the point
    // Fixed format without a precision gives the shortest digits that read back to the same
    // double: 50.5 gives "50.5", 12 gives "12".
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    out.append(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
}

// room reserves the longest fixed-decimal text in the chunk, writeFixedDecimal writes into it and
// commit keeps only what it wrote.
void appendFixed(ChunkedText& out, double value, int decimals) {
    out.commit(writeFixedDecimal(out.room(kFixedDecimalMaxLength), value, decimals));
}

// 24 characters hold the 20 digits of the largest 64-bit count.
void appendCount(ChunkedText& out, std::size_t count) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, count);
    out.append(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
}

// Streams one KML document from a KmlInput, in document order, through out_. Whether the takeoff
// elevation is known decides every height it writes, the altitude mode and the description texts.
class KmlWriter {
  public:
    KmlWriter(TextSink& sink, const KmlInput& input)
        : out_(sink), input_(input), takeoff_m_(input.takeoffElevation_m) {}

    // The closing flush hands the last buffered piece to the sink; without it the end of the
    // document would not reach the sink.
    void write() {
        out_.append(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
            "<Document>\n"
            "  <name>");
        appendText(input_.name);
        out_.append("</name>\n  <open>1</open>\n  <description>");
        documentDescription();
        out_.append("</description>\n");
        out_.append(kStyles);
        // A line needs two points: a single waypoint gets only its own placemark.
        if (input_.waypoints.size() >= 2) flightPath();
        // An empty list gets no folder at all.
        if (!input_.waypoints.empty()) {
            out_.append("  <Folder>\n    <name>Waypoints</name>\n");
            for (std::size_t i = 0; i < input_.waypoints.size(); ++i) waypoint(i);
            out_.append("  </Folder>\n");
        }
        if (!input_.pointsOfInterest.empty()) {
            out_.append("  <Folder>\n    <name>Points of interest</name>\n");
            for (std::size_t i = 0; i < input_.pointsOfInterest.size(); ++i) pointOfInterest(i);
            out_.append("  </Folder>\n");
        }
        out_.append("</Document>\n</kml>\n");
        out_.flush();
    }

  private:
    // appendXmlText appends, so scratch_ is cleared first; reusing it saves a new string for each
    // escaped text.
    void appendText(std::string_view text) {
        scratch_.clear();
        appendXmlText(scratch_, text);
        out_.append(scratch_);
    }

    // With a takeoff elevation every coordinate height is takeoff + altitude, so heights are
    // absolute; without it the plan's heights above takeoff are drawn relative to the ground, as
    // documentDescription tells.
    std::string_view altitudeMode() const {
        return takeoff_m_ ? "<altitudeMode>absolute</altitudeMode>"
                          : "<altitudeMode>relativeToGround</altitudeMode>";
    }

    // This description has no CDATA section, so the takeoff source goes through appendText to be
    // escaped; a takeoff of 512.34 reads "512.3".
    void documentDescription() {
        if (takeoff_m_) {
            out_.append("Heights above sea level: the takeoff point at ");
            appendFixed(out_, *takeoff_m_, 1);
            out_.append(" m");
            // An empty source adds no brackets.
            if (!input_.takeoffSource.empty()) {
                out_.append(" (");
                appendText(input_.takeoffSource);
                out_.append(")");
            }
            out_.append(" and the plan's heights above it.");
        } else {
            out_.append(
                "Heights above the takeoff point, drawn above the ground beneath each point: the "
                "takeoff elevation is not known.");
        }
    }

    // "lon,lat,alt" of a waypoint, the height as the mode gives it.
    void waypointTuple(const GeoPoint& position) {
        // Room for three numbers and two commas is made once and the tuple is written in place, in
        // KML's longitude-first order.
        char* p = out_.room(kTupleRoom);
        p = writeFixedDecimal<9>(p, position.longitude_deg);
        *p++ = ',';
        p = writeFixedDecimal<9>(p, position.latitude_deg);
        *p++ = ',';
        // With a takeoff at 512.3 m an altitude of 40 gives "552.3"; without one, "40.0".
        p = writeFixedDecimal<1>(p, height_m(position.altitude_m));
        out_.commit(p);
    }

    double height_m(double altitude_m) const {
        return takeoff_m_ ? *takeoff_m_ + altitude_m : altitude_m;
    }

    // The description's HTML: lines separated by <br/>, in a CDATA section so that it reads as
    // written; plan texts in it escaped, so that no "]]>" and no markup of theirs can stand there.
    void openDescription() { out_.append("      <description><![CDATA["); }
    void closeDescription() { out_.append("]]></description>\n"); }
    void lineBreak() { out_.append("<br/>"); }

    // The heights of a point at `altitude_m` above takeoff: above sea level and above the ground
    // where known.
    void heightsBeyondTakeoff(double altitude_m, const std::optional<double>& ground_m) {
        // Without a takeoff elevation neither line can be known, so the description keeps only the
        // height above takeoff.
        if (!takeoff_m_) return;
        lineBreak();
        out_.append("Height above sea level (m): ");
        appendFixed(out_, *takeoff_m_ + altitude_m, 1);
        if (ground_m) {
            lineBreak();
            out_.append("Height above ground (m): ");
            // Takeoff 512.3, altitude 40, ground 530 gives 22.3; a negative result stays as it is.
            appendFixed(out_, *takeoff_m_ + altitude_m - *ground_m, 1);
        }
    }

    void flightPath() {
        // minmax_element needs at least one element; write calls flightPath only with two or more
        // waypoints.
        const auto extremes = std::minmax_element(
            input_.waypoints.begin(), input_.waypoints.end(), [](const auto& a, const auto& b) {
                return a.position.altitude_m < b.position.altitude_m;
            });
        const double lowest_m = extremes.first->position.altitude_m;
        const double highest_m = extremes.second->position.altitude_m;
        out_.append("  <Placemark>\n    <name>Flight path</name>\n");
        out_.append("    <description><![CDATA[Waypoints: ");
        appendCount(out_, input_.waypoints.size());
        lineBreak();
        // Offset 0 gives heights above takeoff, the takeoff elevation gives heights above sea
        // level: altitudes 10 and 120 with a takeoff at 500 read "510.0 .. 620.0".
        const auto range = [&](double offset_m) {
            appendFixed(out_, offset_m + lowest_m, 1);
            out_.append(" .. ");
            appendFixed(out_, offset_m + highest_m, 1);
        };
        out_.append("Height above takeoff (m): ");
        range(0.0);
        if (takeoff_m_) {
            lineBreak();
            out_.append("Height above sea level (m): ");
            range(*takeoff_m_);
        }
        out_.append(
            "]]></description>\n"
            "    <styleUrl>#flightPath</styleUrl>\n"
            "    <LineString>\n"
            "      <extrude>1</extrude>\n"
            "      ");
        // The extrude above and this mode let the path's curtain reach down to the ground,
        // coloured by the flightPath PolyStyle.
        out_.append(altitudeMode());
        out_.append("\n      <coordinates>\n");
        for (const KmlWaypoint& point : input_.waypoints) {
            out_.append("        ");
            waypointTuple(point.position);
            out_.append("\n");
        }
        out_.append(
            "      </coordinates>\n"
            "    </LineString>\n"
            "  </Placemark>\n");
    }

    void waypoint(std::size_t index) {
        const KmlWaypoint& point = input_.waypoints[index];
        out_.append("    <Placemark>\n      <name>");
        // Names count from 1 in list order.
        appendCount(out_, index + 1);
        out_.append("</name>\n");
        openDescription();
        out_.append("Height above takeoff (m): ");
        // The plan's own altitude, whatever the mode.
        appendFixed(out_, point.position.altitude_m, 1);
        heightsBeyondTakeoff(point.position.altitude_m, point.ground_m);
        lineBreak();
        out_.append("Speed (m/s): ");
        // Speed is always listed, even as empty text; actions only when there are some.
        appendText(point.speed);
        if (!point.actions.empty()) {
            lineBreak();
            out_.append("Actions: ");
            appendText(point.actions);
        }
        closeDescription();
        out_.append(
            "      <styleUrl>#waypoint</styleUrl>\n"
            "      <Point>\n"
            "        <extrude>1</extrude>\n"
            "        ");
        out_.append(altitudeMode());
        out_.append("\n        <coordinates>");
        waypointTuple(point.position);
        out_.append("</coordinates>\n      </Point>\n    </Placemark>\n");
    }

    // A point without an altitude gets no extrude, no mode and a two-number tuple, so KML's
    // default mode puts it on the ground.
    void pointOfInterest(std::size_t index) {
        const KmlPointOfInterest& point = input_.pointsOfInterest[index];
        out_.append("    <Placemark>\n      <name>POI ");
        appendCount(out_, index + 1);
        out_.append("</name>\n");
        openDescription();
        out_.append("Height above takeoff (m): ");
        if (point.altitude_m) {
            // The shortest text shows the altitude as the number it was read as, not rounded to
            // one decimal.
            appendShortest(out_, *point.altitude_m);
            heightsBeyondTakeoff(*point.altitude_m, point.ground_m);
        } else {
            out_.append("none in the plan (drawn on the ground)");
        }
        closeDescription();
        out_.append("      <styleUrl>#pointOfInterest</styleUrl>\n      <Point>\n");
        if (point.altitude_m) {
            out_.append("        <extrude>1</extrude>\n        ");
            out_.append(altitudeMode());
            out_.append("\n");
        }
        out_.append("        <coordinates>");
        // Longitude and latitude go in place; the room made for a tuple of three numbers covers
        // them.
        char* p = out_.room(kTupleRoom);
        p = writeFixedDecimal<9>(p, point.longitude_deg);
        *p++ = ',';
        p = writeFixedDecimal<9>(p, point.latitude_deg);
        out_.commit(p);
        // The comma and height come only with an altitude, which keeps the tuple at two values
        // otherwise.
        if (point.altitude_m) {
            out_.append(",");
            // Above takeoff, the value the GPX file holds; above sea level, as for a waypoint.
            if (takeoff_m_) {
                appendFixed(out_, *takeoff_m_ + *point.altitude_m, 1);
            } else {
                appendShortest(out_, *point.altitude_m);
            }
        }
        out_.append("</coordinates>\n      </Point>\n    </Placemark>\n");
    }

    ChunkedText out_;
    // A reference: the input must outlive the writer, which writeKml ensures by using a temporary.
    const KmlInput& input_;
    // Fixed at construction, so every part of the document uses the same mode.
    const std::optional<double> takeoff_m_;
    // Cleared before each use by appendText.
    std::string scratch_;  // the escaped form of one text
};

}  // namespace

// The writer lives only for this call; its input and sink stay the caller's.
void writeKml(TextSink& sink, const KmlInput& input) { KmlWriter(sink, input).write(); }

}  // namespace wayquill
