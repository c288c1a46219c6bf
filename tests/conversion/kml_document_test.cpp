// SPDX-License-Identifier: GPL-3.0-or-later
// The KML document of a run: its elements and numbers from the KML input alone, the heights above
// takeoff or above sea level, and plan texts that cannot break it.
#include "conversion/output/kml_document.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/output/kml_input.h"
#include "support/strict_kml_checker.h"
#include "support/test_files.h"

namespace wayquill {
namespace {

// Writes the whole document for input into a string sink and returns the text taken from it.
std::string kmlOf(const KmlInput& input) {
    StringSink sink;
    writeKml(sink, input);
    return sink.take();
}

// The lines of `text` from the first one holding `from` up to and including the next one holding
// `to`.
std::string linesBetween(const std::string& text, std::string_view from, std::string_view to) {
    // If from is on the first line, rfind finds no line break, and npos + 1 wraps to 0, the start
    // of the text.
    const std::size_t start = text.rfind('\n', text.find(from)) + 1;
    // The search for to starts at the line holding from, so a to on that same line ends the
    // excerpt there.
    const std::size_t end = text.find('\n', text.find(to, start));
    return text.substr(start, end + 1 - start);
}

// These are the three styles each document here opens with, and the placemarks name their ids in
// styleUrl. KML colors are hex with alpha first, and the path fill repeats the line color with a
// lower alpha.
const std::string kStyles =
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

// The fixture has two waypoints, the first with actions, and two points of interest; the second
// point has no altitude and lies at latitude -90, longitude 180. The second waypoint's 40.04 and
// -7.0000000004 test one-decimal heights and nine-decimal coordinates.
KmlInput twoWaypointsAndTwoPoints() {
    return {
        .name = "Mast",
        .waypoints = {{.position = {46.5, 7.25, 30.0}, .speed = "5", .actions = "TILT/angle: -90"},
                      {.position = {46.500900001, -7.0000000004, 40.04}, .speed = "2.5"}},
        .pointsOfInterest = {
            {.latitude_deg = 46.5004, .longitude_deg = 7.2501, .altitude_m = 12.25},
            {.latitude_deg = -90.0, .longitude_deg = 180.0}}};
}

// Without a takeoff elevation, heights are drawn relativeToGround with extrude, and the path
// description gives the lowest and highest waypoint heights. Coordinates run longitude, latitude,
// height. POI 1's 12.25 keeps both decimals. POI 2 has no height, so it gets neither extrude nor
// altitude mode and only two coordinates, and its longitude 180 stays 180, unlike in the GPX file.
TEST(KmlDocument, HeightsAboveTakeoffDrawnAboveTheGround) {
    EXPECT_EQ(kmlOf(twoWaypointsAndTwoPoints()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
              "<Document>\n"
              "  <name>Mast</name>\n"
              "  <open>1</open>\n"
              "  <description>Heights above the takeoff point, drawn above the ground beneath "
              "each point: the takeoff elevation is not known.</description>\n" +
                  kStyles +
                  "  <Placemark>\n"
                  "    <name>Flight path</name>\n"
                  "    <description><![CDATA[Waypoints: 2<br/>Height above takeoff (m): 30.0 .. "
                  "40.0]]></description>\n"
                  "    <styleUrl>#flightPath</styleUrl>\n"
                  "    <LineString>\n"
                  "      <extrude>1</extrude>\n"
                  "      <altitudeMode>relativeToGround</altitudeMode>\n"
                  "      <coordinates>\n"
                  "        7.250000000,46.500000000,30.0\n"
                  "        -7.000000000,46.500900001,40.0\n"
                  "      </coordinates>\n"
                  "    </LineString>\n"
                  "  </Placemark>\n"
                  "  <Folder>\n"
                  "    <name>Waypoints</name>\n"
                  "    <Placemark>\n"
                  "      <name>1</name>\n"
                  "      <description><![CDATA[Height above takeoff (m): 30.0<br/>Speed (m/s): "
                  "5<br/>Actions: TILT/angle: -90]]></description>\n"
                  "      <styleUrl>#waypoint</styleUrl>\n"
                  "      <Point>\n"
                  "        <extrude>1</extrude>\n"
                  "        <altitudeMode>relativeToGround</altitudeMode>\n"
                  "        <coordinates>7.250000000,46.500000000,30.0</coordinates>\n"
                  "      </Point>\n"
                  "    </Placemark>\n"
                  "    <Placemark>\n"
                  "      <name>2</name>\n"
                  "      <description><![CDATA[Height above takeoff (m): 40.0<br/>Speed (m/s): "
                  "2.5]]></description>\n"
                  "      <styleUrl>#waypoint</styleUrl>\n"
                  "      <Point>\n"
                  "        <extrude>1</extrude>\n"
                  "        <altitudeMode>relativeToGround</altitudeMode>\n"
                  "        <coordinates>-7.000000000,46.500900001,40.0</coordinates>\n"
                  "      </Point>\n"
                  "    </Placemark>\n"
                  "  </Folder>\n"
                  "  <Folder>\n"
                  "    <name>Points of interest</name>\n"
                  "    <Placemark>\n"
                  "      <name>POI 1</name>\n"
                  "      <description><![CDATA[Height above takeoff (m): "
                  "12.25]]></description>\n"
                  "      <styleUrl>#pointOfInterest</styleUrl>\n"
                  "      <Point>\n"
                  "        <extrude>1</extrude>\n"
                  "        <altitudeMode>relativeToGround</altitudeMode>\n"
                  "        <coordinates>7.250100000,46.500400000,12.25</coordinates>\n"
                  "      </Point>\n"
                  "    </Placemark>\n"
                  "    <Placemark>\n"
                  "      <name>POI 2</name>\n"
                  "      <description><![CDATA[Height above takeoff (m): none in the plan (drawn "
                  "on the ground)]]></description>\n"
                  "      <styleUrl>#pointOfInterest</styleUrl>\n"
                  "      <Point>\n"
                  "        <coordinates>180.000000000,-90.000000000</coordinates>\n"
                  "      </Point>\n"
                  "    </Placemark>\n"
                  "  </Folder>\n"
                  "</Document>\n"
                  "</kml>\n");
}

// With the takeoff elevation 512.3, each drawn height becomes 512.3 plus the plan height, and the
// mode becomes absolute: 30.0 gives 542.3 and 40.0 gives 552.3. The takeoff source text appears in
// parentheses in the document description.
TEST(KmlDocument, HeightsAboveSeaLevelWithTheTakeoffElevation) {
    KmlInput input = twoWaypointsAndTwoPoints();
    input.takeoffElevation_m = 512.3;
    input.takeoffSource = "typed";
    // Only this waypoint and the first point of interest get a ground elevation, so only they get
    // a height-above-ground line.
    input.waypoints[0].ground_m = 500.0;
    input.pointsOfInterest[0].altitude_m = 12.5;
    input.pointsOfInterest[0].ground_m = 520.0;
    const std::string kml = kmlOf(input);
    // An empty problem text means the document passes the strict check.
    EXPECT_EQ(testing::strictKmlProblem(kml), "");
    // No element keeps the ground-relative mode once sea-level heights are known.
    EXPECT_EQ(kml.find("relativeToGround"), std::string::npos);
    EXPECT_EQ(linesBetween(kml, "<description>Heights", "</description>"),
              "  <description>Heights above sea level: the takeoff point at 512.3 m (typed) and "
              "the plan's heights above it.</description>\n");
    EXPECT_EQ(linesBetween(kml, "<name>Flight path", "</coordinates>"),
              "    <name>Flight path</name>\n"
              "    <description><![CDATA[Waypoints: 2<br/>Height above takeoff (m): 30.0 .. "
              "40.0<br/>Height above sea level (m): 542.3 .. 552.3]]></description>\n"
              "    <styleUrl>#flightPath</styleUrl>\n"
              "    <LineString>\n"
              "      <extrude>1</extrude>\n"
              "      <altitudeMode>absolute</altitudeMode>\n"
              "      <coordinates>\n"
              "        7.250000000,46.500000000,542.3\n"
              "        -7.000000000,46.500900001,552.3\n"
              "      </coordinates>\n");
    // Above ground where the ground is known: takeoff elevation + altitude - ground.
    EXPECT_EQ(linesBetween(kml, "<name>1</name>", "<coordinates>"),
              "      <name>1</name>\n"
              "      <description><![CDATA[Height above takeoff (m): 30.0<br/>Height above sea "
              "level (m): 542.3<br/>Height above ground (m): 42.3<br/>Speed (m/s): 5<br/>Actions: "
              "TILT/angle: -90]]></description>\n"
              "      <styleUrl>#waypoint</styleUrl>\n"
              "      <Point>\n"
              "        <extrude>1</extrude>\n"
              "        <altitudeMode>absolute</altitudeMode>\n"
              "        <coordinates>7.250000000,46.500000000,542.3</coordinates>\n");
    // The second waypoint has no ground elevation, so its description goes straight from the
    // sea-level height to the speed.
    EXPECT_NE(kml.find("<![CDATA[Height above takeoff (m): 40.0<br/>Height above sea level (m): "
                       "552.3<br/>Speed (m/s): 2.5]]>"),
              std::string::npos);
    // 512.3 + 12.5 gives 524.8 above sea level, and 524.8 - 520 gives 4.8 above ground.
    EXPECT_NE(kml.find("<![CDATA[Height above takeoff (m): 12.5<br/>Height above sea level (m): "
                       "524.8<br/>Height above ground (m): 4.8]]>"),
              std::string::npos);
    // The point is drawn at that same 524.8 sea-level height.
    EXPECT_NE(kml.find("<coordinates>7.250100000,46.500400000,524.8</coordinates>"),
              std::string::npos);
    // A point of interest without a height stays on the ground.
    EXPECT_NE(kml.find("<coordinates>180.000000000,-90.000000000</coordinates>"),
              std::string::npos);
}

// A waypoint's height has one decimal as in the tables and the GPX file; a point of interest's is
// the value its GPX elevation holds, in its shortest decimal form.
TEST(KmlDocument, NumbersOfTheCoordinates) {
    // Waypoint heights round to one decimal and drop the sign of zero: -0.0 and -0.04 give 0.0,
    // 0.05 gives 0.1, and -2.25 gives -2.3. Point heights use the shortest decimal with no
    // exponent: -0.0 gives 0, 1e-9 gives 0.000000001, and 123456789012345678, which no double
    // holds exactly, gives 123456789012345680.
    const struct {
        double altitude_m;
        const char* waypoint;
        const char* point;
    } cases[] = {
        {0.0, "0.0", "0"},
        {-0.0, "0.0", "0"},
        {-0.04, "0.0", "-0.04"},
        {0.05, "0.1", "0.05"},
        {-2.25, "-2.3", "-2.25"},
        {1e-9, "0.0", "0.000000001"},
        {123456789012345678.0, "123456789012345680.0", "123456789012345680"},
    };
    for (const auto& c : cases) {
        const std::string kml =
            kmlOf({.waypoints = {{.position = {1.0, 2.0, c.altitude_m}}},
                   .pointsOfInterest = {
                       {.latitude_deg = 1.0, .longitude_deg = 2.0, .altitude_m = c.altitude_m}}});
        // The waypoint folder comes first, so a waypoint's coordinates are followed by the end of
        // its folder and the start of the points-of-interest folder. The point's coordinates are
        // followed by the end of the last folder.
        EXPECT_NE(kml.find(std::string("<coordinates>2.000000000,1.000000000,") + c.waypoint +
                           "</coordinates>\n      </Point>\n    </Placemark>\n  </Folder>\n  "
                           "<Folder>"),
                  std::string::npos)
            << c.waypoint << "\n"
            << kml;
        EXPECT_NE(kml.find(std::string("<coordinates>2.000000000,1.000000000,") + c.point +
                           "</coordinates>\n      </Point>\n    </Placemark>\n  </Folder>\n</"),
                  std::string::npos)
            << c.point << "\n"
            << kml;
        EXPECT_EQ(testing::strictKmlProblem(kml), "") << c.waypoint;
    }
}

// A path needs two points; an empty folder is left out.
TEST(KmlDocument, PathAndFoldersOnlyWithPlacemarks) {
    // With no waypoints and no points nothing is drawn, yet the document still passes the strict
    // check.
    const std::string empty = kmlOf({.name = "plan.json"});
    EXPECT_EQ(empty.find("<Placemark>"), std::string::npos);
    EXPECT_EQ(empty.find("<Folder>"), std::string::npos);
    EXPECT_EQ(testing::strictKmlProblem(empty), "");

    // One waypoint is too few for a path but still fills the waypoint folder. With no points of
    // interest, that folder is left out.
    const std::string one = kmlOf({.waypoints = {{.position = {1.0, 2.0, 3.0}}}});
    EXPECT_EQ(one.find("Flight path"), std::string::npos);
    EXPECT_NE(one.find("<name>Waypoints</name>"), std::string::npos);
    EXPECT_EQ(one.find("Points of interest"), std::string::npos);
    EXPECT_EQ(testing::strictKmlProblem(one), "");
}

// Markup, control characters, U+FFFE and bytes that are not UTF-8 in the plan's texts: the
// document stays well-formed KML; inside the HTML descriptions, the texts' markup stays text.
TEST(KmlDocument, HostileTextsStayText) {
    // The NUL is added as its own string because constructing from a literal would stop at it. The
    // text also holds a CDATA end and a closing description tag, to test both escape routes.
    const std::string hostile =
        std::string("<b>&amp;]]></description><script>x</script>\x01\x1B\x7F\xEF\xBF\xBE\xFF\xC3") +
        std::string(1, '\0') + "\xF0\x9F\x9A\x81 caf\xC3\xA9";
    const KmlInput input{
        .name = hostile,
        .waypoints = {{.position = {1.0, 2.0, 3.0}, .speed = hostile, .actions = hostile},
                      {.position = {1.5, 2.5, 3.0}, .speed = "]]>"}}};
    const std::string kml = kmlOf(input);
    EXPECT_EQ(testing::strictKmlProblem(kml), "");
    // The well-formedness check reads from a file, so the text is first written into a temporary
    // folder.
    testing::TemporaryFolder folder;
    testing::writeFile(folder / "hostile.kml", kml);
    EXPECT_EQ(testing::xmlWellFormedProblems(folder / "hostile.kml"), "");
    // Markup characters become entities, including the ampersand of "&amp;", which becomes
    // "&amp;amp;". \x01, \x1B, the noncharacter, the stray bytes and the NUL each become one
    // replacement sequence, \x7F stays, and valid multi-byte sequences pass unchanged.
    const std::string escaped =
        "&lt;b&gt;&amp;amp;]]&gt;&lt;/description&gt;&lt;script&gt;x&lt;/script&gt;"
        "\xEF\xBF\xBD\xEF\xBF\xBD\x7F\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
        "\xF0\x9F\x9A\x81 caf\xC3\xA9";
    // The name element holds the escaped text.
    EXPECT_NE(kml.find("<name>" + escaped + "</name>"), std::string::npos) << kml;
    // Inside the CDATA descriptions the same escaped form is used, so the plan's "]]>" cannot end
    // the section early.
    EXPECT_NE(kml.find("Speed (m/s): " + escaped + "<br/>Actions: " + escaped + "]]>"),
              std::string::npos);
    // A speed of exactly "]]>" becomes "]]&gt;" right before the real CDATA end.
    EXPECT_NE(kml.find("Speed (m/s): ]]&gt;]]>"), std::string::npos);
}

}  // namespace
}  // namespace wayquill
