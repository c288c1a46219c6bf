// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/text/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "conversion/text/digit_pairs.h"
#include "conversion/text/fixed_decimal_reference.h"

// The fast formatter. For |v| = m * 2^-s (m < 2^53) and mask decimals d, the exact value of
// |v| * 10^d is q + f with q = (m * 10^d) >> s and the fraction f = remainder / 2^s. When q has
// k <= 18 digits, the 21-digit cut keeps all of q and the first D = 21 - k >= 3 digits of f, so the
// dropped part of the second rounding is those D digits, read as a whole number N (half to even
// from the rest of f, a carry out of them reaching q). The result is q + 1 exactly when
// N >= 5 * 10^(D-1) - 20 (first digit 5 or more, or "4", nines, "8"/"9", a digit; for D = 3,
// where that form cannot occur, N >= 500) or N = 10^D.
// - f >= 1/2 gives N >= 5 * 10^(D-1): always up.
// - f < 1/2 - 21 * 10^-D gives N <= 5 * 10^(D-1) - 21: always down.
// Between the two lies a band of width 21 * 10^-D below one half where the cut and the
// 4-9s rule decide; values there (and everything else not covered) go to the reference.
// f is known through its top 64 bits t = floor(f * 2^64): t >= 2^63 exactly when f >= 1/2, and
// t < 2^63 - ceil(21 * 10^-D * 2^64) - 1 proves f < 1/2 - 21 * 10^-D.

