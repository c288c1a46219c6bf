// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "conversion/digit_pairs.h"
#include "conversion/fixed_decimal_reference.h"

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

// Writes exactly `Count` digits of n (n < 10^Count) ending just before `end`.
template <int Count>
void writeDigitsBefore(char* end, std::uint64_t n) {
    for (int left = Count; left >= 2; left -= 2) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        end -= 2;
        end[0] = kDigitPairs[pair];
        end[1] = kDigitPairs[pair + 1];
    }
    if constexpr (Count % 2 == 1) end[-1] = static_cast<char>('0' + n);
}

// Writes the whole part of a number.
char* writeWhole(char* p, std::uint64_t whole) {
    if (whole < 10) {  // degrees and metres mostly have one to three integer digits
        *p = static_cast<char>('0' + whole);
        return p + 1;
    }
    if (whole < 100) {
        std::memcpy(p, &kDigitPairs[2 * whole], 2);
        return p + 2;
    }
    if (whole < 1000) {
        *p = static_cast<char>('0' + whole / 100);
        std::memcpy(p + 1, &kDigitPairs[2 * (whole % 100)], 2);
        return p + 3;
    }
    return std::to_chars(p, p + 20, whole).ptr;
}

// Writes q with the point before its last Decimals digits, at least one integer digit.
template <int Decimals>
char* writeScaled(char* p, std::uint64_t q) {
    constexpr std::uint64_t scale = kPow10[Decimals];
    if constexpr (Decimals == 9) {
        // The last eight digits are split off first, so that their conversion, the longest
        // chain of steps, starts as early as it can; the rest is the whole part and one decimal.
        const std::uint64_t rest = q / 100000000;
        p = writeWhole(p, rest / 10);
        p[0] = '.';
        p[1] = static_cast<char>('0' + rest % 10);
        writeEightDigits(p + 2, static_cast<std::uint32_t>(q % 100000000));
        return p + 10;
    } else if constexpr (Decimals > 0) {
        p = writeWhole(p, q / scale);
        *p = '.';
        p += Decimals + 1;
        writeDigitsBefore<Decimals>(p, q % scale);
        return p;
    } else {
        return writeWhole(p, q);
    }
}

// Writes the text and returns its end, or returns nullptr for the reference.
template <int Decimals>
char* tryWriteFast(char* p, double value) {
    // Most values first, in double arithmetic. Below 2^40 the product lies within 2^-14 of the
    // exact one, and rounding to the nearest keeps it on the exact one's side of every k + 1/2:
    // where its fraction lies off one half (by more than 2^-12, for a margin), both round alike.
    // The rule's 21-digit cut matters only for exact values far nearer to one half than that
    // rounding's step, whose product is one half exactly. From 2 up the result is never all
    // zeros. Not a number and the infinities fail the comparisons and take the exact path.
    const double product = std::fabs(value) * static_cast<double>(kPow10[Decimals]);
    if (product >= 2.0 && product < 0x1p40) {
        const auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(product));
        const double fraction = product - static_cast<double>(whole);
        if (std::fabs(fraction - 0.5) > 0x1p-12) {
            if (std::signbit(value)) *p++ = '-';
            return writeScaled<Decimals>(p, whole + (fraction > 0.5 ? 1 : 0));
        }
    }
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t stored = bits & ((std::uint64_t{1} << 52) - 1);

    if (biased == 0) {
        if (stored != 0) return nullptr;     // subnormal
        return writeScaled<Decimals>(p, 0);  // either zero, no sign
    }
    if (!(value < kGeneralFrom && value > -kGeneralFrom)) return nullptr;  // also inf and nan

    const std::uint64_t m = stored | (std::uint64_t{1} << 52);
    const int e = biased - 1075;
    if (negative) *p++ = '-';
    if (e >= 0) {  // a whole number below 10^18: exact, nothing dropped
        p = std::to_chars(p, p + 20, m << e).ptr;
        if constexpr (Decimals > 0) {
            *p++ = '.';
            for (int i = 0; i < Decimals; ++i) *p++ = '0';
        }
        return p;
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
    return writeScaled<Decimals>(p, q);
}

char* tryWriteFast(char* p, double value, int decimals) {
    switch (decimals) {
        case 0:
            return tryWriteFast<0>(p, value);
        case 1:
            return tryWriteFast<1>(p, value);
        case 2:
            return tryWriteFast<2>(p, value);
        case 3:
            return tryWriteFast<3>(p, value);
        case 4:
            return tryWriteFast<4>(p, value);
        case 5:
            return tryWriteFast<5>(p, value);
        case 6:
            return tryWriteFast<6>(p, value);
        case 7:
            return tryWriteFast<7>(p, value);
        case 8:
            return tryWriteFast<8>(p, value);
        default:
            return tryWriteFast<9>(p, value);
    }
}

char* writeReference(char* out, double value, int decimals) {
    std::string text;
    appendFixedDecimalReference(text, value, decimals);
    // At most 30 characters ("-", 19 digits, ".", 9 decimals); the general form is shorter.
    return std::copy_n(text.data(), std::min(text.size(), kFixedDecimalMaxLength), out);
}

}  // namespace

char* writeFixedDecimal(char* out, double value, int decimals) {
    decimals = clampedDecimals(decimals);
    if (char* end = tryWriteFast(out, value, decimals)) return end;
    return writeReference(out, value, decimals);
}

template <int Decimals>
char* writeFixedDecimalBeyondFirstLook(char* out, double value) {
    if (char* end = tryWriteFast<Decimals>(out, value)) return end;
    return writeReference(out, value, Decimals);
}

template char* writeFixedDecimalBeyondFirstLook<1>(char* out, double value);
template char* writeFixedDecimalBeyondFirstLook<2>(char* out, double value);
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
