// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace wayquill {

// The masks have at most nine decimals; other counts are brought into 0..9.
constexpr int clampedDecimals(int decimals) {
    return decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals);
}

// The fixed-decimal text of `value` (see number_text.h), computed the straightforward way from
// the exact digit string; the reference that the fast formatter is tested against.
std::string fixedDecimalReference(double value, int decimals);

// Appends the fixed-decimal text of `value` the straightforward way, from the exact 21-digit
// string. The fast formatter hands every value it cannot prove over to this one.
void appendFixedDecimalReference(std::string& out, double value, int decimals);

}  // namespace wayquill
