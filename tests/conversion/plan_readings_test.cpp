// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/reading/plan_readings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/failures/errors.h"
#include "conversion/reading/coordinate_readings.h"
#include "conversion/reading/plan_document.h"

namespace wayquill {
namespace {

template <typename T, typename Reading>
std::optional<T> attempt(Reading reading, const PlanValue* value) {
    try {
        return reading(value);
    } catch (const ReadingFailure&) {
        return std::nullopt;
    }
}

constexpr std::nullopt_t fails = std::nullopt;

struct Readings {
    std::string_view value;  // as it stands in the file
    std::optional<std::string> text;
    std::optional<double> number;
    std::optional<std::int64_t> whole;
};

TEST(PlanReadings, GiveEachKindItsReading) {
    constexpr std::int64_t kMin = INT64_MIN;
    const Readings cases[] = {
        // The same fifty four ways.
        {"50", "50", 50.0, 50},
        {"50.0", "5.0000000000000000E+001", 50.0, 50},
        {"5e1", "5.0000000000000000E+001", 50.0, 50},
        {"'50'", "50", 50.0, 50},
        {"007", "7", 7.0, 7},
        {"-1500", "-1500", -1500.0, -1500},
        // Whole numbers read as their decimal text, not always as they stand.
        {"0", "0", 0.0, 0},
        {"-0", "0", 0.0, 0},
        {"-007", "-7", -7.0, -7},
        {"123456789012345678", "123456789012345678", 123456789012345678.0, 123456789012345678},
        {"-1234567890123456789", "-1234567890123456789", -1234567890123456789.0,
         -1234567890123456789},
        {"0.1", "1.0000000000000001E-001", 0.1, 0},
        {"-3.25", "-3.2500000000000000E+000", -3.25, -3},
        // Booleans in any case; null, objects and arrays have no reading.
        {"false", "False", 0.0, 0},
        {"true", "True", 1.0, 1},
        {"TRUE", "True", 1.0, 1},
        {"False", "False", 0.0, 0},
        {"null", fails, fails, fails},
        {"{}", fails, fails, fails},
        {"[1]", fails, fails, fails},
        // Unsigned integers: digits as text, their 64 bits as a signed whole number.
        {"9223372036854775808", "9223372036854775808", 9223372036854775808.0, kMin},
        {"18446744073709551615", "18446744073709551615", 18446744073709551616.0, -1},
        // Whole numbers of doubles: half to even; outside the signed 64-bit range a failure.
        {"2.5", "2.5000000000000000E+000", 2.5, 2},
        {"3.5", "3.5000000000000000E+000", 3.5, 4},
        {"-2.5", "-2.5000000000000000E+000", -2.5, -2},
        {"-3.5", "-3.5000000000000000E+000", -3.5, -4},
        {"2.4999", "2.4998999999999998E+000", 2.4999, 2},
        {"1583580000999.5", "1.5835800009995000E+012", 1583580000999.5, 1583580001000},
        {"-9223372036854775808.0", "-9.2233720368547758E+018", -9223372036854775808.0, kMin},
        {"9223372036854775807.0", "9.2233720368547758E+018", 9223372036854775808.0, fails},
        {"-9.3e18", "-9.3000000000000000E+018", -9.3e18, fails},
        {"1e300", "1.0000000000000001E+300", 1e300, fails},
        // Strings read as numbers: sign, fraction, exponent; blanks and control characters around.
        {"'15.5'", "15.5", 15.5, fails},
        {"' \\t 15.5\\n '", " \t 15.5\n ", 15.5, fails},
        {"'.5'", ".5", 0.5, fails},
        {"'5.'", "5.", 5.0, fails},
        {"'+5'", "+5", 5.0, 5},
        {"'-5'", "-5", -5.0, -5},
        {"' 42 '", " 42 ", 42.0, 42},
        {"'1e5'", "1e5", 1e5, fails},
        {"'-1.5E-3'", "-1.5E-3", -1.5e-3, fails},
        {"'1e-400'", "1e-400", 0.0, fails},
        {"''", "", fails, fails},
        {"'1,5'", "1,5", fails, fails},
        {"'0x10'", "0x10", fails, fails},
        {"'1e'", "1e", fails, fails},
        {"'.'", ".", fails, fails},
        {"'abc'", "abc", fails, fails},
        {"'+-5'", "+-5", fails, fails},
        {"'- 5'", "- 5", fails, fails},
        {"'5 5'", "5 5", fails, fails},
        {"'1e400'", "1e400", fails, fails},
        {"'nan'", "nan", fails, fails},
        {"'-Infinity'", "-Infinity", fails, fails},
        {"'INF'", "INF", fails, fails},
        // Strings read as whole numbers: digits only, within the signed 64-bit range.
        {"'1583580000000'", "1583580000000", 1583580000000.0, 1583580000000},
        {"'9223372036854775807'", "9223372036854775807", 9223372036854775807.0, INT64_MAX},
        {"'9223372036854775808'", "9223372036854775808", 9223372036854775808.0, fails},
        {"'-9223372036854775808'", "-9223372036854775808", -9223372036854775808.0, kMin},
        {"'-9223372036854775809'", "-9223372036854775809", -9223372036854775809.0, fails},
    };
    for (const auto& [input, text, number, whole] : cases) {
        SCOPED_TRACE(std::string(input));
        const PlanDocument document = PlanDocument::parse("{v: " + std::string(input) + "}");
        const PlanValue* value = memberLookup(document.root(), "v");
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(attempt<std::string>(readText, value), text);
        EXPECT_EQ(attempt<double>(readNumber, value), number);
        EXPECT_EQ(tryReadNumber(value), number);
        EXPECT_EQ(attempt<std::int64_t>(readWholeNumber, value), whole);
    }
}

// Latitudes, longitudes and waypoint altitudes that a GPX file cannot hold fail their reading.
TEST(PlanReadings, CoordinatesWithinTheirBounds) {
    const struct {
        std::string_view value;
        bool latitude, longitude, altitude;  // whether each reading takes it
    } cases[] = {
        {"0", true, true, true},
        {"90", true, true, true},
        {"-90", true, true, true},
        {"'90.000000000'", true, true, true},
        {"90.0000000001", false, true, true},
        {"-90.0000000001", false, true, true},
        {"180", false, true, true},
        {"-180", false, true, true},
        {"180.0000000001", false, false, true},
        {"-180.0000000001", false, false, true},
        {"1000", false, false, true},
        {"999999999999999872", false, false, true},  // the largest double below 10^18
        {"-9.9999999999999987e17", false, false, true},
        {"1e18", false, false, false},
        {"-1e18", false, false, false},
        {"1000000000000000000", false, false, false},
        {"18446744073709551615", false, false, false},
        {"'1e300'", false, false, false},
        {"true", true, true, true},
        {"null", false, false, false},
        {"'abc'", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        const PlanDocument document = PlanDocument::parse("{v: " + std::string(c.value) + "}");
        const PlanValue* value = memberLookup(document.root(), "v");
        const std::optional<double> number = tryReadNumber(value);
        const auto expected = [&](bool taken) { return taken ? number : std::nullopt; };
        EXPECT_EQ(attempt<double>(readLatitude_deg, value), expected(c.latitude));
        EXPECT_EQ(attempt<double>(readLongitude_deg, value), expected(c.longitude));
        EXPECT_EQ(attempt<double>(readAltitude_m, value), expected(c.altitude));
    }
}

TEST(PlanReadings, AbsentValuesHaveNoReading) {
    const PlanDocument none = PlanDocument::parse("");
    const PlanValue* absent = memberLookup(none.root(), "title");
    EXPECT_EQ(absent, nullptr);
    EXPECT_THROW(readText(absent), ReadingFailure);
    EXPECT_THROW(readNumber(absent), ReadingFailure);
    EXPECT_THROW(readWholeNumber(absent), ReadingFailure);
}

TEST(PlanReadings, MembersAndElements) {
    const PlanDocument document = PlanDocument::parse(
        "{title: 'first', Title: 'other', list: [1, 'two'], title: 'last', gap: :, gap2: 2, "
        "wayPoints: {p: 'a', q: :, r: 'c'}, gap2: :, none: null}");
    const PlanValue* root = document.root();

    // The last member of a name; names are exact; a member without value is not found.
    EXPECT_EQ(readText(memberLookup(root, "title")), "last");
    EXPECT_EQ(readText(memberLookup(root, "Title")), "other");
    EXPECT_EQ(memberLookup(root, "TITLE"), nullptr);
    EXPECT_EQ(memberLookup(root, "gap"), nullptr);
    EXPECT_EQ(readText(memberLookup(root, "gap2")), "2");

    // Members count as elements in document order, those without value included.
    EXPECT_EQ(elementCount(root), 9u);
    EXPECT_EQ(readText(elementAt(root, 1)), "other");
    EXPECT_EQ(elementAt(root, 4), nullptr);
    EXPECT_EQ(elementAt(root, 7), nullptr);
    EXPECT_EQ(elementAt(root, 9), nullptr);

    // An object as a list: the values of its members are the elements.
    const PlanValue* points = memberLookup(root, "wayPoints");
    ASSERT_EQ(elementCount(points), 3u);
    EXPECT_EQ(readText(elementAt(points, 0)), "a");
    EXPECT_EQ(elementAt(points, 1), nullptr);
    EXPECT_EQ(readText(elementAt(points, 2)), "c");

    // Other kinds have no elements and no members.
    const PlanValue* list = memberLookup(root, "list");
    EXPECT_EQ(elementCount(list), 2u);
    EXPECT_EQ(readText(elementAt(list, 1)), "two");
    EXPECT_EQ(memberLookup(list, "0"), nullptr);
    for (const PlanValue* other :
         {memberLookup(root, "title"), elementAt(list, 0), memberLookup(root, "none")}) {
        EXPECT_EQ(elementCount(other), 0u);
        EXPECT_EQ(elementAt(other, 0), nullptr);
        EXPECT_EQ(memberLookup(other, "title"), nullptr);
    }
    EXPECT_EQ(elementCount(nullptr), 0u);
    EXPECT_EQ(elementAt(nullptr, 0), nullptr);
}

// The one pass over an object's members finds what a lookup of each name finds: the last member
// of a name, none without value, names compared as their texts, in any order of the members.
TEST(PlanReadings, MemberLookupsInOnePassFindWhatEachLookupFinds) {
    constexpr std::array<std::string_view, 7> kNames = {
        "latitude", "yaw", "speed", "type", "id", "followPOI", "aVeryLongMemberName"};
    const char* const objects[] = {
        // Names of every length, and names that differ from them in one byte only.
        "{id: 1, followPOI: 2, aVeryLongMemberName: 3, 'speed': 4, 'yaw': 5}",
        "{'ie': 1, 'followPOX': 2, 'aVeryLongMemberNamf': 3, 'xollowPOI': 4, 'sp': 5, 'ya': 6}",
        "{'aVeryLongMemberNam': 1, 'aVeryLongMemberNames': 2, 'followPO': 3, 'latitudes': 4}",
        "{latitude: 1, yaw: 2, speed: 3, type: 4}",                // in the order of the names
        "{type: 4, speed: 3, 'yaw': 2, \"latitude\": 1}",          // the other way round
        "{yaw: 1, yaw: 2, speed: :, speed: 5, type: 6, type: :}",  // repeated, without value
        R"({"l\u0061titude": 1, "yaw\u0000": 2, "spe": 3, "speedy": 4})",  // escapes, prefixes
        "{latitude: {yaw: 1}, other: [1, 2], type: 'x', latitude: 'y'}",   // nested, unknown
        "{}",
        "[1, 2]",
        "'text'",
    };
    for (const char* text : objects) {
        const PlanDocument document = PlanDocument::parse(text);
        const auto found = memberLookups(document.root(), kNames);
        for (std::size_t i = 0; i < kNames.size(); ++i)
            EXPECT_EQ(found[i], memberLookup(document.root(), kNames[i]))
                << text << " " << kNames[i];
    }
    EXPECT_EQ(memberLookups(nullptr, kNames), (std::array<const PlanValue*, 7>{}));
}

}  // namespace
}  // namespace wayquill
