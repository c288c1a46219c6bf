// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "conversion/number_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wayquill {
namespace nine_decimal_pair {

// Both numbers one after the other.
template <std::size_t Size>
inline char* writeEach(char* out, double first, const char (&between)[Size], double second) {
    out = writeFixedDecimal<9>(out, first);
    std::memcpy(out, between, Size - 1);
    return writeFixedDecimal<9>(out + Size - 1, second);
}

#if defined(__SSE2__)

// The eight digits of two numbers below 10^8 at once: the low eight bytes of the result hold the
// first's, the high eight the second's, as text. Each number is split into two halves below 10^4
// (t * 3518437209 >> 45 is t / 10^4 for t < 10^8), each half into two pairs below 100
// (h * 5243 >> 19 is h / 100 for h < 10^4), each pair into tens and ones (p * 6554 >> 16 is p / 10
// for p < 100); the tests check every t below 10^8.
inline __m128i eightDigitsOfTwo(std::uint32_t first, std::uint32_t second) {
    const __m128i numbers = _mm_set_epi64x(second, first);
    const __m128i high = _mm_srli_epi64(
        _mm_mul_epu32(numbers, _mm_set1_epi32(static_cast<int>(std::uint32_t{3518437209}))), 45);
    const __m128i low = _mm_sub_epi32(numbers, _mm_mul_epu32(high, _mm_set1_epi32(10000)));
    // 16-bit lanes: the first's high and low half, the second's high and low half.
    const __m128i halves =
        _mm_shuffle_epi32(_mm_or_si128(high, _mm_slli_epi64(low, 16)), _MM_SHUFFLE(3, 1, 2, 0));
    const __m128i hundreds = _mm_srli_epi16(_mm_mulhi_epu16(halves, _mm_set1_epi16(5243)), 3);
    const __m128i rests = _mm_sub_epi16(halves, _mm_mullo_epi16(hundreds, _mm_set1_epi16(100)));
    // The eight pairs in the order of the text, one a lane.
    const __m128i pairs = _mm_unpacklo_epi16(hundreds, rests);
    const __m128i tens = _mm_mulhi_epu16(pairs, _mm_set1_epi16(6554));
    const __m128i ones = _mm_sub_epi16(pairs, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
    return _mm_add_epi8(_mm_or_si128(tens, _mm_slli_epi16(ones, 8)), _mm_set1_epi8('0'));
}

#endif

}  // namespace nine_decimal_pair

#if defined(__SSE2__)

// Writes `first` and `second` with 9 decimals (writeFixedDecimal<9>), the literal `between` in
// between, and returns the end; the track point lines write their coordinates so. The first look
// of writeFixedDecimal<9> for both numbers together, two to a register; where either needs more,
// both take writeFixedDecimal<9>. May write scratch bytes after the text, within room for twice
// kFixedDecimalMaxLength and the literal.
template <std::size_t Size>
inline char* writeNineDecimalPair(char* out, double first, const char (&between)[Size],
                                  double second) {
    const __m128d values = _mm_set_pd(second, first);
    const __m128d signBits = _mm_set1_pd(-0.0);
    const __m128d product =
        _mm_mul_pd(_mm_andnot_pd(signBits, values), _mm_set1_pd(fixed_decimal::kScale<9>));
    const __m128d rounding = _mm_set1_pd(fixed_decimal::kRoundingShift);
    const __m128d shifted = _mm_add_pd(product, rounding);
    const __m128d off = _mm_andnot_pd(signBits, _mm_sub_pd(product, _mm_sub_pd(shifted, rounding)));
    const __m128d inLook =
        _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(product, _mm_set1_pd(fixed_decimal::kFirstLookFrom)),
                              _mm_cmplt_pd(product, _mm_set1_pd(fixed_decimal::kFirstLookEnd<9>))),
                   _mm_cmplt_pd(off, _mm_set1_pd(fixed_decimal::kFirstLookOff)));
    if (_mm_movemask_pd(inLook) != 3) [[unlikely]]
        return nine_decimal_pair::writeEach(out, first, between, second);
    const int signs = _mm_movemask_pd(values);
    constexpr std::uint64_t kLow52 = (std::uint64_t{1} << 52) - 1;
    const __m128i bits = _mm_castpd_si128(shifted);
    const std::uint64_t scaledFirst = static_cast<std::uint64_t>(_mm_cvtsi128_si64(bits)) & kLow52;
    const std::uint64_t scaledSecond =
        static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(bits, bits))) & kLow52;
    const std::uint64_t tenthsFirst = scaledFirst / 100'000'000;
    const std::uint64_t tenthsSecond = scaledSecond / 100'000'000;
    const __m128i digits = nine_decimal_pair::eightDigitsOfTwo(
        static_cast<std::uint32_t>(scaledFirst - tenthsFirst * 100'000'000),
        static_cast<std::uint32_t>(scaledSecond - tenthsSecond * 100'000'000));

    if ((signs & 1) != 0) *out++ = '-';
    out = fixed_decimal::writeTenths(out, tenthsFirst);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), digits);
    std::memcpy(out + 8, between, Size - 1);
    out += 8 + Size - 1;
    if ((signs & 2) != 0) *out++ = '-';
    out = fixed_decimal::writeTenths(out, tenthsSecond);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpackhi_epi64(digits, digits));
    return out + 8;
}

#else

template <std::size_t Size>
inline char* writeNineDecimalPair(char* out, double first, const char (&between)[Size],
                                  double second) {
    return nine_decimal_pair::writeEach(out, first, between, second);
}

#endif

}  // namespace wayquill
