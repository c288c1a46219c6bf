// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/model/plan_model.h"

#include <algorithm>

#include "conversion/reading/plan_document.h"
#include "conversion/reading/plan_token.h"

namespace wayquill {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The first and last byte of a value and its end, within `text`; nothing where it cannot be told.
struct Span {
    const char* begin;
    const char* end;
};

std::optional<Span> spanOf(const PlanValue& value, std::string_view text);

// A scalar's token: a quoted text up to its closing quote (escapes passed over), a number, a word.
std::optional<Span> tokenSpan(const PlanValue& value, std::string_view text) {
    const char* at = value.tokenStart();
    const char* limit = text.data() + text.size();
    if (at < text.data() || at >= limit) return std::nullopt;  // a value of another document
    const char first = *at;
    if (first == '"' || first == '\'') {
        const char* end = at + 1;
        while (end < limit && *end != first) end += *end == '\\' ? 2 : 1;
        return Span{at, std::min(end + 1, limit)};
    }
    if (isPlanWordStart(first)) return Span{at, wordTokenEnd(at, limit)};
    return Span{at, numberTokenEnd(at, limit)};
}

// A container from its opening to its closing bracket, found from its first and last element
// over the blanks (and the separators) between them.
std::optional<Span> containerSpan(const PlanValue& value, std::string_view text) {
    const std::size_t count = value.count();
    if (count == 0) return std::nullopt;
    const PlanValue* children = value.children();
    const std::size_t values = value.isObject() ? 2 * count : count;
    // An object's first child is the first member's name, always a token.
    const std::optional<Span> first = spanOf(children[0], text);
    std::optional<Span> last;
    for (std::size_t i = values; i-- > 0 && !last;) last = spanOf(children[i], text);
    if (!first || !last) return std::nullopt;
    const char* begin = first->begin;
    while (begin > text.data() && isBlank(begin[-1])) --begin;
    if (begin == text.data() || (begin[-1] != '{' && begin[-1] != '[')) return std::nullopt;
    const char* end = last->end;
    const char* limit = text.data() + text.size();
    while (end < limit && (isBlank(*end) || *end == ',' || *end == ':')) ++end;
    if (end == limit || (*end != '}' && *end != ']')) return std::nullopt;
    return Span{begin - 1, end + 1};
}

std::optional<Span> spanOf(const PlanValue& value, std::string_view text) {
    if (value.isMissing()) return std::nullopt;
    if (value.isScalar()) return tokenSpan(value, text);
    return containerSpan(value, text);
}

}  // namespace

PlanModel::PlanModel() = default;
PlanModel::PlanModel(PlanModel&&) noexcept = default;
PlanModel& PlanModel::operator=(PlanModel&&) noexcept = default;
PlanModel::PlanModel(const PlanModel&) = default;
PlanModel& PlanModel::operator=(const PlanModel&) = default;
PlanModel::~PlanModel() = default;

std::span<const Waypoint> PlanModel::positionedWaypoints() const {
    std::span<const Waypoint> all = waypoints;
    if (!all.empty() && !all.back().reached(WaypointStage::Positioned))
        all = all.first(all.size() - 1);
    return all;
}

std::span<const Waypoint> PlanModel::trackWaypoints() const {
    std::span<const Waypoint> all = waypoints;
    if (!all.empty() && !all.back().reached(WaypointStage::LegStepped))
        all = all.first(all.size() - 1);
    return all;
}

std::size_t PlanModel::completePointCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        pointsOfInterest, [](const PointOfInterest& point) { return point.complete(); }));
}

std::optional<TextPlace> PlanModel::placeOf(const PlanValue* value) const {
    if (!document || value == nullptr) return std::nullopt;
    const std::string_view text = document->text();
    const std::optional<Span> span = spanOf(*value, text);
    if (!span) return std::nullopt;
    return TextPlace{static_cast<std::size_t>(span->begin - text.data()),
                     static_cast<std::size_t>(span->end - span->begin)};
}

}  // namespace wayquill
