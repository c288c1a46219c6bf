// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wayquill {

// The plan dialect's tokens as they stand in the plan text, shared by the reader, which checks
// them, and the document's values, which read them again where they stand. Every scan stops at
// `limit` and at a NUL, which the document places after the text.

inline bool isPlanDigit(char c) { return c >= '0' && c <= '9'; }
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
// Whether readNumberToken gives a number, mostly without converting it.
bool isNumberToken(std::string_view token);

// Where the plain run of a string starting at `at` ends: at its quote, a backslash, a line break,
// a non-ASCII byte or `limit`. Control characters other than line breaks are plain.
inline const char* plainRunEnd(const char* at, const char* limit, char quote) {
    while (at != limit) {
        const char c = *at;
        if (c == quote || c == '\\' || c == '\n' || c == '\r' || (c & 0x80) != 0) break;
        ++at;
    }
    return at;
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
