// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/reading/plan_readings.h"

#include <charconv>
#include <cmath>

#include "conversion/failures/errors.h"
#include "conversion/reading/plan_document.h"
#include "conversion/reading/plan_reader_number.h"
#include "conversion/reading/plan_value.h"
#include "conversion/text/exponent_text.h"
#include "conversion/text/number_text.h"

namespace wayquill {
namespace {

// Writes the decimal digits of a 64-bit integer into `text`; 24 bytes hold any of them, the
// longest needing 20 characters (a sign and 19 digits, or 20 unsigned digits).
template <typename Integer>
void assignDecimal(std::string& text, Integer value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.assign(digits, result.ptr);
}

// Rounds to the nearest whole number, a half to the even neighbour, whatever the rounding mode.
std::int64_t roundedWhole(double value) {
    // NaN fails both comparisons and throws here, as does any value beyond ±2^63.
    if (!(value >= -9223372036854775808.0 && value <= 9223372036854775808.0))
        throw ReadingFailure();
    double whole = std::trunc(value);
    // std::trunc rounds toward zero, so `rest` has the sign of `value` and `step` moves away from
    // zero: 3.5 gives 3 and rest 0.5, 3 is odd, so 4; 2.5 stays 2; -3.5 gives -3, fmod(-3, 2) is
    // -1, so -4.
    const double rest = value - whole;  // exact
    const double step = value < 0 ? -1.0 : 1.0;
    if (std::fabs(rest) > 0.5 || (std::fabs(rest) == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += step;
    // 2^63 itself does not fit; -2^63 does.
    if (whole >= 9223372036854775808.0) throw ReadingFailure();
    return static_cast<std::int64_t>(whole);
}

}  // namespace

// Numbers are read once, straight from their tokens; their kind needs no second reading.
std::string_view readTextView(const PlanValue* value, std::string& scratch) {
    // Tried in turn, so that a value giving its text in place returns a view into the document;
    // `scratch` is filled only for numbers read from their tokens and for strings that are not one
    // plain run.
    if (value == nullptr) throw ReadingFailure();
    if (std::string_view text; value->wholeNumberText(text)) return text;
    if (bool truth = false; value->lowercaseBoolean(truth)) return truth ? "True" : "False";
    if (value->isNumber()) {
        const PlanNumber number = value->numberValue();
        switch (number.kind) {
            case PlanNumber::Kind::Integer:
                assignDecimal(scratch, number.integer);
                break;
            case PlanNumber::Kind::Unsigned:
                assignDecimal(scratch, number.unsignedInteger);
                break;
            case PlanNumber::Kind::Floating:
                scratch = exponentText(number.floating);
                break;
        }
        // The view then points into `scratch`, which the caller must keep alive and unchanged
        // while the view is used.
        return scratch;
    }
    switch (value->kind()) {
        case PlanKind::String:
            if (std::string_view text; value->plainText(text)) return text;
            scratch = value->textValue();
            return scratch;
        case PlanKind::Boolean:
            return value->booleanValue() ? "True" : "False";
        default:
            throw ReadingFailure();
    }
}

std::string readText(const PlanValue* value) {
    std::string scratch;
    const std::string_view text = readTextView(value, scratch);
    // The same data pointer means the view is `scratch` itself, which is returned as it is instead
    // of copied a second time.
    if (text.data() == scratch.data()) return scratch;
    return std::string(text);
}

// The number reading into `number`; false where there is none. (Not an optional: the hot path
// of a plan's numbers then passes the double in a register.)
static bool readNumberInto(const PlanValue* value, double& number) {
    // Numbers give their value, booleans 1 or 0, strings their decimal reading; a null pointer,
    // other kinds and strings that read as no number give false.
    if (value == nullptr) return false;
    if (value->isNumber()) {
        const PlanNumber token = value->numberValue();
        switch (token.kind) {
            case PlanNumber::Kind::Integer:
                number = static_cast<double>(token.integer);
                return true;
            case PlanNumber::Kind::Unsigned:
                number = static_cast<double>(token.unsignedInteger);
                return true;
            case PlanNumber::Kind::Floating:
                number = token.floating;
                return true;
        }
    }
    switch (value->kind()) {
        case PlanKind::Boolean:
            number = value->booleanValue() ? 1.0 : 0.0;
            return true;
        case PlanKind::String:
            // Through readDecimalText, so " 12 " reads as 12, while "nan", "inf" or "--1" read as
            // nothing.
            if (const auto text = readDecimalText(value->textValue())) {
                number = *text;
                return true;
            }
            return false;
        default:
            return false;
    }
}

std::optional<double> tryReadNumber(const PlanValue* value) {
    if (double number = 0.0; readNumberInto(value, number)) return number;
    return std::nullopt;
}

double readNumber(const PlanValue* value) {
    if (double number = 0.0; readNumberInto(value, number)) return number;
    throw ReadingFailure();
}

// Unlike readNumber, a string here must hold digits only: the string "1.5" throws, while the
// number 1.5 rounds half to even and gives 2.
std::int64_t readWholeNumber(const PlanValue* value) {
    if (value == nullptr) throw ReadingFailure();
    if (value->isNumber()) {
        const PlanNumber number = value->numberValue();
        switch (number.kind) {
            case PlanNumber::Kind::Integer:
                return number.integer;
            // The 64 bits taken as signed: from 2^63 up the values come out negative.
            case PlanNumber::Kind::Unsigned:
                return static_cast<std::int64_t>(number.unsignedInteger);
            case PlanNumber::Kind::Floating:
                break;
        }
        // Only Floating reaches this line; Integer and Unsigned have already returned.
        return roundedWhole(number.floating);
    }
    switch (value->kind()) {
        case PlanKind::Boolean:
            // A boolean reads as 1 or 0, as readNumberInto reads it as 1.0 or 0.0.
            return value->booleanValue() ? 1 : 0;
        case PlanKind::String:
            if (const auto number = readWholeText(value->textValue())) return *number;
            break;
        default:
            break;
    }
    // Reached for strings that readWholeText rejects and for every kind not handled above.
    throw ReadingFailure();
}

}  // namespace wayquill
