// The GPX text: line forms, the order of the lines, escaping, time texts and the file name rule.
#include "conversion/gpx_document.h"

#include <gtest/gtest.h>

#include "conversion/errors.h"
#include "conversion/gpx_file.h"
#include "conversion/plan_date_time.h"

namespace wayquill {
namespace {

constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" creator=\"Wayquill 1.0\">\n"
    "<metadata>\n";

TEST(GpxDocument, WaypointElementsGoBeforeTheTrackOnlyWithTrackpoints) {
    for (const bool addTrackpoints : {false, true}) {
        GpxDocument gpx;
        gpx.openDocument();
        gpx.metaDataName("Demo");
        gpx.metaDataDescription("1");
        gpx.closeMetaData();
        gpx.pointOfInterest(48.0005, 11.0005, "25", 1, PlanDateTime{1600000000});
        gpx.openTrack("X1");
        gpx.trackPoint("48.000000000", "11.000000000", "30.0");
        gpx.waypointElement("48.000000000", "11.000000000", "30.0", 1);
        gpx.trackPoint(48.0009, 11.0, 40.0);
        gpx.closeTrack(addTrackpoints);
        gpx.closeDocument();
        const std::string waypoint =
            addTrackpoints ? "<wpt lat=\"48.000000000\" lon=\"11.000000000\"> <ele>30.0</ele> "
                             "<name>WP1</name> </wpt>\n"
                           : "";
        EXPECT_EQ(
            gpx.text(),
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

TEST(GpxDocument, PointOfInterestElevationAndMissingDate) {
    const struct {
        const char* elevation;
        const char* written;
    } cases[] = {{"12,5", "12.5"},
                 {"1,2,3", "1.2,3"},
                 {"5.0500000000000000E+001", "5.0500000000000000E+001"},
                 {"<1&2>", "&lt;1&amp;2&gt;"}};
    for (const auto& c : cases) {
        GpxDocument gpx;
        gpx.pointOfInterest(-1.5, 2, c.elevation, 3, std::nullopt);
        EXPECT_EQ(gpx.text(), std::string("<wpt lat=\"-1.500000000\" lon=\"2.000000000\"> <ele>") +
                                  c.written + "</ele> <name>POI 3</name> </wpt>\n");
    }
}

TEST(XmlText, EscapesMarkupAndReplacesWhatXmlForbids) {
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
        appendXmlText(out, c.in);
        EXPECT_EQ(out, c.out);
    }
}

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
    for (const auto& c : cases) EXPECT_EQ(gpxFileName(c.plan), c.gpx) << c.plan;
}

}  // namespace
}  // namespace wayquill
