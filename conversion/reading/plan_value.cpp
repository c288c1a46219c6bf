// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/reading/plan_value.h"

namespace wayquill {

PlanKind PlanValue::kind() const {
    if (isMissing()) return PlanKind::Missing;
    if (isContainer()) return (head() & kObject) != 0 ? PlanKind::Object : PlanKind::Array;
    const char* at = token();
    const char c = *at;
    if (isQuote(c)) return PlanKind::String;
    if (isPlanWordStart(c)) {
        // A bare word is a literal where a value stands and a member name where a name stands;
        // neither can stand in the other's place.
        switch (literalOf({at, static_cast<std::size_t>(wordTokenEnd(at, limit()) - at)})) {
            case PlanLiteral::True:
            case PlanLiteral::False:
                return PlanKind::Boolean;
            case PlanLiteral::Null:
                return PlanKind::Null;
            case PlanLiteral::None:
                return PlanKind::String;
        }
    }
    switch (numberValue().kind) {
        case PlanNumber::Kind::Integer:
            return PlanKind::Integer;
        case PlanNumber::Kind::Unsigned:
            return PlanKind::Unsigned;
        case PlanNumber::Kind::Floating:
            break;
    }
    return PlanKind::Floating;
}

std::string PlanValue::textValue() const {
    const char* at = token();
    std::string text;
    if (isQuote(*at))
        readStringToken(at, limit(), &text);
    else
        text.assign(at, wordTokenEnd(at, limit()));
    return text;
}

PlanNumber PlanValue::numberValue() const { return readNumberAt(token(), limit()); }

}  // namespace wayquill
