// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace wayquill {

// Decimal number texts, read locale-independently.

inline bool isPlanDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number `digits` x 10^-`decimals` into `value` when both parts are exact doubles
// (`digits` up to 2^53, `decimals` up to 22): then one division gives it correctly rounded, as
// readDecimal does. False otherwise.
inline bool exactDecimal(std::uint64_t digits, std::size_t decimals, double& value) {
    constexpr std::uint64_t kExactUpTo = std::uint64_t{1} << 53;
    // Static: a table built on the stack at every call would cost as much as the reading.
    static constexpr std::array<double, 23> kPowersOfTen = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (digits > kExactUpTo || decimals >= kPowersOfTen.size()) return false;
    value = static_cast<double>(digits) / kPowersOfTen[decimals];
    return true;
}

// Plain numbers: "-"? digits, then a "." and digits or nothing, and no ".", exponent mark or sign
// after them (where a number token reads on): nearly every number of a plan. The one scan of them
// serves the reader's scanner, which takes them without a further check, and the document's
// values and readings, which read most of them without the general parser. Their limits:
namespace plain_number {
// At most this many characters: surely within a double's range (10^300 < 1.8 x 10^308).
inline constexpr std::size_t kMostLength = 300;
// At most this many digits, point aside: any of them fit 64 bits.
inline constexpr std::size_t kMostDigits = 19;
// At most this many digits and no point: any of them stay below 2^63, a signed 64-bit number.
inline constexpr std::size_t kMostWholeDigits = 18;
}  // namespace plain_number

struct PlainNumber {
    const char* end = nullptr;  // after the last digit; nullptr where no plain number begins
    bool negative = false;
    std::size_t digitCount = 0;  // before and after the point
    std::size_t decimals = 0;    // the digits after the point
    // The digits as one whole number, point aside; the low 64 bits beyond kMostDigits digits.
    std::uint64_t digits = 0;

    // Surely a number: short enough to lie within a double's range.
    bool surelyNumber(const char* at) const {
        return end != nullptr && static_cast<std::size_t>(end - at) <= plain_number::kMostLength;
    }
    // A whole number of at most kMostWholeDigits digits, a signed 64-bit number whatever they are.
    bool shortWhole() const {
        return end != nullptr && decimals == 0 && digitCount <= plain_number::kMostWholeDigits;
    }
    // Its value into `value` where the digits and the power of ten are exact doubles
    // (exactDecimal), as readDecimal reads it; false otherwise.
    bool exactValue(double& value) const {
        if (end == nullptr || digitCount > plain_number::kMostDigits ||
            !exactDecimal(digits, decimals, value))
            return false;
        if (negative) value = -value;
        return true;
    }
};

// Scans the plain number that begins at `at`. The scan stops at the first byte after the digits
// that is no digit: such a byte must follow, as the NUL after a plan text does.
inline PlainNumber scanPlainNumber(const char* at) {
    PlainNumber number;
    const char* p = at;
    number.negative = *p == '-';
    if (number.negative) ++p;
    if (!isPlanDigit(*p)) return number;
    const char* const wholeStart = p;
    for (; isPlanDigit(*p); ++p)
        number.digits = number.digits * 10 + static_cast<unsigned>(*p - '0');
    if (*p == '.') {
        if (!isPlanDigit(p[1])) return number;
        const char* const decimalsStart = ++p;
        for (; isPlanDigit(*p); ++p)
            number.digits = number.digits * 10 + static_cast<unsigned>(*p - '0');
        number.decimals = static_cast<std::size_t>(p - decimalsStart);
    }
    if (*p == '.' || *p == 'e' || *p == 'E' || *p == '+' || *p == '-') return number;
    number.digitCount = static_cast<std::size_t>(p - wholeStart) - (number.decimals > 0 ? 1 : 0);
    number.end = p;
    return number;
}

// The whole text as a decimal number: optional "-", digits with an optional "." (".5" and "5."
// included), optional exponent. A value beyond the range of a double gives nothing; a value too
// small for a double gives a zero of its sign.
std::optional<double> readDecimal(std::string_view text);

// The number reading of a plan string: bytes 0..32 before and after are ignored, then an optional
// "+" or "-" and a decimal number as for readDecimal. "nan", "inf" and the like give nothing.
std::optional<double> readDecimalText(std::string_view text);

// The whole-number reading of a plan string: bytes 0..32 before and after are ignored, then an
// optional "+" or "-" and digits only, within the signed 64-bit range.
std::optional<std::int64_t> readWholeText(std::string_view text);

}  // namespace wayquill
