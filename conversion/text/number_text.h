// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "conversion/text/digit_pairs.h"

namespace wayquill {

// Fixed-decimal text with exactly `decimals` decimals (the masks "0.000000000", "0.00", "0.0"):
// the exact value is cut to 21 significant digits (half to even), then rounded to the decimals
// half away from zero (a dropped part "4, nines, 8 or 9, one digit" also rounds up); "." always;
// no "-" on an all-zero result; magnitudes from 1e18 on in the general form ("1E18").
void appendFixedDecimal(std::string& out, double value, int decimals);
// The same text written at `out`, which has room for kFixedDecimalMaxLength characters; returns
// the end of the text, and may write scratch bytes after it, within the room. For builders of
// long texts that write into their own buffers.
inline constexpr std::size_t kFixedDecimalMaxLength = 48;
char* writeFixedDecimal(char* out, double value, int decimals);
// The same with the mask fixed when compiling (0 to 9 decimals), for the track point lines and
// the tables, which write hundreds of thousands of numbers; the general entry above calls it.
template <int Decimals>
char* writeFixedDecimal(char* out, double value);
std::string fixedDecimal(double value, int decimals);

// writeFixedDecimal<Decimals> for the values its first look (below) leaves: the exact way.
template <int Decimals>
char* writeFixedDecimalBeyondFirstLook(char* out, double value);

namespace fixed_decimal {

template <int Decimals>
inline constexpr std::uint64_t kScale = [] {
    static_assert(Decimals >= 0 && Decimals <= 9);
    std::uint64_t scale = 1;
    for (int i = 0; i < Decimals; ++i) scale *= 10;
    return scale;
}();

// The first look's bounds: scaled values from 2 up and below 1000 x 10^Decimals - 1, and off the
// nearest whole number by less than this, that is off k + 1/2 by more than 2^-12.
template <int Decimals>
inline constexpr double kFirstLookEnd = 1000.0 * static_cast<double>(kScale<Decimals>) - 1.0;
inline constexpr double kFirstLookFrom = 2.0;
inline constexpr double kFirstLookOff = 0.5 - 0x1p-12;
// Added to a value from 0 below 2^52 and taken away again, it rounds it to the nearest whole
// number.
inline constexpr double kRoundingShift = 0x1p52;

// A number scaled by 10^Decimals and rounded, split at the point: its whole part and the
// Decimals digits after the point, as one whole number below 10^Decimals.
struct ScaledParts {
    std::uint64_t whole;
    std::uint32_t decimals;
};

// The first look, in double arithmetic, for most numbers of a track or a table: |value| x
// 10^Decimals rounded to the nearest whole number, split into `parts`, where the look can tell
// that this is the text's rounding; false where it cannot. Scaled values lie in [2, 1000 x
// 10^Decimals - 1), so that the whole part stays below 1000 after rounding, and below 2^40: there
// the scaled product lies within 2^-13 of the exact one, and rounding to the nearest keeps it on
// the exact one's side of every k + 1/2. Where it lies off k + 1/2 by more than 2^-12, both round
// alike, and the rule's 21-digit cut matters only for exact values far nearer to k + 1/2 than
// that. (p + 2^52) - 2^52 rounds p to the nearest whole number; p minus that is exact. Not a
// number and the infinities fail the comparisons.
template <int Decimals>
inline bool firstLook(double value, ScaledParts& parts) {
    const double product = std::fabs(value) * static_cast<double>(kScale<Decimals>);
    if (!(product >= kFirstLookFrom && product < kFirstLookEnd<Decimals>)) return false;
    const double nearest = (product + kRoundingShift) - kRoundingShift;
    if (!(std::fabs(product - nearest) < kFirstLookOff)) return false;
    const auto scaled = static_cast<std::uint64_t>(static_cast<std::int64_t>(nearest));
    // Below 1000 x 10^Decimals, scaled / 2^Decimals fits 32 bits, and dividing that by
    // 5^Decimals (floor of a floor) is cheaper than a 64-bit division by 10^Decimals.
    constexpr auto kFivePower =
        static_cast<std::uint32_t>(kScale<Decimals> / (std::uint64_t{1} << Decimals));
    const std::uint32_t whole = static_cast<std::uint32_t>(scaled >> Decimals) / kFivePower;
    parts = {whole, static_cast<std::uint32_t>(scaled - std::uint64_t{whole} * kScale<Decimals>)};
    return true;
}

// The texts of the whole numbers below 1000 with the decimal point after them ("7.", "47.",
// "179."), four bytes each (the bytes after the point are scratch), and their lengths.
struct WholeAndPointTexts {
    std::array<std::array<char, 4>, 1000> texts{};
    std::array<std::uint8_t, 1000> lengths{};
};

inline constexpr WholeAndPointTexts kWholeAndPoint = [] {
    WholeAndPointTexts table;
    for (std::size_t whole = 0; whole < 1000; ++whole) {
        std::size_t length = 0;
        if (whole >= 100) table.texts[whole][length++] = static_cast<char>('0' + whole / 100);
        if (whole >= 10) table.texts[whole][length++] = static_cast<char>('0' + whole / 10 % 10);
        table.texts[whole][length++] = static_cast<char>('0' + whole % 10);
        table.texts[whole][length++] = '.';
        table.lengths[whole] = static_cast<std::uint8_t>(length);
    }
    return table;
}();

// writeWholeAndPoint for whole parts from 1000 up, out of line: the first look never gives them.
char* writeLargeWholeAndPoint(char* out, std::uint64_t whole);

// Writes a whole part below 10^18 and the decimal point after it, one four-byte copy below 1000
// (nearly every degree and metre); returns the place after the point.
inline char* writeWholeAndPoint(char* out, std::uint64_t whole) {
    if (whole < 1000) [[likely]] {
        std::memcpy(out, kWholeAndPoint.texts[whole].data(), 4);
        return out + kWholeAndPoint.lengths[whole];
    }
    return writeLargeWholeAndPoint(out, whole);
}

// The one digit layout of every fixed-decimal text: the whole part, the point and exactly
// Decimals decimals ("47.1" of {47, 1} with one decimal; no point with none); returns the end.
template <int Decimals>
inline char* writeScaled(char* out, ScaledParts parts) {
    out = writeWholeAndPoint(out, parts.whole);
    if constexpr (Decimals == 0) return out - 1;  // no point
    writeDigits<Decimals>(out, parts.decimals);
    return out + Decimals;
}

}  // namespace fixed_decimal

// The first look and the digit layout; everything else goes on to the exact way.
template <int Decimals>
inline char* writeFixedDecimal(char* out, double value) {
    if (fixed_decimal::ScaledParts parts{}; fixed_decimal::firstLook<Decimals>(value, parts))
        [[likely]] {
        if (std::signbit(value)) *out++ = '-';
        return fixed_decimal::writeScaled<Decimals>(out, parts);
    }
    return writeFixedDecimalBeyondFirstLook<Decimals>(out, value);
}

}  // namespace wayquill
