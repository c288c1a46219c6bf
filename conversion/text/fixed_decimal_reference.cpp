// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/text/fixed_decimal_reference.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "conversion/text/number_text.h"

namespace wayquill {
namespace {

constexpr int kCutDigits = 21;
constexpr int kGeneralDigits = 15;
constexpr double kGeneralFrom = 1e18;  // exactly representable

// The exact decimal expansion of a positive finite value cut to 21 significant digits, half to
// even: the value is digits[0].digits[1..20] times 10^exponent.
struct CutDigits {
    std::string digits;
    int exponent = 0;
};

CutDigits cutTo21Digits(double magnitude) {
    // libstdc++ prints with a precision exactly, ties to even: "d.dddddddddddddddddddde+XX".
    char text[48];
    const auto result = std::to_chars(text, text + sizeof text, magnitude,
                                      std::chars_format::scientific, kCutDigits - 1);
    const std::string_view printed(text, static_cast<std::size_t>(result.ptr - text));
    const auto e = printed.find('e');
    CutDigits cut;
    cut.digits.reserve(kCutDigits);
    for (const char c : printed.substr(0, e))
        if (c != '.') cut.digits += c;
    std::string_view exponent = printed.substr(e + 1);
    const bool negative = exponent.front() == '-';
    exponent.remove_prefix(1);  // the sign is always there
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), cut.exponent);
    if (negative) cut.exponent = -cut.exponent;
    return cut;
}

// Half away from zero on the dropped digits; a dropped part of the form "4", nines, "8" or "9",
// one digit also counts as a half.
bool dropRoundsUp(std::string_view dropped) {
    if (dropped.empty()) return false;
    if (dropped.front() >= '5') return true;
    const std::size_t n = dropped.size();
    if (n < 4 || dropped.front() != '4') return false;
    const std::string_view nines = dropped.substr(1, n - 3);
    const char beforeLast = dropped[n - 2];
    return nines.find_first_not_of('9') == std::string_view::npos &&
           (beforeLast == '8' || beforeLast == '9');
}

// Adds one unit in the last place; true when the digits were all nines (they are now all zeros).
bool incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

void appendNonFinite(std::string& out, double value) {
    out += std::isnan(value) ? "Nan" : (value < 0 ? "-Inf" : "+Inf");
}

// General form: 15 significant digits, no trailing zeros, "E" and the exponent ("-2.5E20").
void appendGeneral(std::string& out, double value) {
    CutDigits cut = cutTo21Digits(std::fabs(value));
    std::string kept = cut.digits.substr(0, kGeneralDigits);
    if (dropRoundsUp(std::string_view(cut.digits).substr(kGeneralDigits)) &&
        incrementDigits(kept)) {
        kept.front() = '1';  // 999..9 became 1000..0: one more integer digit
        ++cut.exponent;
    }
    kept.erase(kept.find_last_not_of('0') + 1);
    if (value < 0) out += '-';
    out += kept.front();
    if (kept.size() > 1) {
        out += '.';
        out.append(kept, 1);
    }
    out += 'E';
    out += std::to_string(cut.exponent);
}

}  // namespace

void appendFixedDecimalReference(std::string& out, double value, int decimals) {
    decimals = clampedDecimals(decimals);
    if (!std::isfinite(value)) return appendNonFinite(out, value);
    const double magnitude = std::fabs(value);
    if (magnitude >= kGeneralFrom) return appendGeneral(out, value);

    // kept: the digits of the places 10^top down to 10^-decimals; dropped: the places below them
    // down to the last of the 21 digits, zeros above the leading digit included.
    std::string kept;
    std::string dropped;
    if (magnitude == 0) {
        kept.assign(static_cast<std::size_t>(decimals) + 1, '0');
    } else {
        const CutDigits cut = cutTo21Digits(magnitude);
        const auto digitAt = [&cut](int place) {
            const int index = cut.exponent - place;
            return index >= 0 && index < kCutDigits ? cut.digits[static_cast<std::size_t>(index)]
                                                    : '0';
        };
        for (int place = std::max(cut.exponent, 0); place >= -decimals; --place)
            kept += digitAt(place);
        for (int place = -decimals - 1; place >= cut.exponent - (kCutDigits - 1); --place)
            dropped += digitAt(place);
    }
    if (dropRoundsUp(dropped) && incrementDigits(kept)) kept.insert(kept.begin(), '1');

    const std::size_t integerDigits = kept.size() - static_cast<std::size_t>(decimals);
    const std::size_t firstShown = std::min(kept.find_first_not_of('0'), integerDigits - 1);
    if (value < 0 && kept.find_first_not_of('0') != std::string::npos) out += '-';
    out.append(kept, firstShown, integerDigits - firstShown);
    // No decimals, no point: the mask "0" has none either.
    if (decimals > 0) {
        out += '.';
        out.append(kept, integerDigits);
    }
}

std::string fixedDecimalReference(double value, int decimals) {
    std::string out;
    appendFixedDecimalReference(out, value, decimals);
    return out;
}

}  // namespace wayquill
