// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/text/exponent_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace wayquill {

std::string exponentText(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "Nan" : (value < 0 ? "-Inf" : "+Inf");
    // to_chars gives the exactly rounded 17 significant digits as "d.dddddddddddddddde±XX".
    char digits[40];
    const double magnitude = std::fabs(value);
    // The digits are printed for the magnitude, and the sign is put back in front below.
    auto [end, ec] =
        std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::scientific, 16);
    std::string_view text(digits, static_cast<std::size_t>(end - digits));
    const auto e = text.find('e');
    // The exponent is read from the text after the 'e', with its sign.
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    std::string out;
    out.reserve(24);
    if (value < 0) out += '-';
    out += text.substr(0, e);
    out += 'E';
    // The exponent is always written with a sign and three digits. For example, 50.5 prints as
    // "5.0500000000000000e+01", which becomes "5.0500000000000000E+001". A double's exponent never
    // goes beyond 324 in size, so three digits are enough.
    out += exponent < 0 ? '-' : '+';
    const int shown = std::abs(exponent);
    out += static_cast<char>('0' + shown / 100);
    out += static_cast<char>('0' + shown / 10 % 10);
    out += static_cast<char>('0' + shown % 10);
    return out;
}

}  // namespace wayquill
