// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace wayquill {

// Exponent text form: "-"?, one digit, ".", sixteen digits, "E", sign, three exponent digits;
// the value rounded to 17 significant digits ("5.0500000000000000E+001").
std::string exponentText(double value);

}  // namespace wayquill