namespace wayquill {
namespace {

__extension__ typedef unsigned __int128 U128;  // GCC and Clang on 64-bit targets

constexpr std::array<std::uint64_t, 20> kPow10 = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

// kNearHalf[D]: the width, in units of 2^-64 and rounded outward, of the band below one half in
// which D dropped digits can still round up.
constexpr std::array<std::uint64_t, 21> kNearHalf = [] {
    std::array<std::uint64_t, 21> widths{};
    for (std::size_t digits = 3; digits < widths.size(); ++digits) {
        const U128 scaled = U128{21} << 64;
        const U128 unit = kPow10[digits - 1] * U128{10};
        widths[digits] = static_cast<std::uint64_t>((scaled + unit - 1) / unit) + 2;
    }
    return widths;
}();

constexpr double kGeneralFrom = 1e18;
constexpr int kMaxFastDigits = 18;
constexpr int kMaxShift = 100;  // beyond it q is 0 for every m < 2^53 and d <= 9

// The number of decimal digits of n >= 1.
int decimalDigits(std::uint64_t n) {
    const int guess = (std::bit_width(n) * 1233) >> 12;  // 1233 / 4096 just above log10(2)
    return guess + (n >= kPow10[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// The exact way past the first look (number_text.h): writes the text and returns its end, or
// returns nullptr for the reference.
template <int Decimals>
char* tryWriteExact(char* p, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t stored = bits & ((std::uint64_t{1} << 52) - 1);

    if (biased == 0) {
        if (stored != 0) return nullptr;                         // subnormal
        return fixed_decimal::writeScaled<Decimals>(p, {0, 0});  // either zero, no sign
    }
    if (!(value < kGeneralFrom && value > -kGeneralFrom)) return nullptr;  // also inf and nan

    const std::uint64_t m = stored | (std::uint64_t{1} << 52);
    const int e = biased - 1075;
    if (negative) *p++ = '-';
    if (e >= 0) {  // a whole number below 10^18: exact, nothing dropped
        p = fixed_decimal::writeWholeAndPoint(p, m << e);
        if constexpr (Decimals == 0) return p - 1;  // no point
        std::memset(p, '0', Decimals);
        return p + Decimals;
    }
    const int shift = -e;
    if (shift > kMaxShift) return nullptr;
    const U128 scaled = U128{m} * kPow10[Decimals];
    // q = floor(scaled / 2^shift) and t, the top 64 bits of the fraction.
    std::uint64_t q = 0;
    std::uint64_t top = 0;
    if (shift < 64) {
        // The usual case (magnitudes from 2^-11 up): shifts of the two 64-bit halves, much
        // cheaper than 128-bit shifts, which must allow for counts of 64 and more.
        const auto low = static_cast<std::uint64_t>(scaled);
        const auto high = static_cast<std::uint64_t>(scaled >> 64);
        if ((high >> shift) != 0) return nullptr;  // q of 2^64 or more
        q = (high << (64 - shift)) | (low >> shift);
        top = low << (64 - shift);
    } else {
        q = static_cast<std::uint64_t>(scaled >> shift);  // scaled < 2^83, so q < 2^19
        top = static_cast<std::uint64_t>((scaled & ((U128{1} << shift) - 1)) >> (shift - 64));
    }
    if (q == 0 || q >= kPow10[kMaxFastDigits]) return nullptr;
    if (top < kHalf && top >= kHalf - kNearHalf[3]) {  // within the widest band: look closer
        const auto dropped = static_cast<std::size_t>(21 - decimalDigits(q));
        if (top >= kHalf - kNearHalf[dropped]) return nullptr;
    }
    // From one half up: the top bit. Added rather than branched on, as the fraction bits of
    // coordinates are as good as random, and so would be the branch.
    q += top >> 63;
    const std::uint64_t whole = q / kPow10[Decimals];
    return fixed_decimal::writeScaled<Decimals>(
        p, {whole, static_cast<std::uint32_t>(q - whole * kPow10[Decimals])});
}

char* writeReference(char* out, double value, int decimals) {
    std::string text;
    appendFixedDecimalReference(text, value, decimals);
    // At most 30 characters ("-", 19 digits, ".", 9 decimals); the general form is shorter.
    return std::copy_n(text.data(), std::min(text.size(), kFixedDecimalMaxLength), out);
}

}  // namespace

char* fixed_decimal::writeLargeWholeAndPoint(char* out, std::uint64_t whole) {
    out = std::to_chars(out, out + 20, whole).ptr;
    *out = '.';
    return out + 1;
}

char* writeFixedDecimal(char* out, double value, int decimals) {
    switch (clampedDecimals(decimals)) {
        case 0:
            return writeFixedDecimal<0>(out, value);
        case 1:
            return writeFixedDecimal<1>(out, value);
        case 2:
            return writeFixedDecimal<2>(out, value);
        case 3:
            return writeFixedDecimal<3>(out, value);
        case 4:
            return writeFixedDecimal<4>(out, value);
        case 5:
            return writeFixedDecimal<5>(out, value);
        case 6:
            return writeFixedDecimal<6>(out, value);
        case 7:
            return writeFixedDecimal<7>(out, value);
        case 8:
            return writeFixedDecimal<8>(out, value);
        default:
            return writeFixedDecimal<9>(out, value);
    }
}

template <int Decimals>
char* writeFixedDecimalBeyondFirstLook(char* out, double value) {
    if (char* end = tryWriteExact<Decimals>(out, value)) return end;
    return writeReference(out, value, Decimals);
}

template char* writeFixedDecimalBeyondFirstLook<0>(char* out, double value);
template char* writeFixedDecimalBeyondFirstLook<1>(char* out, double value);
template char* writeFixedDecimalBeyondFirstLook<2>(char* out, double value);
template char* writeFixedDecimalBeyondFirstLook<3>(char* out, double value);
template char* writeFixedDecimalBeyondFirstLook<4>(char* out, double value);
template char* writeFixedDecimalBeyondFirstLook<5>(char* out, double value);
template char* writeFixedDecimalBeyondFirstLook<6>(char* out, double value);
template char* writeFixedDecimalBeyondFirstLook<7>(char* out, double value);
template char* writeFixedDecimalBeyondFirstLook<8>(char* out, double value);
template char* writeFixedDecimalBeyondFirstLook<9>(char* out, double value);

void appendFixedDecimal(std::string& out, double value, int decimals) {
    char text[kFixedDecimalMaxLength];
    out.append(text, writeFixedDecimal(text, value, decimals));
}

std::string fixedDecimal(double value, int decimals) {
    std::string out;
    appendFixedDecimal(out, value, decimals);
    return out;
}

}  // namespace wayquill
