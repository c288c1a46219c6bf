// SPDX-License-Identifier: GPL-3.0-or-later
// The strict GPX checker against xmllint with the GPX 1.1 schema: every document it takes,
// xmllint takes too; it refuses what xmllint refuses, and a little more on purpose.
#include "support/strict_gpx_checker.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_files.h"

namespace wayquill::testing {
namespace {

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// Carries the three attributes that the vocabulary requires of the root, each with the value its
// checks accept.
const std::string kRoot =
    "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" creator=\"Wayquill 1.0\">\n";

// A document with this body in its root.
std::string gpx(const std::string& body) { return kDeclaration + kRoot + body + "</gpx>\n"; }

// The blanks around ele are whitespace between children, so every point also shows that this
// whitespace is not refused as text. ele defaults to "1".
std::string point(const std::string& lat, const std::string& lon, const std::string& ele = "1") {
    return "<wpt lat=\"" + lat + "\" lon=\"" + lon + "\"> <ele>" + ele + "</ele> </wpt>\n";
}

// Writes the document into a fresh temporary folder and validates it with the GPX schema file
// named by WAYQUILL_GPX_SCHEMA. It is true when gpxSchemaProblems reports nothing, which lets each
// test compare the checker with that validator.
bool xmllintTakes(const std::string& document) {
    TemporaryFolder folder;
    writeFile(folder / "t.gpx", document);
    return gpxSchemaProblems(folder / "t.gpx", WAYQUILL_GPX_SCHEMA).empty();
}

// Every document here must be accepted by both the checker and xmllint. This bounds how strict the
// checker is: it refuses nothing that the program writes or that is plainly valid.
TEST(StrictGpxChecker, TakesWhatTheProgramWritesAndXmllintTakes) {
    // The value bounds covered are: lat ±90; lon -180 and 179.999999999; a leap day; year 1; an
    // 18-digit elevation whose trailing ".0" is trimmed; sign and dot forms such as "+1." and
    // "-.5"; and leading zeros. The last document adds XML the program never writes: comments,
    // single quotes, character references, CDATA and a blank inside an end tag.
    const std::string documents[] = {
        kDeclaration + kRoot + "</gpx>\n",
        // What the program writes, at the bounds of every value.
        gpx("<metadata>\n  <name>Tom &amp; Jerry &lt;2&gt; caf\xC3\xA9 \xF0\x9F\x9A\x81</name>\n"
            "  <desc>version 1\t\r\n</desc>\n</metadata>\n"
            "<wpt lat=\"90.000000000\" lon=\"-180.000000000\"> <ele>25</ele> "
            "<time>2020-02-29T23:59:59Z</time> <name>POI 1</name> </wpt>\n"
            "<wpt lat=\"-90.000000000\" lon=\"179.999999999\"> <time>0001-01-01T00:00:00Z</time> "
            "<name>POI 2</name> </wpt>\n" +
            point("0", "0", "999999999999999872.0") + point("+1.", ".5", "-.5") +
            point("-0", "+0", "000000000000000001") +
            "<trk>\n  <name></name>\n  <trkseg>\n"
            "    <trkpt lat=\"48.000000000\" lon=\"11.000000000\"> <ele>30.0</ele> </trkpt>\n"
            "    <trkpt lat=\"48.000090000\" lon=\"11.000000000\"/>\n"
            "  </trkseg>\n  <trkseg/>\n</trk>\n<trk/>\n"),
        // Well-formed XML the program does not write but that is fine.
        "<!-- a comment --><gpx xmlns='http://www.topografix.com/GPX/1/1' version='1.1' "
        "creator=\"&#x3C;&#60;\"><metadata><name><![CDATA[<raw> & ]]>&#x1F681;</name></metadata>"
        "</gpx >\n<!-- after -->",
    };
    // Both checks run on every document, so a failure message shows which side refused it.
    for (const std::string& document : documents) {
        EXPECT_EQ(strictGpxProblem(document), "") << document;
        EXPECT_TRUE(xmllintTakes(document)) << document;
    }
}

TEST(StrictGpxChecker, RefusesWhatStrictReadersRefuse) {
    // The flag records where the checker is stricter than xmllint on purpose. The cases are a
    // non-UTF-8 encoding, processing instructions, an element the schema has but the vocabulary
    // lacks (sym), values beyond 18 digits, blanks around numbers, hour 24 and a time without "Z".
    const struct {
        std::string document;
        std::string problem;  // a part of the reason given
        bool xmllintTakes;    // refused here on purpose, though xmllint takes it
    } cases[] = {
        // Characters.
        {gpx("<metadata><name>a\x01</name></metadata>\n"), "U+0001 is no XML character", false},
        {gpx("<metadata><name>\xEF\xBF\xBE</name></metadata>\n"), "U+FFFE is no XML", false},
        {gpx("<metadata><name>\xFF</name></metadata>\n"), "not valid UTF-8", false},
        {gpx("<metadata><name>\xED\xA0\x80</name></metadata>\n"), "not valid UTF-8", false},
        {gpx("<metadata><name>\xC0\xAF</name></metadata>\n"), "not valid UTF-8", false},
        {gpx("<metadata><name>\xE2\x82</name></metadata>\n"), "not valid UTF-8", false},
        {gpx("<metadata><name>&#1;</name></metadata>\n"), "reference to U+0001", false},
        {gpx("<metadata><name>&#xFFFF;</name></metadata>\n"), "reference to U+FFFF", false},
        // Well-formedness.
        {gpx("<metadata><name>&nbsp;</name></metadata>\n"), "undeclared entity", false},
        {gpx("<metadata><name>a & b</name></metadata>\n"), "expected a name", false},
        {gpx("<metadata><name>a</desc></metadata>\n"), "</desc> closes <name>", false},
        {gpx("<metadata><name>]]></name></metadata>\n"), "\"]]>\" in character data", false},
        {gpx("<wpt lat=\"1\" lat=\"1\" lon=\"1\"/>\n"), "attribute lat twice", false},
        {gpx("<wpt lat=\"<1\" lon=\"1\"/>\n"), "\"<\" in an attribute value", false},
        {kDeclaration + kRoot, "the text ends inside <gpx>", false},
        {gpx("") + "<gpx/>", "something after the root element", false},
        {kDeclaration, "no root element", false},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + kRoot + "</gpx>", "encoding", true},
        {kDeclaration + "<?pi x?>" + kRoot + "</gpx>", "no root element", true},
        {gpx("<?pi x?>"), "processing instruction", true},
        // The GPX forms: root, elements and their order, attributes.
        {"<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\"/>", "without creator",
         false},
        {"<gpx xmlns=\"http://www.topografix.com/GPX/1/0\" version=\"1.1\" creator=\"W\"/>",
         "is not GPX 1.1", false},
        {"<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.0\" creator=\"W\"/>",
         "is not 1.1", false},
        {gpx("<trk/>\n" + point("1", "1")), "<wpt> is not allowed here in <gpx>", false},
        {gpx("<wpt lat=\"1\" lon=\"1\"><name>a</name><ele>1</ele></wpt>\n"), "<ele> is not allowed",
         false},
        {gpx("<wpt lat=\"1\" lon=\"1\"><ele>1</ele><ele>2</ele></wpt>\n"), "<ele> is not allowed",
         false},
        {gpx("<metadata/><metadata/>"), "<metadata> is not allowed", false},
        {gpx("<wpt lon=\"1\"/>"), "<wpt> without lat", false},
        {gpx("<trk><trkseg>x</trkseg></trk>"), "text in <trkseg>", false},
        {gpx("<trk><name><b/></name></trk>"), "<b> is not allowed here in <name>", false},
        {gpx("<wpt lat=\"1\" lon=\"1\"><sym>a</sym></wpt>"), "<sym> is not allowed", true},
        // Coordinates.
        {gpx(point("90.000000001", "0")), "is outside -90..90", false},
        {gpx(point("-91", "0")), "is outside -90..90", false},
        {gpx(point("1000", "0")), "is outside -90..90", false},
        {gpx(point("0", "180")), "is outside -180..<180", false},
        {gpx(point("0", "180.000000000")), "is outside -180..<180", false},
        {gpx(point("0", "+180")), "is outside -180..<180", false},
        {gpx(point("0", "-180.000000001")), "is outside -180..<180", false},
        {gpx(point("1e1", "0")), "is no decimal number", false},
        {gpx(point("0", " 1")), "is no decimal number", true},
        // Elevations.
        {gpx(point("0", "0", "5.0500000000000000E+001")), "is no decimal number", false},
        {gpx(point("0", "0", "NaN")), "is no decimal number", false},
        {gpx(point("0", "0", "1.2,3")), "is no decimal number", false},
        {gpx(point("0", "0", "")), "is no decimal number", false},
        {gpx(point("0", "0", ".")), "is no decimal number", false},
        {gpx(point("0", "0", "1.000000000000000000000000")), "more than 24 digits", false},
        {gpx(point("0", "0", "1234567890123456789")), "more than 18 digits", true},
        {gpx(point("0", "0", "0.0000000000000000001")), "more than 18 digits", true},
        {gpx(point("0", "0", "1000000000000000000")), "more than 18 digits", true},
        {gpx(point("0", "0", " 12 ")), "is no decimal number", true},
        // Times.
        {gpx("<wpt lat=\"1\" lon=\"1\"><time>2019-02-29T00:00:00Z</time></wpt>"),
         "no time of a real day", false},
        {gpx("<wpt lat=\"1\" lon=\"1\"><time>2020-03-07T24:00:00Z</time></wpt>"),
         "no time of a real day", true},
        {gpx("<wpt lat=\"1\" lon=\"1\"><time>0000-01-01T00:00:00Z</time></wpt>"),
         "no time of a real day", false},
        {gpx("<wpt lat=\"1\" lon=\"1\"><time>2020-03-07T11:20:00</time></wpt>"),
         "yyyy-mm-ddThh:mm:ssZ", true},
    };
    // A case passes when its expected phrase occurs anywhere in the first reason given. The
    // xmllint result must equal the flag exactly, so the list of deliberate differences stays
    // complete.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_NE(strictGpxProblem(c.document).find(c.problem), std::string::npos)
            << strictGpxProblem(c.document);
        EXPECT_EQ(xmllintTakes(c.document), c.xmllintTakes);
    }
}

}  // namespace
}  // namespace wayquill::testing
