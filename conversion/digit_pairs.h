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

// Writes the eight digits of n < 10^8 at `out`, as four pairs, leading zeros included. n / 10^6
// is held as a fixed-point number with 57 fraction bits: its whole part is the first pair, and
// each multiplication of the fraction by 100 brings the next pair into the whole part. The
// constant is 2^57 / 10^6 rounded up; its excess stays below one unit of the last pair for every
// n < 10^8 (the tests check all of them).
inline void writeEightDigits(char* out, std::uint32_t n) {
    constexpr std::uint64_t kFraction = (std::uint64_t{1} << 57) - 1;
    std::uint64_t fixed = n * std::uint64_t{144115188076};
    for (int pair = 0; pair < 4; ++pair) {
        std::memcpy(out + 2 * pair, &kDigitPairs[2 * (fixed >> 57)], 2);
        fixed = (fixed & kFraction) * 100;
    }
}

}  // namespace wayquill
