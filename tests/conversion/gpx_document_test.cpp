// SPDX-License-Identifier: GPL-3.0-or-later
// The GPX text: line forms, the order of the lines, escaping, time texts and the file name rule.
#include "conversion/output/gpx_document.h"

#include <gtest/gtest.h>

#include <cmath>

#include "conversion/failures/errors.h"
#include "conversion/output/file_names.h"
#include "conversion/output/gpx_value_text.h"
#include "conversion/reading/plan_date_time.h"

namespace wayquill {
namespace {

constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" creator=\"Wayquill 1.0\">\n"
    "<metadata>\n";

// The same plan is written twice. In both runs the point of interest follows the metadata, and the
// trk element holds one trkpt per waypoint. Between them, wpt elements named WP1, WP2 for the
// waypoints appear only when track's third argument is true.
TEST(GpxDocument, WaypointElementsGoBeforeTheTrackOnlyWithTrackpoints) {
    // One expected text covers both runs, with the waypoint part left empty when the flag is
    // false.
    for (const bool addTrackpoints : {false, true}) {
        StringSink text;
        GpxDocument gpx(text);
        gpx.openDocument();
        gpx.metaDataName("Demo");
        // The description is written with "version " in front of it, as the expected desc element
        // shows.
        gpx.metaDataDescription("1");
        gpx.closeMetaData();
        // The altitude text "25" is a decimal, so it is written exactly as typed, while a waypoint
        // height such as 30 gets one decimal, "30.0". The number 1 becomes the name "POI 1", and
        // the date becomes a time element placed before the name.
        gpx.pointOfInterest(48.0005, 11.0005, "25", 25.0, 1, PlanDateTime{1600000000});
        // Positions are latitude, longitude and height. Coordinates are written with nine
        // decimals, so 48.0009 becomes 48.000900000.
        const Waypoint waypoints[] = {{.position = {48, 11, 30}}, {.position = {48.0009, 11, 40}}};
        gpx.track("X1", waypoints, addTrackpoints);
        gpx.closeDocument();
        const std::string waypoint =
            addTrackpoints ? "<wpt lat=\"48.000000000\" lon=\"11.000000000\"> <ele>30.0</ele> "
                             "<name>WP1</name> </wpt>\n"
                             "<wpt lat=\"48.000900000\" lon=\"11.000000000\"> <ele>40.0</ele> "
                             "<name>WP2</name> </wpt>\n"
                           : "";
        // Expected order: head, metadata name and description, points of interest, the optional
        // waypoint elements, the track, then the closing root tag.
        EXPECT_EQ(
            text.text(),
            std::string(kHead) +
                "  <name>Demo</name>\n"
                "  <desc>version 1</desc>\n"
                "</metadata>\n"
                "<wpt lat=\"48.000500000\" lon=\"11.000500000\"> <ele>25</ele> "
                "<time>2020-09-13T12:26:40Z</time> <name>POI 1</name> </wpt>\n" +
                waypoint +
                "<trk>\n"
                "  <name>X1</name>\n"
                "  <trkseg>\n"
                "    <trkpt lat=\"48.000000000\" lon=\"11.000000000\"> <ele>30.0</ele> </trkpt>\n"
                "    <trkpt lat=\"48.000900000\" lon=\"11.000000000\"> <ele>40.0</ele> </trkpt>\n"
                "  </trkseg>\n"
                "</trk>\n"
                "</gpx>\n");
    }
}

// There is no openDocument call here, so the text holds only the point elements and the closing
// tag that closeDocument writes by itself. Without a date there is no time element; without a
// usable elevation there is no ele element.
TEST(GpxDocument, PointOfInterestWithAndWithoutElevationOrDate) {
    StringSink text;
    GpxDocument gpx(text);
    // The number reading is missing, yet "12,5" still yields an elevation: its comma becomes a
    // point, and the text is then a decimal.
    gpx.pointOfInterest(-1.5, 2, "12,5", std::nullopt, 3, std::nullopt);
    // This markup text is neither a decimal nor backed by a number, so it never reaches the file,
    // and only the time element is written.
    gpx.pointOfInterest(-1.5, 2, "1<2&3", std::nullopt, 4, PlanDateTime{1600000000});
    gpx.closeDocument();
    EXPECT_EQ(text.text(),
              "<wpt lat=\"-1.500000000\" lon=\"2.000000000\"> <ele>12.5</ele> "
              "<name>POI 3</name> </wpt>\n"
              "<wpt lat=\"-1.500000000\" lon=\"2.000000000\"> <time>2020-09-13T12:26:40Z</time> "
              "<name>POI 4</name> </wpt>\n"
              "</gpx>\n");
}

// The text reading and the number reading of a point's altitude, and what the GPX file holds.
TEST(GpxValueText, PointOfInterestElevation) {
    // Each case holds the altitude as typed, the number reading given separately (missing when the
    // text had none), and the expected ele text, if any.
    const struct {
        const char* text;
        std::optional<double> number;
        std::optional<std::string> written;  // nothing: no elevation element
    } cases[] = {
        // Decimals of at most 18 digits stay as they are, after the first comma is replaced.
        {"25", 25, "25"},
        {"12,5", std::nullopt, "12.5"},
        {"12,50", std::nullopt, "12.50"},
        {"+5", 5, "+5"},
        {"5.", 5, "5."},
        {".5", 0.5, ".5"},
        {"-0", -0.0, "-0"},
        {"123456789012345678", 123456789012345678.0, "123456789012345678"},
        {"-12345678.123456789", -12345678.123456789, "-12345678.123456789"},
        // Other texts: the number reading as fixed-decimal text with one decimal.
        {"5.0500000000000000E+001", 50.5, "50.5"},
        {"5.0000000000000000E+001", 50.0, "50.0"},
        {" 12", 12, "12.0"},
        {"12 ", 12, "12.0"},
        {"1e3", 1000, "1000.0"},
        {"True", 1.0, "1.0"},
        {"-1.2500000000000000E-001", -0.125, "-0.1"},
        {"-0.0000000000000000E+000", -0.0, "0.0"},
        {"0000000000000000001", 1, "1.0"},                             // 19 digits
        {"12345678.12345678912", 12345678.12345678912, "12345678.1"},  // 19 digits
        {"9.9999999999999987E+017", 999999999999999872.0, "999999999999999872.0"},
        // No decimal, no number reading below 10^18: no elevation.
        {"1234567890123456789", 1234567890123456789.0, std::nullopt},
        {"1.0000000000000000E+018", 1e18, std::nullopt},
        {"-1.0000000000000000E+018", -1e18, std::nullopt},
        {"1e30", 1e30, std::nullopt},
        {"18446744073709551615", 18446744073709551615.0, std::nullopt},
        {"1,2,3", std::nullopt, std::nullopt},
        {"1,5e1", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"NaN", std::nullopt, std::nullopt},
        {"1<2&3", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
    };
    // For texts that are not decimals, the ele text comes from the number passed in: "True" with
    // 1.0 gives "1.0", and -0.125 rounds to "-0.1". The decimal text "-0" keeps its sign, while
    // the number -0.0 is written "0.0". Quoting the text in the failure message shows leading and
    // trailing spaces.
    for (const auto& c : cases) {
        EXPECT_EQ(poiElevationText(c.text, c.number), c.written) << '"' << c.text << '"';
    }
}

// Above sea level: the takeoff elevation + the number reading, with one decimal, as long as the
// sum has a decimal text; from 10^18 in magnitude on, or not finite, no elevation.
TEST(GpxValueText, PointOfInterestElevationAboveSeaLevel) {
    constexpr double kBelowLimit = 999999999999999872.0;  // the largest double below 10^18
    // Each case holds the takeoff elevation, the point's number reading and the expected ele text.
    // The typed text plays no part here, so a missing number gives no element even when the
    // takeoff is known.
    const struct {
        double takeoff_m;
        std::optional<double> number;
        std::optional<std::string> written;
    } cases[] = {
        {512.3, 25, "537.3"},
        {512.3, -0.0, "512.3"},
        {-512.3, 512.3, "0.0"},
        {512.3, std::nullopt, std::nullopt},
        {0, kBelowLimit, "999999999999999872.0"},
        {-kBelowLimit, -0.0, "-999999999999999872.0"},
        {0, 1e18, std::nullopt},
        {512.3, kBelowLimit, std::nullopt},  // the sum rounds to 10^18
        {-512.3, -kBelowLimit, std::nullopt},
        {512.3, 1234567890123456789.0, std::nullopt},
        {512.3, 1e20, std::nullopt},
        {1e300, 25, std::nullopt},
        {1e308, 1e308, std::nullopt},  // infinite
        {-1e308, -1e308, std::nullopt},
        {1e300, -1e300, "0.0"},
    };
    // 512.3 + 25 gives 537.3, and -512.3 + 512.3 gives 0.0. Doubles near 10^18 lie 128 apart, so
    // 512.3 + kBelowLimit lands at or past 10^18 and is dropped. 1e300 - 1e300 gives 0, written
    // "0.0". value_or(-1) only fills the failure message.
    for (const auto& c : cases) {
        EXPECT_EQ(poiSeaLevelElevationText(c.takeoff_m, c.number), c.written)
            << c.takeoff_m << " + " << c.number.value_or(-1);
    }
    // hasGpxElevationText is the limit these cases share: a value must be finite and below 10^18
    // in magnitude, so 10^18 itself, the infinities and NaN fail.
    EXPECT_TRUE(hasGpxElevationText(kBelowLimit));
    EXPECT_TRUE(hasGpxElevationText(-kBelowLimit));
    for (const double beyond : {1e18, -1e18, 1e300, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        EXPECT_FALSE(hasGpxElevationText(beyond)) << beyond;
    }
}

// Heights above sea level whose sum a decimal cannot hold (a takeoff elevation typed as 1e300):
// those points keep their position and lose their elevation element, in every element kind.
TEST(GpxDocument, ElevationsBeyondADecimalAboveSeaLevelAreLeftOut) {
    // pointOfInterest's seventh argument is the takeoff elevation. With it, the ele text is the
    // sea-level sum rather than the typed text.
    StringSink text;
    GpxDocument gpx(text);
    // 25 + 1e300 is beyond the limit, so POI 1 keeps only its position.
    gpx.pointOfInterest(1, 2, "25", 25.0, 1, std::nullopt, 1e300);
    // 1e20 alone is past 10^18, so adding the takeoff cannot bring it back, and POI 2 also loses
    // its ele element.
    gpx.pointOfInterest(1, 2, "1e20", 1e20, 2, std::nullopt, 512.3);
    // 25 + 512.3 is written as 537.3 with one decimal, not as the text "25".
    gpx.pointOfInterest(1, 2, "25", 25.0, 3, std::nullopt, 512.3);
    // From just below the limit to beyond it in two steps: the added point lies beyond too.
    const double below_m = 999999999999999872.0 - 512.3 - 256.0;
    // The one added trackpoint in the leg to WP2 is written halfway, at latitude 48.0001, and gets
    // no wpt element of its own.
    const Waypoint waypoints[] = {{.position = {48, 11, below_m}},
                                  {.position = {48.0002, 11, below_m + 2048},
                                   .leg = {.addedTrackpoints = 1},
                                   .stage = WaypointStage::Complete,
                                   .hasLeg = true}};
    // The fourth argument carries the takeoff offset, which is added to every waypoint and
    // trackpoint height.
    gpx.track("X1", waypoints, true, {.offset_m = 512.3, .description = std::nullopt});
    gpx.closeDocument();
    EXPECT_EQ(text.text(),
              "<wpt lat=\"1.000000000\" lon=\"2.000000000\"> <name>POI 1</name> </wpt>\n"
              "<wpt lat=\"1.000000000\" lon=\"2.000000000\"> <name>POI 2</name> </wpt>\n"
              "<wpt lat=\"1.000000000\" lon=\"2.000000000\"> <ele>537.3</ele> "
              "<name>POI 3</name> </wpt>\n"
              "<wpt lat=\"48.000000000\" lon=\"11.000000000\"> <ele>999999999999999616.0</ele> "
              "<name>WP1</name> </wpt>\n"
              "<wpt lat=\"48.000200000\" lon=\"11.000000000\"> <name>WP2</name> </wpt>\n"
              "<trk>\n"
              "  <name>X1</name>\n"
              "  <trkseg>\n"
              "    <trkpt lat=\"48.000000000\" lon=\"11.000000000\"> "
              "<ele>999999999999999616.0</ele> </trkpt>\n"
              "    <trkpt lat=\"48.000100000\" lon=\"11.000000000\"> </trkpt>\n"
              "    <trkpt lat=\"48.000200000\" lon=\"11.000000000\"> </trkpt>\n"
              "  </trkseg>\n"
              "</trk>\n"
              "</gpx>\n");
}

// The cases show the decimal rule: an optional sign, at most one point, at least one digit, and at
// most 18 digits counting leading zeros. Exponents, spaces, commas, hex prefixes and non-ASCII
// bytes fail, so "1,5" is accepted only through the comma replacement that poiElevationText makes.
TEST(GpxValueText, DecimalsOfAtMostEighteenDigits) {
    for (const char* decimal :
         {"0", "-0", "+0.0", "5.", ".5", "-.5", "123456789012345678", "1234567890.12345678",
          "-.123456789012345678", "000000000000000001"}) {
        EXPECT_TRUE(isGpxDecimal(decimal)) << decimal;
    }
    for (const char* other : {"", "+", "-", ".", "+.", "1234567890123456789", "1.2.3", "1e5", "--1",
                              "+-1", " 1", "1 ", "0x1", "1,5", "\xEF\xBC\x91"}) {
        EXPECT_FALSE(isGpxDecimal(other)) << other;
    }
}

// GPX longitudes run from -180 up to, not including, 180: 180 is written as -180 wherever a
// longitude stands, whether the text comes from the run or is formatted here.
TEST(GpxValueText, LongitudeOf180IsWrittenAsMinus180) {
    // Only the exact nine-decimal text is rewritten, so "180.0" stays as it is.
    EXPECT_EQ(gpxLongitudeText("180.000000000"), "-180.000000000");
    for (const char* kept : {"-180.000000000", "179.999999999", "0.000000000", "180.0"}) {
        EXPECT_EQ(gpxLongitudeText(kept), kept);
    }

    StringSink text;
    GpxDocument gpx(text);
    // Latitudes of 90 and -90 stay unchanged, while the longitude 180 is written as -180.
    gpx.pointOfInterest(90, 180, "1", 1.0, 1, std::nullopt);
    // 179.9999999996 rounds to nine decimals as 180.000000000 and is then rewritten to -180, so
    // the rewrite acts on the formatted text. 179.9999999994 rounds down and stays 179.999999999.
    gpx.pointOfInterest(-90, 179.9999999996, "1", 1.0, 2, std::nullopt);
    const Waypoint waypoints[] = {{.position = {1, 180, 1}},
                                  {.position = {1, 179.9999999996, 1}},
                                  {.position = {1, 179.9999999994, 1}},
                                  {.position = {1, -180, 1}}};
    // An empty track name still gives an empty name element.
    gpx.track("", waypoints, true);
    gpx.closeDocument();
    EXPECT_EQ(text.text(),
              "<wpt lat=\"90.000000000\" lon=\"-180.000000000\"> <ele>1</ele> "
              "<name>POI 1</name> </wpt>\n"
              "<wpt lat=\"-90.000000000\" lon=\"-180.000000000\"> <ele>1</ele> "
              "<name>POI 2</name> </wpt>\n"
              "<wpt lat=\"1.000000000\" lon=\"-180.000000000\"> <ele>1.0</ele> "
              "<name>WP1</name> </wpt>\n"
              "<wpt lat=\"1.000000000\" lon=\"-180.000000000\"> <ele>1.0</ele> "
              "<name>WP2</name> </wpt>\n"
              "<wpt lat=\"1.000000000\" lon=\"179.999999999\"> <ele>1.0</ele> "
              "<name>WP3</name> </wpt>\n"
              "<wpt lat=\"1.000000000\" lon=\"-180.000000000\"> <ele>1.0</ele> "
              "<name>WP4</name> </wpt>\n"
              "<trk>\n  <name></name>\n  <trkseg>\n"
              "    <trkpt lat=\"1.000000000\" lon=\"-180.000000000\"> <ele>1.0</ele> </trkpt>\n"
              "    <trkpt lat=\"1.000000000\" lon=\"-180.000000000\"> <ele>1.0</ele> </trkpt>\n"
              "    <trkpt lat=\"1.000000000\" lon=\"179.999999999\"> <ele>1.0</ele> </trkpt>\n"
              "    <trkpt lat=\"1.000000000\" lon=\"-180.000000000\"> <ele>1.0</ele> </trkpt>\n"
              "  </trkseg>\n</trk>\n</gpx>\n");
}

// &, < and > become entities, while tab, line feed, carriage return and both quotes pass
// unchanged. NUL and the bell byte are replaced, and valid multi-byte sequences are kept. A stray
// or truncated byte, and each byte of the surrogate and overlong forms, gets its own replacement
// sequence, but each noncharacter sequence is replaced as a whole.
TEST(XmlText, EscapesMarkupAndReplacesWhatXmlForbids) {
    // The length 9 keeps the embedded NUL. The expected literal is split after each replacement so
    // the letters that follow are not read as more hex digits of the escape.
    const struct {
        std::string in, out;
    } cases[] = {
        {"Tom & Jerry <2>", "Tom &amp; Jerry &lt;2&gt;"},
        {"tab\tline\nreturn\r\"quote'", "tab\tline\nreturn\r\"quote'"},
        {std::string("nul\0bell\x07", 9),
         "nul\xEF\xBF\xBD"
         "bell\xEF\xBF\xBD"},
        {"caf\xC3\xA9 \xF0\x9F\x9A\x81", "caf\xC3\xA9 \xF0\x9F\x9A\x81"},
        {"bad \xFF \xC3 end", "bad \xEF\xBF\xBD \xEF\xBF\xBD end"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"non-characters \xEF\xBF\xBE\xEF\xBF\xBF", "non-characters \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        std::string out;
        // out starts empty in each round, so the comparison sees only what appendXmlText appended.
        appendXmlText(out, c.in);
        EXPECT_EQ(out, c.out);
    }
}

// Milliseconds are floored to whole seconds: 1600000000999 gives the same second as 1600000000000,
// -1500 gives the last second before the epoch rather than the epoch itself, and 1999 gives second
// 1. The accepted range runs from the first second of year 0001 to the last second of year 9999.
// One second past either end, and both int64 extremes, throw ReadingFailure.
TEST(PlanDateTime, TextsAndRange) {
    const struct {
        std::int64_t milliseconds;
        const char *table, *gpx;
    } cases[] = {
        {1583580000000, "2020-03-07 11:20:00", "2020-03-07T11:20:00Z"},
        {1600000000999, "2020-09-13 12:26:40", "2020-09-13T12:26:40Z"},
        {-1500, "1969-12-31 23:59:59", "1969-12-31T23:59:59Z"},
        {1999, "1970-01-01 00:00:01", "1970-01-01T00:00:01Z"},
        {951782400000, "2000-02-29 00:00:00", "2000-02-29T00:00:00Z"},
        {-62135596800000, "0001-01-01 00:00:00", "0001-01-01T00:00:00Z"},
        {253402300799999, "9999-12-31 23:59:59", "9999-12-31T23:59:59Z"},
    };
    for (const auto& c : cases) {
        const PlanDateTime dateTime = planDateTimeFromMilliseconds(c.milliseconds);
        // The table text uses a space separator, while the GPX text uses a T and a trailing Z,
        // both from the same value.
        EXPECT_EQ(tableDateTimeText(dateTime), c.table);
        EXPECT_EQ(gpxTimeText(dateTime), c.gpx);
    }
    for (const std::int64_t outside : std::initializer_list<std::int64_t>{
             -62135596801000, 253402300800000, INT64_MIN, INT64_MAX}) {
        EXPECT_THROW(planDateTimeFromMilliseconds(outside), ReadingFailure) << outside;
    }
}

TEST(GpxFileName, ReplacesTheExtension) {
    const struct {
        const char *plan, *gpx;
    } cases[] = {
        {"/data/plans/tour.json", "/data/plans/tour.gpx"},
        {"/data/plans/tour", "/data/plans/tour.gpx"},
        {"/data/plans/tour.final.json", "/data/plans/tour.final.gpx"},
        {"/data/my.plans/tour", "/data/my.plans/tour.gpx"},
        {"/data/plans/.json", "/data/plans/.json.gpx"},
        {"/data/tour.GPX", "/data/tour.gpx"},
        {"C:\\data\\tour.json", "C:\\data\\tour.gpx"},
        {"dir\\.hidden", "dir\\.hidden.gpx"},
        {".json", ".json.gpx"},
        {"tour.", "tour.gpx"},
        {"", ".gpx"},
        {"x.gpx", "x.gpx"},
    };
    // Failure messages name the plan path.
    for (const auto& c : cases) EXPECT_EQ(gpxFileName(c.plan), c.gpx) << c.plan;
}

}  // namespace
}  // namespace wayquill
