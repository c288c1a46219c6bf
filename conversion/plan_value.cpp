#include "conversion/plan_value.h"

namespace wayquill {
namespace {

bool isQuote(char c) { return c == '"' || c == '\''; }

}  // namespace

PlanKind PlanValue::kind() const {
    if (isContainer()) return (head() & kObject) != 0 ? PlanKind::Object : PlanKind::Array;
    const char* at = token();
    const char c = *at;
    if (isQuote(c)) return PlanKind::String;
    if (c == ':') return PlanKind::Missing;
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

PlanNumber PlanValue::numberValue() const {
    const char* at = token();
    // The reader let only numbers into the document.
    return *readNumberToken({at, static_cast<std::size_t>(numberTokenEnd(at, limit()) - at)});
}

bool PlanValue::isName(std::string_view name) const {
    const char* at = token();
    const char quote = *at;
    if (!isQuote(quote)) return std::string_view(at, wordTokenEnd(at, limit()) - at) == name;
    // The name as it stands, as long as it holds neither escapes nor other than ASCII; the
    // closing quote always comes before the text ends.
    const char* raw = at + 1;
    for (std::size_t i = 0;; ++i) {
        const char c = raw[i];
        if (c == '\\' || (c & 0x80) != 0) return textValue() == name;
        if (c == quote) return i == name.size();
        if (i == name.size() || c != name[i]) return false;
    }
}

}  // namespace wayquill
