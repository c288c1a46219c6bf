// SPDX-License-Identifier: GPL-3.0-or-later
// The strict KML checker: it takes the KML the program writes, which xmllint takes too, and
// refuses elements out of the KML 2.2 schema's order, elements that KML does not have, and values
// that readers stumble over.
#include "support/strict_kml_checker.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_files.h"

namespace wayquill::testing {
namespace {

// Opens the document and its name (with an entity) but closes nothing, so a case can add Styles,
// Placemarks and the closing tags itself.
const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n<name>T &amp; U</name>\n";
// Declares Style "s", the id that point() and pointBody name in their styleUrl, with all three
// substyles in schema order. The colours mix upper- and lower-case hex digits.
const std::string kStyle =
    "<Style id=\"s\"><IconStyle><color>ff00FFff</color><scale>0.8</scale></IconStyle>"
    "<LineStyle><color>ff0000ff</color><width>3</width></LineStyle>"
    "<PolyStyle><color>4d0080ff</color></PolyStyle></Style>\n";

// A document with this body after the name and a style "s".
std::string kml(const std::string& body) { return kHead + kStyle + body + "</Document>\n</kml>\n"; }

// A complete Placemark with name, styleUrl, extrude and altitudeMode in schema order, so that a
// case varies only its coordinates.
std::string point(const std::string& coordinates) {
    return "<Placemark><name>1</name><styleUrl>#s</styleUrl><Point><extrude>1</extrude>"
           "<altitudeMode>absolute</altitudeMode><coordinates>" +
           coordinates + "</coordinates></Point></Placemark>\n";
}

// This checks only well-formedness, not a KML schema. xmllint cannot confirm the structure rules
// here as it does in the GPX test.
bool xmllintTakes(const std::string& document) {
    TemporaryFolder folder;
    writeFile(folder / "t.kml", document);
    return xmlWellFormedProblems(folder / "t.kml").empty();
}

// Every document here must be accepted by both the checker and xmllint's well-formedness check.
TEST(StrictKmlChecker, TakesWhatTheProgramWrites) {
    // The second document covers the coordinate bounds ±180 and ±90, exponent and signed altitudes
    // ("-1e3", "+.5"), a tuple padded with blanks, Placemarks both inside and outside Folders, and
    // an empty Folder after a Placemark.
    const std::string documents[] = {
        kHead + "</Document>\n</kml>\n",
        kml("<Placemark><name>Flight path</name>"
            "<description><![CDATA[a<br/>b &lt;c&gt;]]></description>"
            "<styleUrl>#s</styleUrl><LineString><extrude>1</extrude>"
            "<altitudeMode>relativeToGround</altitudeMode><coordinates>\n"
            "  7.438602100,46.951679000,25.0\n  -180,-90,-1e3\n  180.0,90,+.5\n"
            "</coordinates></LineString></Placemark>\n"
            "<Folder><name>Waypoints</name>" +
            point("1,2,3") + point(" 1,2 ") + "</Folder>\n" + point("0,0,0") +
            "<Folder><name>Points of interest</name></Folder>\n"),
    };
    // Both checks run on every document, so a failure message shows which side refused it.
    for (const std::string& document : documents) {
        EXPECT_EQ(strictKmlProblem(document), "") << document;
        EXPECT_TRUE(xmllintTakes(document)) << document;
    }
}

TEST(StrictKmlChecker, RefusesWhatKmlReadersRefuse) {
    // Name and styleUrl in schema order, used where a case varies only the geometry that follows
    // them.
    const std::string pointBody = "<name>1</name><styleUrl>#s</styleUrl>";
    // There is no xmllint column, because the well-formedness check would take most of these
    // documents; only the checker's reason is compared.
    const struct {
        std::string document;
        std::string problem;  // a part of the reason given
    } cases[] = {
        // XML and the root.
        {kml("<Folder><name>a\x01</name></Folder>"), "U+0001 is no XML character"},
        {kml("<Folder><name>\xFF</name></Folder>"), "not valid UTF-8"},
        {kml("<Folder><name>]]></name></Folder>"), "\"]]>\" in character data"},
        {"<kml xmlns=\"http://earth.google.com/kml/2.1\"><Document/></kml>", "is not KML 2.2"},
        {"<gpx xmlns=\"http://www.opengis.net/kml/2.2\"/>", "the root element is <gpx>"},
        // The schema's order, and elements KML does not have.
        {kHead + "<open>1</open><name>x</name></Document></kml>", "<name> is not allowed here"},
        {kHead + "<Placemark><name>1</name></Placemark>" + kStyle + "</Document></kml>",
         "<Style> is not allowed here"},
        {kml("<Placemark><styleUrl>#s</styleUrl><name>1</name></Placemark>"),
         "<name> is not allowed here in <Placemark>"},
        {kml("<Placemark>" + pointBody + "<Point><coordinates>1,2</coordinates></Point>" +
             "<Point><coordinates>1,2</coordinates></Point></Placemark>"),
         "<Point> is not allowed here in <Placemark>"},
        {kml("<Placemark>" + pointBody + "<Point><coordinates>1,2</coordinates></Point>" +
             "<LineString><coordinates>1,2 3,4</coordinates></LineString></Placemark>"),
         "<LineString> is not allowed here in <Placemark>"},
        {kml("<Placemark>" + pointBody +
             "<Point><altitudeMode>absolute</altitudeMode><extrude>1</extrude>"
             "<coordinates>1,2</coordinates></Point></Placemark>"),
         "<extrude> is not allowed here in <Point>"},
        {kml("<Placemark>" + pointBody +
             "<LineString><extrude>1</extrude><tessellate>1</tessellate>"
             "<coordinates>1,2 3,4</coordinates></LineString></Placemark>"),
         "<tessellate> is not allowed here"},
        {kml("<Placemark>" + pointBody +
             "<Point><extrue>1</extrue><coordinates>1,2</coordinates></Point></Placemark>"),
         "<extrue> is not allowed here"},
        {kHead + "<Style><IconStyle/></Style></Document></kml>", "<Style> without id"},
        // Values.
        {kml(point("1,2") + point("1,2,3,4")), "has more than three numbers"},
        {kml(point("1,2,3 4,5,6")), "a Point of 2 tuples"},
        {kml(point("")), "a Point of 0 tuples"},
        {kml(point("1, 2")), "\"\" is no number"},
        {kml(point("1")), "a tuple of one number"},
        {kml(point("1;2")), "\"1;2\" is no number"},
        {kml(point("NaN,2")), "\"NaN\" is no number"},
        {kml(point("1e999,2")), "\"1e999\" is no number"},
        {kml(point("180.000000001,0")), "longitude outside -180..180"},
        {kml(point("0,-90.5")), "latitude outside -90..90"},
        {kml("<Placemark>" + pointBody +
             "<LineString><coordinates>1,2</coordinates></LineString></Placemark>"),
         "a LineString of 1 tuple(s)"},
        {kml("<Placemark><name>1</name><styleUrl>#t</styleUrl></Placemark>"),
         "names no Style declared before it"},
        {kml("<Placemark>" + pointBody +
             "<Point><altitudeMode>relativeToSeaFloor</altitudeMode>"
             "<coordinates>1,2</coordinates></Point></Placemark>"),
         "is no altitude mode"},
        {kml("<Placemark>" + pointBody +
             "<Point><extrude>yes</extrude><coordinates>1,2</coordinates></Point></Placemark>"),
         "is no boolean"},
        {kHead + "<Style id=\"s\"><IconStyle><color>#ff0000</color></IconStyle></Style>" +
             "</Document></kml>",
         "is no colour aabbggrr"},
        {kHead + kStyle + kStyle + "</Document></kml>", "is an id twice"},
    };
    // The expected phrase must occur in the first reason given. The full reason is printed when it
    // does not, so a changed message shows up directly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_NE(strictKmlProblem(c.document).find(c.problem), std::string::npos)
            << strictKmlProblem(c.document);
    }
}

}  // namespace
}  // namespace wayquill::testing
