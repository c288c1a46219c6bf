// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/strict_kml_checker.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

#include "support/strict_xml_checker.h"

namespace wayquill::testing {
namespace {

// Compared exactly; the tests show the namespace of KML 2.1 refused with "is not KML 2.2".
constexpr std::string_view kKmlNamespace = "http://www.opengis.net/kml/2.2";

// The four XML blanks; coordinatesProblem splits tuples on runs of them.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Upper- and lower-case hex digits are both taken, as "ff00FFff" in the tests shows.
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The value of an xsd:double written as (+|-)?(digits(.digits?)?|.digits)((e|E)(+|-)?digits)?;
// nothing for any other text, INF and NaN included.
std::optional<double> doubleValue(std::string_view text) {
    // The text is split at the first 'e' or 'E'. The exponent must be an optional sign followed by
    // at least one digit, and the part before it must pass as an xsd:decimal. This refuses "INF",
    // "NaN", ";" and an empty mantissa such as "e5" before any parsing. Only then does from_chars
    // read the whole text, exponent included.
    std::string_view mantissa = text;
    const std::size_t exponent = text.find_first_of("eE");
    if (exponent != std::string_view::npos) {
        std::string_view power = text.substr(exponent + 1);
        if (!power.empty() && (power.front() == '+' || power.front() == '-')) {
            power.remove_prefix(1);
        }
        if (power.empty()) return std::nullopt;
        for (const char c : power) {
            if (!isDigit(c)) return std::nullopt;
        }
        mantissa = text.substr(0, exponent);
    }
    if (!splitXmlDecimal(mantissa)) return std::nullopt;
    // from_chars does not take a leading '+', so it is dropped. "+.5" is parsed as ".5" and gives
    // 0.5.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed. Overflow such as "1e999" sets an error and is refused, and
    // isfinite refuses any result that is not finite.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string booleanProblem(std::string_view text) {
    // Exactly the four lexical forms of xsd:boolean; "yes" is refused.
    return text == "0" || text == "1" || text == "true" || text == "false" ? "" : "is no boolean";
}

std::string colorProblem(std::string_view text) {
    // Exactly eight hex digits with no prefix, so "#ff0000" is refused by its length.
    if (text.size() != 8) return "is no colour aabbggrr";
    for (const char c : text) {
        if (!isHexDigit(c)) return "is no colour aabbggrr";
    }
    return "";
}

// The tuple is split at commas. The count check runs before a fourth piece is parsed, so "1,2,3,4"
// reports the remaining ",4" part as the tuple. An empty piece is refused: the tuple "1," from "1,
// 2" gives "\"\" is no number".
std::string tupleProblem(std::string_view tuple) {
    std::optional<double> values[3];
    std::size_t count = 0;
    for (;;) {
        const std::size_t comma = tuple.find(',');
        if (count == 3) return "tuple \"" + std::string(tuple) + "\" has more than three numbers";
        values[count] = doubleValue(tuple.substr(0, comma));
        if (!values[count]) return "\"" + std::string(tuple.substr(0, comma)) + "\" is no number";
        ++count;
        if (comma == std::string_view::npos) break;
        tuple.remove_prefix(comma + 1);
    }
    // Only the first two numbers are range-checked, as longitude and latitude; the third,
    // altitude, is unbounded. Both bounds are inclusive, so 180.0 and -90 pass while 180.000000001
    // is refused.
    if (count < 2) return "a tuple of one number";
    if (std::fabs(*values[0]) > 180.0) return "longitude outside -180..180";
    if (std::fabs(*values[1]) > 90.0) return "latitude outside -90..90";
    return "";
}

// Each run of non-blank characters is one tuple, and blanks of any length may surround the runs.
// The first bad tuple ends the check. parent is the element holding the coordinates: a Point needs
// exactly one tuple ("1,2,3 4,5,6" gives 2), and a LineString needs at least two.
std::string coordinatesProblem(std::string_view parent, std::string_view text) {
    std::size_t tuples = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (isSpace(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !isSpace(text[end])) ++end;
        if (std::string problem = tupleProblem(text.substr(at, end - at)); !problem.empty()) {
            return problem;
        }
        ++tuples;
        at = end;
    }
    if (parent == "Point" && tuples != 1) return "a Point of " + std::to_string(tuples) + " tuples";
    if (parent == "LineString" && tuples < 2) {
        return "a LineString of " + std::to_string(tuples) + " tuple(s)";
    }
    return "";
}

// An NCName of ASCII letters, digits, "_", "-" and ".", as the program's ids are.
bool isId(std::string_view text) {
    // An empty id is refused. An NCName may not start with a digit, '-' or '.', and only ASCII
    // characters are accepted here.
    if (text.empty() || isDigit(text.front()) || text.front() == '-' || text.front() == '.') {
        return false;
    }
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !isDigit(c) && c != '_' && c != '-' && c != '.') return false;
    }
    return true;
}

