// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The XML part of the strict document checks (strict_gpx_checker.h, strict_kml_checker.h), as
// strict as a validating XML reader and written with the standard library only, so that the fuzz
// targets can use it too. A lenient parser (one that takes control characters or U+FFFE) proves
// nothing about what strict readers accept.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wayquill::testing {

// A child element as the schema allows it in its parent, in the schema's order.
struct XmlChildRule {
    std::string_view name;
    bool repeats = false;
    // It stands in the same place as the child rule before it: either may come there, and when
    // that place repeats, in any order (a choice of the schema).
    bool orPrevious = false;
};

// An element of the part of a schema that the program writes.
struct XmlElementRule {
    std::string_view name;
    bool textOnly;                             // else element-only content
    std::vector<XmlChildRule> children;        // in the schema's order
    std::vector<std::string_view> attributes;  // all required, no others allowed
};

// A kind of document: its root, its elements, and the checks of its values; each check gives ""
// for a sound value, else the problem.
struct XmlVocabulary {
    std::string_view kind;  // "GPX", for the messages
    std::string_view root;
    std::vector<XmlElementRule> elements;
    std::function<std::string(std::string_view element, std::string_view attribute,
                              std::string_view value)>
        attributeProblem;
    // The character data of a text-only element, its parent given.
    std::function<std::string(std::string_view element, std::string_view parent,
                              std::string_view text)>
        textProblem;
};

// The first reason why `text` is not a document of `vocabulary` that every strict reader takes,
// or "" when there is none:
// - valid UTF-8 holding only XML 1.0 characters (tab, line feed, carriage return, U+0020..U+D7FF,
//   U+E000..U+FFFD, U+10000..U+10FFFF), also where character references stand;
// - well-formed XML: an optional declaration (version 1.0, UTF-8), one root element, matching
//   tags, unique attributes, only the five predefined entities; no document type declaration
//   and no processing instructions;
// - the vocabulary's elements, each child in its parent's order, and its checks of the values.
std::string strictXmlProblem(std::string_view text, const XmlVocabulary& vocabulary);

// An xsd:decimal, (+|-)?([0-9]+(\.[0-9]*)?|\.[0-9]+), split into its parts.
struct XmlDecimal {
    bool negative = false;
    std::string_view whole, fraction;
};
std::optional<XmlDecimal> splitXmlDecimal(std::string_view text);

// The decimal without leading zeros of its whole part and trailing zeros of its fraction.
XmlDecimal trimmedXmlDecimal(XmlDecimal decimal);

// Compares the magnitude of the decimal with a small whole number: -1, 0 or 1.
int compareMagnitude(const XmlDecimal& decimal, int bound);

}  // namespace wayquill::testing
