// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace wayquill {

// Decimal number texts, read locale-independently.

// The whole text as a decimal number: optional "-", digits with an optional "." (".5" and "5."
// included), optional exponent. A value beyond the range of a double gives nothing; a value too
// small for a double gives a zero of its sign.
std::optional<double> readDecimal(std::string_view text);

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

// The number reading of a plan string: bytes 0..32 before and after are ignored, then an optional
// "+" or "-" and a decimal number as for readDecimal. "nan", "inf" and the like give nothing.
std::optional<double> readDecimalText(std::string_view text);

// The whole-number reading of a plan string: bytes 0..32 before and after are ignored, then an
// optional "+" or "-" and digits only, within the signed 64-bit range.
std::optional<std::int64_t> readWholeText(std::string_view text);

}  // namespace wayquill
