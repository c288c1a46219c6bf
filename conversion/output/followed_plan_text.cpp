// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/output/followed_plan_text.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "conversion/failures/errors.h"
#include "conversion/reading/coordinate_readings.h"
#include "conversion/reading/plan_document.h"
#include "conversion/text/number_text.h"

namespace wayquill {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A change of the plan text: `length` bytes at `start` replaced by `text`, or (for an added
// waypoint) by the copy of its plan waypoint's object.
struct Edit {
    std::size_t start = 0;
    std::size_t length = 0;
    std::string text{};
    const FollowedWaypoint* added = nullptr;
};

// The end of the container whose opening bracket stands at `open`: past its closing bracket,
// strings (either quote, escapes passed over) skipped. The reader has checked the text.
std::size_t containerEnd(std::string_view text, std::size_t open) {
    std::size_t depth = 0;
    for (std::size_t at = open; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' || c == '\'') {
            for (++at; at < text.size() && text[at] != c; ++at) {
                if (text[at] == '\\') ++at;
            }
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return at + 1;
        }
    }
    throw std::logic_error("a container of the plan has no end in its text");
}

// Where a value stands whose text begins at `start`: a scalar's token, a container to its
// closing bracket.
TextPlace placeFrom(const PlanModel& model, const PlanValue* value, std::size_t start) {
    if (value->isScalar()) {
        if (auto place = model.placeOf(value)) return *place;
        throw std::logic_error("a value of the plan has no place in its text");
    }
    const std::string_view text = model.document->text();
    return {start, containerEnd(text, start) - start};
}

// Where the value of an object's member (the last of that name, as lookups find it) stands;
// nothing for a member that is absent or has no value.
std::optional<TextPlace> memberPlace(const PlanModel& model, const PlanValue* object,
                                     std::string_view name) {
    if (object == nullptr || !object->isObject()) return std::nullopt;
    const PlanValue* children = object->children();
    const PlanValue* nameValue = nullptr;
    for (std::size_t i = object->count(); i-- > 0;) {
        if (!children[2 * i + 1].isMissing() && children[2 * i].isName(name)) {
            nameValue = &children[2 * i];
            break;
        }
    }
    if (nameValue == nullptr) return std::nullopt;
    const std::optional<TextPlace> namePlace = model.placeOf(nameValue);
    if (!namePlace) throw std::logic_error("a member name of the plan has no place in its text");
    // From the name over the colon to the value.
    const std::string_view text = model.document->text();
    std::size_t at = namePlace->start + namePlace->length;
    while (at < text.size() && (isBlank(text[at]) || text[at] == ':')) ++at;
    return placeFrom(model, nameValue + 1, at);
}

TextPlace requiredPlace(const PlanModel& model, const PlanValue* object, std::string_view name) {
    const std::optional<TextPlace> place = memberPlace(model, object, name);
    if (!place) throw std::logic_error("a member of the plan has no place in its text");
    return *place;
}

// Where an object with members stands: from the bracket before its first member's name.
TextPlace objectPlace(const PlanModel& model, const PlanValue* object) {
    const std::optional<TextPlace> name = object->isObject() && object->count() > 0
                                              ? model.placeOf(object->children())
                                              : std::nullopt;
    if (!name) throw std::logic_error("a waypoint of the plan has no place in its text");
    const std::string_view text = model.document->text();
    std::size_t open = name->start;
    while (open > 0 && text[open - 1] != '{') --open;
    return placeFrom(model, object, open - 1);
}

TextPlace valuePlace(const PlanModel& model, const PlanValue* value) {
    const std::optional<TextPlace> place = model.placeOf(value);
    if (!place) throw std::logic_error("a value of the plan has no place in its text");
    return *place;
}

// "57.3": one decimal, never "-0.0".
std::string altitudeText(double altitude_m) {
    std::string text = fixedDecimal(altitude_m, 1);
    if (text == "-0.0") text = "0.0";
    return text;
}

// The shortest text that reads back to the same number.
std::string degreesText(double degrees) {
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, degrees).ptr;
    return std::string(digits, end);
}

// A text as a string of the plan dialect, between double quotes.
std::string quotedString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            (quoted += '\\') += c;
        } else if (byte < 0x20) {
            ((quoted += "\\u00") += kHex[byte >> 4]) += kHex[byte & 15];
        } else {
            quoted += c;
        }
    }
    return quoted += '"';
}

// The text of a string or scalar value, replaced inside its quotes where it is a string.
Edit insideQuotes(const TextPlace& place, std::string_view text, std::string_view replacement,
                  std::string_view asString) {
    const char first = text[place.start];
    if ((first == '"' || first == '\'') && place.length >= 2)
        return {place.start + 1, place.length - 2, std::string(replacement)};
    return {place.start, place.length, std::string(asString)};
}

