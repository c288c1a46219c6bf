// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace wayquill {

// "00" to "99": number texts are written two digits per division.
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// "0000" to "9999": the last eight digits of a nine-decimal text, the most frequent digits of a
// track, are two look-ups.
inline constexpr std::array<std::array<char, 4>, 10000> kDigitQuads = [] {
    std::array<std::array<char, 4>, 10000> quads{};
    for (std::size_t i = 0; i < quads.size(); ++i) {
        quads[i] = {static_cast<char>('0' + i / 1000), static_cast<char>('0' + i / 100 % 10),
                    static_cast<char>('0' + i / 10 % 10), static_cast<char>('0' + i % 10)};
    }
    return quads;
}();

// Writes the eight digits of n < 10^8 at `out`, leading zeros included.
inline void writeEightDigits(char* out, std::uint32_t n) {
    const std::uint32_t high = n / 10000;
    std::memcpy(out, kDigitQuads[high].data(), 4);
    std::memcpy(out + 4, kDigitQuads[n - high * 10000].data(), 4);
}

// Writes the `Count` digits of n < 10^Count at `out`, leading zeros included: eight as above (and
// one before them), fewer as pairs split off from the end.
template <int Count>
inline void writeDigits(char* out, std::uint32_t n) {
    static_assert(Count >= 0 && Count <= 9);
    if constexpr (Count == 9) {
        const std::uint32_t first = n / 100'000'000;
        out[0] = static_cast<char>('0' + first);
        writeEightDigits(out + 1, n - first * 100'000'000);
    } else if constexpr (Count == 8) {
        writeEightDigits(out, n);
    } else {
        for (int left = Count; left >= 2; left -= 2) {
            const std::uint32_t rest = n / 100;
            std::memcpy(out + left - 2, &kDigitPairs[2 * (n - rest * 100)], 2);
            n = rest;
        }
        if constexpr (Count % 2 == 1) out[0] = static_cast<char>('0' + n);
    }
}

}  // namespace wayquill
