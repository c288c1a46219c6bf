// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/reading/plan_reader_number.h"

namespace wayquill {

// The plan dialect's tokens as they stand in the plan text, shared by the reader, which checks
// them, and the document's values, which read them again where they stand. Every scan stops at
// `limit` and at a NUL, which the document places after the text.

// The first character of a number token.
inline bool isNumberStart(char c) { return isPlanDigit(c) || c == '-' || c == '.'; }
inline bool isPlanWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
inline bool isPlanWordChar(char c) { return isPlanWordStart(c) || isPlanDigit(c); }

// The end of the number token that begins at `at` (with "-", "." or a digit): digits; a "." only
// when a digit or an exponent mark follows it, and then all digits, "e", "E", "+" and "-" after
// it; an exponent mark with one optional sign and its digits.
const char* numberTokenEnd(const char* at, const char* limit);
// The end of the bare word that begins at `at` (a letter or "_").
const char* wordTokenEnd(const char* at, const char* limit);

enum class PlanLiteral : std::uint8_t { None, True, False, Null };
// The literal a bare word spells, in any letter case.
PlanLiteral literalOf(std::string_view word);

// A number token read as the document holds it: whole numbers within the 64-bit ranges stay whole,
// everything else becomes a double. Nothing for a token that is no number or lies beyond the
// range of a double.
struct PlanNumber {
    enum class Kind : std::uint8_t { Integer, Unsigned, Floating } kind;
    union {
        std::int64_t integer;
        std::uint64_t unsignedInteger;
        double floating;
    };
};
std::optional<PlanNumber> readNumberToken(std::string_view token);
// The number token that begins at `at`, as readNumberToken reads it; the token must be one it
// reads. Plain numbers (scanPlainNumber), the numbers of nearly every plan, are read in the same
// pass that finds the token's end, which the NUL after the text ends at the latest.
PlanNumber readNumberAt(const char* at, const char* limit);
// Whether readNumberToken gives a number.
bool isNumberToken(std::string_view token);

// The bytes that may end the plain run of a string: both quotes, the backslash, the line breaks,
// every byte of a character other than ASCII, and NUL, the end of the text. One look-up a byte:
// the runs are most of a plan.
inline constexpr std::array<bool, 256> kStringRunStops = [] {
    std::array<bool, 256> stops{};
    for (const unsigned char c : {'"', '\'', '\\', '\n', '\r', '\0'}) stops[c] = true;
    for (std::size_t c = 0x80; c < stops.size(); ++c) stops[c] = true;
    return stops;
}();

// Whether `text` is all plain run: quoted, it stands in a plan as it reads.
constexpr bool isPlainText(std::string_view text) {
    for (const char c : text)
        if (kStringRunStops[static_cast<unsigned char>(c)]) return false;
    return true;
}

// Where the plain run of a string whose opening quote is `quote` ends, from `at`: at its closing
// quote, a backslash, a line break, a non-ASCII byte or `limit`. Control characters other than line
// breaks and the other quote are plain. The byte at `limit` must be a NUL (the one after the text),
// unless the string is one the reader checked, whose closing quote comes before: the search for a
// stop then needs no look at the limit.
inline const char* plainRunEnd(const char* at, const char* limit, char quote) {
#if defined(__SSE2__)
    // Sixteen bytes at a time while as many stand before the limit. Within the text the other
    // quote and NUL are plain, so only the stops that end the run need a look.
    const __m128i quotes = _mm_set1_epi8(quote);
    const __m128i backslashes = _mm_set1_epi8('\\');
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    const __m128i carriageReturns = _mm_set1_epi8('\r');
    while (limit - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i stops = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quotes), _mm_cmpeq_epi8(bytes, backslashes)),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeeds), _mm_cmpeq_epi8(bytes, carriageReturns)));
        // The byte's top bit: a byte of a character other than ASCII.
        const auto mask =
            static_cast<unsigned>(_mm_movemask_epi8(stops) | _mm_movemask_epi8(bytes));
        if (mask != 0) return at + std::countr_zero(mask);
        at += 16;
    }
#endif
    for (;;) {
        while (!kStringRunStops[static_cast<unsigned char>(*at)]) ++at;
        if (at == limit || *at == quote) return at;
        const char c = *at;
        if (c != '"' && c != '\'' && c != '\0') return at;
        ++at;  // the other quote or a NUL within the text: plain
    }
}

// How reading a string token ended: after its closing quote, or at a fault.
struct PlanStringEnd {
    enum class Fault : std::uint8_t {
        None,
        BadEscape,  // `at` is the character that cannot follow the backslash or be a hex digit
        LineEnd,    // the line or the input ended before the closing quote
    } fault = Fault::None;
    const char* at = nullptr;
};
// Reads the string token whose opening quote stands at `quote`. Its text, escapes resolved (a pair
// of \u escapes forming a surrogate pair as its one character, a lone half and every byte sequence
// that is no valid UTF-8 as U+FFFD), is appended to `text` when one is given.
PlanStringEnd readStringToken(const char* quote, const char* limit, std::string* text);

}  // namespace wayquill