// The copy of a waypoint's object for a waypoint added on the leg that leads to it.
std::string addedWaypointText(const PlanModel& model, const FollowedWaypoint& added) {
    const PlanValue* object = model.waypoints[added.planWaypoint].value;
    const TextPlace whole = objectPlace(model, object);
    std::vector<Edit> edits;
    const TextPlace latitude = requiredPlace(model, object, "latitude");
    edits.push_back({latitude.start, latitude.length, degreesText(added.latitude_deg)});
    const TextPlace longitude = requiredPlace(model, object, "longitude");
    edits.push_back({longitude.start, longitude.length, degreesText(added.longitude_deg)});
    const TextPlace altitude = requiredPlace(model, object, "altitude");
    edits.push_back({altitude.start, altitude.length, altitudeText(added.altitude_m)});
    if (const auto actions = memberPlace(model, object, "actions"))
        edits.push_back({actions->start, actions->length, "[]"});
    if (const auto continued = memberPlace(model, object, "continue"))
        edits.push_back({continued->start, continued->length, "true"});
    std::ranges::sort(edits, {}, &Edit::start);
    const std::string_view text = model.document->text();
    std::string copy;
    std::size_t at = whole.start;
    for (const Edit& edit : edits) {
        copy += text.substr(at, edit.start - at);
        copy += edit.text;
        at = edit.start + edit.length;
    }
    copy += text.substr(at, whole.start + whole.length - at);
    return copy;
}

}  // namespace

std::string versionFourUuid(const UuidBytes& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    UuidBytes marked = bytes;
    marked[6] = static_cast<std::uint8_t>((marked[6] & 0x0f) | 0x40);
    marked[8] = static_cast<std::uint8_t>((marked[8] & 0x3f) | 0x80);
    std::string uuid;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) uuid += '-';
        (uuid += kHex[marked[i] >> 4]) += kHex[marked[i] & 15];
    }
    return uuid;
}

void writeFollowedPlanText(TextSink& sink, const PlanModel& model, const FollowedRoute& route,
                           const UuidBytes& random) {
    const std::string_view text = model.document->text();
    const PlanValue* root = model.document->root();
    std::vector<Edit> edits;
    edits.reserve(route.waypoints.size() + 2);

    const TextPlace title = valuePlace(model, memberLookup(root, "title"));
    if (const char quote = text[title.start]; quote == '"' || quote == '\'') {
        edits.push_back({title.start + title.length - 1, 0, " (terrain)"});
    } else {
        edits.push_back({title.start, title.length,
                         quotedString(model.meta.title.value_or("") + " (terrain)")});
    }
    const std::string uuid = versionFourUuid(random);
    edits.push_back(insideQuotes(valuePlace(model, memberLookup(root, "uuid")), text, uuid,
                                 quotedString(uuid)));

    for (const FollowedWaypoint& waypoint : route.waypoints) {
        const std::size_t index = waypoint.planWaypoint;
        if (waypoint.added) {
            // After the waypoint before, with the separator that stands between the two.
            const TextPlace before = objectPlace(model, model.waypoints[index - 1].value);
            const TextPlace after = objectPlace(model, model.waypoints[index].value);
            const std::size_t end = before.start + before.length;
            edits.push_back({.start = end,
                             .text = std::string(text.substr(end, after.start - end)),
                             .added = &waypoint});
        } else {
            const TextPlace altitude =
                requiredPlace(model, model.waypoints[index].value, "altitude");
            edits.push_back({altitude.start, altitude.length, altitudeText(waypoint.altitude_m)});
        }
    }
    // Edits at one place keep their order: the added waypoints in route order.
    std::ranges::stable_sort(edits, {}, &Edit::start);
    std::size_t at = 0;
    for (const Edit& edit : edits) {
        sink.write(text.substr(at, edit.start - at));
        sink.write(edit.text);
        if (edit.added != nullptr) sink.write(addedWaypointText(model, *edit.added));
        at = edit.start + edit.length;
    }
    sink.write(text.substr(at));
}

std::optional<std::string> planWithNumberAltitudes(const PlanModel& model) {
    if (!model.document) return std::nullopt;
    const std::string_view text = model.document->text();
    const PlanValue* list = memberLookup(memberLookup(model.document->root(), "plan"), "wayPoints");
    std::string patched;
    std::size_t at = 0;
    for (std::size_t i = 0; i < elementCount(list); ++i) {
        const PlanValue* waypoint = elementAt(list, i);
        const std::optional<TextPlace> altitude = memberPlace(model, waypoint, "altitude");
        if (!altitude) continue;
        try {
            readAltitude_m(memberLookup(waypoint, "altitude"));
            continue;
        } catch (const ConversionError&) {
        }
        patched += text.substr(at, altitude->start - at);
        patched += '0';
        at = altitude->start + altitude->length;
    }
    if (at == 0) return std::nullopt;
    patched += text.substr(at);
    return patched;
}

}  // namespace wayquill
