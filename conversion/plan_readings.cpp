// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/plan_readings.h"

#include <charconv>
#include <cmath>

#include "conversion/errors.h"
#include "conversion/exponent_text.h"
#include "conversion/number_text.h"
#include "conversion/plan_document.h"
#include "conversion/plan_reader_number.h"
#include "conversion/plan_value.h"

namespace wayquill {
namespace {

// 24 bytes hold any 64-bit integer in decimal, at most 20 digits and a sign; to_chars writes no
// terminator, so the string is built from the written range.
template <typename Integer>
std::string decimalText(Integer value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

// Rounds to the nearest whole number, a half to the even neighbour, whatever the rounding mode.
std::int64_t roundedWhole(double value) {
    // The negated test also sends NaN to the failure; plus and minus 2^63 pass here because the
    // fit is checked after rounding.
    if (!(value >= -9223372036854775808.0 && value <= 9223372036854775808.0))
        throw ReadingFailure();
    double whole = std::trunc(value);
    const double rest = value - whole;  // exact
    const double step = value < 0 ? -1.0 : 1.0;
    // Ties go to the even neighbour: 2.5 stays 2, 3.5 becomes 4, -3.5 becomes -4 since fmod keeps
    // the sign (-1), and -2.5 stays -2 since fmod gives -0.0, which equals 0.0.
    if (std::fabs(rest) > 0.5 || (std::fabs(rest) == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += step;
    // 2^63 itself does not fit; -2^63 does.
    if (whole >= 9223372036854775808.0) throw ReadingFailure();
    return static_cast<std::int64_t>(whole);
}

}  // namespace

// A null pointer and the kinds without text fall through to the throw.
std::string readText(const PlanValue* value) {
    if (value != nullptr) {
        switch (value->kind()) {
            case PlanKind::String:
                return std::string(value->textValue());
            case PlanKind::Integer:
                return decimalText(value->integerValue());
            case PlanKind::Unsigned:
                return decimalText(value->unsignedValue());
            case PlanKind::Floating:
                return exponentText(value->floatingValue());
            case PlanKind::Boolean:
                // Booleans read as "True" and "False", the same spelling tokenName gives.
                return value->booleanValue() ? "True" : "False";
            case PlanKind::Object:
            case PlanKind::Array:
            case PlanKind::Null:
            case PlanKind::Missing:
                break;
        }
    }
    throw ReadingFailure();
}

std::optional<double> tryReadNumber(const PlanValue* value) {
    if (value != nullptr) {
        switch (value->kind()) {
            case PlanKind::Integer:
                // Integers whose size exceeds 2^53 may round to the nearest double.
                return static_cast<double>(value->integerValue());
            case PlanKind::Unsigned:
                return static_cast<double>(value->unsignedValue());
            case PlanKind::Floating:
                return value->floatingValue();
            case PlanKind::Boolean:
                return value->booleanValue() ? 1.0 : 0.0;
            case PlanKind::String:
                return readDecimalText(value->textValue());
            case PlanKind::Object:
            case PlanKind::Array:
            case PlanKind::Null:
            case PlanKind::Missing:
                break;
        }
    }
    return std::nullopt;
}

double readNumber(const PlanValue* value) {
    if (const auto number = tryReadNumber(value)) return *number;
    throw ReadingFailure();
}

std::int64_t readWholeNumber(const PlanValue* value) {
    if (value != nullptr) {
        switch (value->kind()) {
            case PlanKind::Integer:
                return value->integerValue();
            // The 64 bits taken as signed: from 2^63 up the values come out negative.
            case PlanKind::Unsigned:
                return static_cast<std::int64_t>(value->unsignedValue());
            case PlanKind::Floating:
                return roundedWhole(value->floatingValue());
            case PlanKind::Boolean:
                return value->booleanValue() ? 1 : 0;
            case PlanKind::String:
                // A string without a whole-number reading falls to the break and so to the throw.
                if (const auto number = readWholeText(value->textValue())) return *number;
                break;
            case PlanKind::Object:
            case PlanKind::Array:
            case PlanKind::Null:
            case PlanKind::Missing:
                break;
        }
    }
    throw ReadingFailure();
}

}  // namespace wayquill
