// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/strict_gpx_checker.h"

#include <algorithm>

#include "support/strict_xml_checker.h"

namespace wayquill::testing {
namespace {

constexpr std::string_view kGpxNamespace = "http://www.topografix.com/GPX/1/1";
constexpr std::size_t kMaxValueDigits = 18;    // what the schema language promises
constexpr std::size_t kMaxWrittenDigits = 24;  // what libxml2 holds

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the value is i * 10^-n with |i| < 10^18 and 0 <= n <= 18, the decimals that the schema
// language promises every reader holds ("a totalDigits of 18"): 0.001 and 12.50 are, 10^18 and
// 10^-19 are not.
bool heldInEighteenDigits(const XmlDecimal& decimal) {
    // Digits are counted on the trimmed value, while decimalProblem counts them as written:
    // "999999999999999872.0" passes here as 18 digits, while "1234567890123456789" has 19 and is
    // refused.
    const XmlDecimal value = trimmedXmlDecimal(decimal);
    // A fraction longer than 18 digits would need n > 18, so it is refused before the total is
    // counted, as "0.0000000000000000001" (19 fraction digits) is.
    if (value.fraction.size() > kMaxValueDigits) return false;
    std::size_t digits = value.whole.size() + value.fraction.size();
    // With no whole part, the fraction's leading zeros only place the value and are not digits of
    // i: ".001" counts 3 - 2 = 1 digit, and an all-zero fraction counts 0.
    if (value.whole.empty()) {
        const std::size_t firstNonZero = value.fraction.find_first_not_of('0');
        digits = firstNonZero == std::string_view::npos ? 0 : value.fraction.size() - firstNonZero;
    }
    return digits <= kMaxValueDigits;
}

// A decimal number value of a GPX file; "" when it is one.
std::string decimalProblem(std::string_view text) {
    // An empty result is the refusal of every form the tests show as non-decimal: exponents
    // ("1e1"), "NaN", "", ".", a comma, and blanks around the number.
    const auto decimal = splitXmlDecimal(text);
    if (!decimal) return "is no decimal number";
    // This counts written digits before any trimming, so "1.000000000000000000000000" (1 + 24 = 25
    // digits) is refused here, although its value is 1. Because this check comes first, its
    // message wins over the 18-digit one.
    if (decimal->whole.size() + decimal->fraction.size() > kMaxWrittenDigits) {
        return "has more than 24 digits";
    }
    if (!heldInEighteenDigits(*decimal)) return "has more than 18 digits";
    return "";
}

std::string latitudeProblem(std::string_view text) {
    if (std::string problem = decimalProblem(text); !problem.empty()) return problem;
    // The second split cannot be empty, because decimalProblem has already refused that text. The
    // value is compared by magnitude, so -90 and 90 pass, while 90.000000001 and -91 are refused.
    return compareMagnitude(*splitXmlDecimal(text), 90) > 0 ? "is outside -90..90" : "";
}

std::string longitudeProblem(std::string_view text) {
    if (std::string problem = decimalProblem(text); !problem.empty()) return problem;
    const XmlDecimal decimal = *splitXmlDecimal(text);
    const int comparison = compareMagnitude(decimal, 180);
    // Negative values may reach a magnitude of 180, and non-negative ones must stay below it. So
    // "-180" passes, while "180", "+180" and "180.000000000" are refused, and "179.999999999"
    // passes.
    const bool inside = decimal.negative ? comparison <= 0 : comparison < 0;
    return inside ? "" : "is outside -180..<180";
}

// "yyyy-mm-ddThh:mm:ssZ" of a real day of the years 1 to 9999.
std::string timeProblem(std::string_view text) {
    // A 'd' marks a digit place and every other character must match exactly, so the text is
    // exactly 20 characters long, with no fraction of a second and no offset other than "Z".
    constexpr std::string_view kForm = "dddd-dd-ddTdd:dd:ddZ";
    bool formed = text.size() == kForm.size();
    for (std::size_t i = 0; formed && i < kForm.size(); ++i) {
        formed = kForm[i] == 'd' ? isDigit(text[i]) : text[i] == kForm[i];
    }
    if (!formed) return "is not of the form yyyy-mm-ddThh:mm:ssZ";
    // Reads digits at fixed places that the loop above has already proved to be digits. The widest
    // field is 4 digits, so the value stays within 0..9999.
    const auto number = [&](std::size_t from, std::size_t length) {
        int value = 0;
        for (std::size_t i = from; i < from + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    // The Gregorian rule: 2020 and 2000 are leap years, while 2019 and 1900 are not. So
    // "2019-02-29" fails at day 29 > 28.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int daysInMonth[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Short-circuiting checks month 1..12 before daysInMonth is indexed. Year 0 is refused, and so
    // is hour 24, which xmllint takes.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth[month - 1] ||
        number(11, 2) > 23 || number(14, 2) > 59 || number(17, 2) > 59) {
        return "is no time of a real day";
    }
    return "";
}

// The part of the GPX 1.1 schema that the program writes.
const XmlVocabulary& gpxVocabulary() {
    // Built once on the first call and shared by every later check; its lambdas capture nothing,
    // so no state passes from one document to the next. The tests match the per-child flag to
    // repetition: wpt, trk, trkseg and trkpt may repeat, and a second metadata or ele is refused.
    static const XmlVocabulary vocabulary{
        .kind = "GPX",
        .root = "gpx",
        .elements =
            {{"gpx",
              false,
              {{"metadata", false}, {"wpt", true}, {"trk", true}},
              {"xmlns", "version", "creator"}},
             {"metadata", false, {{"name", false}, {"desc", false}}, {}},
             {"wpt", false, {{"ele", false}, {"time", false}, {"name", false}}, {"lat", "lon"}},
             {"trk", false, {{"name", false}, {"desc", false}, {"trkseg", true}}, {}},
             {"trkseg", false, {{"trkpt", true}}, {}},
             {"trkpt", false, {{"ele", false}}, {"lat", "lon"}},
             {"name", true, {}, {}},
             {"desc", true, {}, {}},
             {"ele", true, {}, {}},
             {"time", true, {}, {}}},
        .attributeProblem = [](std::string_view, std::string_view attribute,
                               std::string_view value) -> std::string {
            // The creator is only required to be present; any value of it passes. xmlns is
            // compared exactly as written.
            if (attribute == "xmlns" && value != kGpxNamespace) return "is not GPX 1.1";
            if (attribute == "version" && value != "1.1") return "is not 1.1";
            if (attribute == "lat") return latitudeProblem(value);
            if (attribute == "lon") return longitudeProblem(value);
            return "";
        },
        .textProblem = [](std::string_view element, std::string_view,
                          std::string_view text) -> std::string {
            // An ele takes the same decimal limits as lat and lon but has no range. name and desc
            // take any text that the XML check lets through.
            if (element == "ele") return decimalProblem(text);
            if (element == "time") return timeProblem(text);
            return "";
        }};
    return vocabulary;
}

}  // namespace

// strictXmlProblem does the character and well-formedness checks and walks the elements; the GPX
// vocabulary supplies the allowed structure and the value checks.
std::string strictGpxProblem(std::string_view text) {
    return strictXmlProblem(text, gpxVocabulary());
}

}  // namespace wayquill::testing