// The vocabulary of one check: the ids it has seen are its own.
XmlVocabulary kmlVocabulary(const std::shared_ptr<std::set<std::string>>& ids) {
    // Builds the rule of an element that holds only text, with no children and no attributes.
    const auto text = [](std::string_view name) { return XmlElementRule{name, true, {}, {}}; };
    // The two lambdas share one id set through copies of the shared pointer, so the set lives as
    // long as the returned vocabulary does. Ids that attributeProblem records are then visible to
    // later styleUrl checks within the same document.
    return XmlVocabulary{
        .kind = "KML",
        .root = "kml",
        .elements =
            {{"kml", false, {{"Document"}}, {"xmlns"}},
             {"Document",
              false,
              {{"name"},
               {"open"},
               {"description"},
               {"Style", true},
               {"Placemark", true},
               {"Folder", true, true}},
              {}},
             {"Style", false, {{"IconStyle"}, {"LineStyle"}, {"PolyStyle"}}, {"id"}},
             {"IconStyle", false, {{"color"}, {"scale"}}, {}},
             {"LineStyle", false, {{"color"}, {"width"}}, {}},
             {"PolyStyle", false, {{"color"}}, {}},
             {"Folder", false, {{"name"}, {"Placemark", true}}, {}},
             {"Placemark",
              false,
              {{"name"}, {"description"}, {"styleUrl"}, {"LineString"}, {"Point", false, true}},
              {}},
             {"LineString", false, {{"extrude"}, {"altitudeMode"}, {"coordinates"}}, {}},
             {"Point", false, {{"extrude"}, {"altitudeMode"}, {"coordinates"}}, {}},
             text("name"),
             text("open"),
             text("description"),
             text("styleUrl"),
             text("color"),
             text("scale"),
             text("width"),
             text("extrude"),
             text("altitudeMode"),
             text("coordinates")},
        .attributeProblem = [ids](std::string_view, std::string_view attribute,
                                  std::string_view value) -> std::string {
            if (attribute == "xmlns" && value != kKmlNamespace) return "is not KML 2.2";
            // emplace returns false as its second value when the id is already in the set, so a
            // second Style with the same id is refused; kStyle written twice in the tests shows
            // this.
            if (attribute == "id") {
                if (!isId(value)) return "is no id";
                if (!ids->emplace(value).second) return "is an id twice";
            }
            return "";
        },
        .textProblem = [ids](std::string_view element, std::string_view parent,
                             std::string_view value) -> std::string {
            if (element == "open" || element == "extrude") return booleanProblem(value);
            if (element == "color") return colorProblem(value);
            // Any finite xsd:double is accepted here, including a negative one or one with an
            // exponent.
            if (element == "scale" || element == "width") {
                return doubleValue(value) ? "" : "is no number";
            }
            if (element == "altitudeMode") {
                return value == "clampToGround" || value == "relativeToGround" ||
                               value == "absolute"
                           ? ""
                           : "is no altitude mode";
            }
            // The id after '#' must already be in the set, that is, recorded by an earlier
            // attributeProblem call in this check. A styleUrl naming an unknown id, or lacking
            // '#', is refused.
            if (element == "styleUrl") {
                return value.starts_with('#') && ids->contains(std::string(value.substr(1)))
                           ? ""
                           : "names no Style declared before it";
            }
            // The parent name is passed on because the number of tuples allowed depends on whether
            // it is a Point or a LineString.
            if (element == "coordinates") return coordinatesProblem(parent, value);
            return "";
        }};
}

}  // namespace

// A fresh id set and vocabulary are made for each call, so ids from one document never count as
// declared or duplicate in another.
std::string strictKmlProblem(std::string_view text) {
    return strictXmlProblem(text, kmlVocabulary(std::make_shared<std::set<std::string>>()));
}

}  // namespace wayquill::testing
