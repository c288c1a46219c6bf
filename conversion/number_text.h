// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "conversion/digit_pairs.h"

namespace wayquill {

// Fixed-decimal text with exactly `decimals` decimals (the masks "0.000000000", "0.00", "0.0"):
// the exact value is cut to 21 significant digits (half to even), then rounded to the decimals
// half away from zero (a dropped part "4, nines, 8 or 9, one digit" also rounds up); "." always;
// no "-" on an all-zero result; magnitudes from 1e18 on in the general form ("1E18").
void appendFixedDecimal(std::string& out, double value, int decimals);
// The same text written at `out`, which has room for kFixedDecimalMaxLength characters; returns
// the end of the text. For builders of long texts that write into their own buffers.
inline constexpr std::size_t kFixedDecimalMaxLength = 48;
char* writeFixedDecimal(char* out, double value, int decimals);
// The same with the mask fixed when compiling (1, 2 or 9 decimals), for the track point lines and
// the waypoint table, which write hundreds of thousands of numbers. It may write scratch bytes
// after the text, within the room.
template <int Decimals>
char* writeFixedDecimal(char* out, double value);
std::string fixedDecimal(double value, int decimals);

// writeFixedDecimal<Decimals> for the values its inline first look (below) leaves.
template <int Decimals>
char* writeFixedDecimalBeyondFirstLook(char* out, double value);

namespace fixed_decimal {

template <int Decimals>
inline constexpr double kScale = Decimals == 9   ? 1e9
                                 : Decimals == 2 ? 1e2
                                                 : 1e1;

// The first look's bounds: scaled values from 2 up and below 1000 x 10^Decimals - 1, and off the
// nearest whole number by less than this, that is off k + 1/2 by more than 2^-12.
template <int Decimals>
inline constexpr double kFirstLookEnd = 1000.0 * kScale<Decimals> - 1.0;
inline constexpr double kFirstLookFrom = 2.0;
inline constexpr double kFirstLookOff = 0.5 - 0x1p-12;
// Added to a value from 0 below 2^52 and taken away again, it rounds it to the nearest whole
// number; the sum holds that number in its low 52 bits.
inline constexpr double kRoundingShift = 0x1p52;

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

// Writes a whole number below 1000 and the decimal point after it, as one four-byte copy; returns
// the place after the point.
inline char* writeSmallWholeAndPoint(char* out, std::uint32_t whole) {
    std::memcpy(out, kWholeAndPoint.texts[whole].data(), 4);
    return out + kWholeAndPoint.lengths[whole];
}

// Writes a number of tenths below 10000 as its whole part, the point and one decimal ("47.1" of
// 471); returns the end. The nine-decimal texts write their first decimal so, before eight more.
inline char* writeTenths(char* out, std::uint64_t tenths) {
    const auto whole = static_cast<std::uint32_t>(tenths / 10);
    out = writeSmallWholeAndPoint(out, whole);
    out[0] = static_cast<char>('0' + (static_cast<std::uint32_t>(tenths) - whole * 10));
    return out + 1;
}

}  // namespace fixed_decimal

// Most numbers of a track or a table, inline: magnitudes whose scaled value lies in [2, 1000 *
// 10^Decimals - 1), so that the whole part stays below 1000 after rounding, in double arithmetic.
// There the scaled product lies within 2^-13 of the exact one, and rounding to the nearest keeps it
// on the exact one's side of every k + 1/2: where it lies off k + 1/2 by more than 2^-12, both
// round alike, and the rule's 21-digit cut matters only for exact values far nearer to k + 1/2 than
// that. (p + 2^52) - 2^52 rounds p to the nearest whole number; p minus that is exact. Everything
// else, not a number and the infinities too, goes on.
template <int Decimals>
inline char* writeFixedDecimal(char* out, double value) {
    static_assert(Decimals == 1 || Decimals == 2 || Decimals == 9);
    constexpr double scale = fixed_decimal::kScale<Decimals>;
    const double product = std::fabs(value) * scale;
    if (product >= fixed_decimal::kFirstLookFrom &&
        product < fixed_decimal::kFirstLookEnd<Decimals>) [[likely]] {
        const double nearest =
            (product + fixed_decimal::kRoundingShift) - fixed_decimal::kRoundingShift;
        if (std::fabs(product - nearest) < fixed_decimal::kFirstLookOff) [[likely]] {
            const auto scaled = static_cast<std::uint64_t>(static_cast<std::int64_t>(nearest));
            if (std::signbit(value)) *out++ = '-';
            if constexpr (Decimals == 9) {
                // The whole part and one decimal, then eight decimals.
                const std::uint64_t tenths = scaled / 100'000'000;
                out = fixed_decimal::writeTenths(out, tenths);
                writeEightDigits(out, static_cast<std::uint32_t>(scaled - tenths * 100'000'000));
                return out + 8;
            } else if constexpr (Decimals == 2) {
                const auto whole = static_cast<std::uint32_t>(scaled / 100);
                out = fixed_decimal::writeSmallWholeAndPoint(out, whole);
                std::memcpy(
                    out, &kDigitPairs[2 * (static_cast<std::uint32_t>(scaled) - whole * 100)], 2);
                return out + 2;
            } else {
                return fixed_decimal::writeTenths(out, scaled);
            }
        }
    }
    return writeFixedDecimalBeyondFirstLook<Decimals>(out, value);
}

}  // namespace wayquill
