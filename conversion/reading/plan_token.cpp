// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/reading/plan_token.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "conversion/reading/plan_reader_number.h"
#include "conversion/text/utf8.h"

namespace wayquill {
namespace {

// Gives the digit's value from 0 to 15 for either letter case, and -1 for any other byte, which
// readStringToken reports as a BadEscape at that byte.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The limit counts as a line end, so a string cut off by the end of the text is reported as
// LineEnd, the same as one cut off by a break.
bool isLineEnd(const char* at, const char* limit) {
    return at == limit || *at == '\n' || *at == '\r';
}

// Encodes one code point as UTF-8 in one to four bytes. For example, U+00E9 is below 0x800 and
// becomes 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9. readStringToken never passes it a lone surrogate
// half.
void appendCodePoint(std::string& text, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Copies the non-ASCII characters at `at`, each invalid byte sequence as one U+FFFD.
const char* appendUtf8Run(std::string& text, const char* at, const char* limit) {
    // Stops at the first ASCII byte or at the limit. The caller then returns to scanning plain
    // runs.
    while (at != limit && (*at & 0x80) != 0) {
        const Utf8Sequence sequence = utf8SequenceAt({at, static_cast<std::size_t>(limit - at)});
        if (sequence.length == 0) {
            text += kReplacementCharacter;
            at += sequence.invalidLength;
        } else {
            text.append(at, sequence.length);
            at += sequence.length;
        }
    }
    return at;
}

char escaped(char e) {
    switch (e) {
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return e;  // the quotes, the slash and the backslash stand for themselves
    }
}

// Both quote characters may be escaped, whichever of them opened the string.
bool isSimpleEscape(char e) {
    switch (e) {
        case '"':
        case '\'':
        case '/':
        case '\\':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            return true;
        default:
            return false;
    }
}

}  // namespace

// Works through "1.5e+3x" like this: '.' is followed by '5', so p skips two bytes and the loop
// takes "e+3", stopping at 'x'. In "1." the '.' has no digit or exponent mark after it, so the
// token ends before it.
const char* numberTokenEnd(const char* at, const char* limit) {
    const char* p = at + 1;  // the first character always belongs to the token
    while (p != limit) {
        const char c = *p;
        if (isPlanDigit(c)) {
            ++p;
            continue;
        }
        if (c == '.') {
            if (p + 1 != limit && (isPlanDigit(p[1]) || p[1] == 'e' || p[1] == 'E')) {
                p += 2;
                while (p != limit &&
                       (isPlanDigit(*p) || *p == 'e' || *p == 'E' || *p == '+' || *p == '-'))
                    ++p;
            }
        } else if (c == 'e' || c == 'E') {
            ++p;
            if (p != limit && (*p == '+' || *p == '-')) ++p;
            while (p != limit && isPlanDigit(*p)) ++p;
        }
        // After a fraction, an exponent or any other byte, the scan ends. Only a run of digits
        // loops back.
        break;
    }
    return p;
}

// The byte at `at` is taken as the first byte of the word without a check.
const char* wordTokenEnd(const char* at, const char* limit) {
    const char* p = at + 1;
    while (p != limit && isPlanWordChar(*p)) ++p;
    return p;
}

PlanLiteral literalOf(std::string_view word) {
    const auto spells = [&](std::string_view literal) {
        if (word.size() != literal.size()) return false;
        for (std::size_t i = 0; i < literal.size(); ++i)
            if ((word[i] | 0x20) != literal[i]) return false;  // ASCII letters: any case
        return true;
    };
    if (spells("true")) return PlanLiteral::True;
    if (spells("false")) return PlanLiteral::False;
    if (spells("null")) return PlanLiteral::Null;
    return PlanLiteral::None;
}

// The token must not be empty: front() is read first. A plain "-" has no digits, so it goes to
// readDecimal.
std::optional<PlanNumber> readNumberToken(std::string_view token) {
    const char* const last = token.data() + token.size();
    const bool negative = token.front() == '-';
    const std::string_view digits = negative ? token.substr(1) : token;
    // The whole form is an optional '-' followed by digits only. Any point or exponent sends the
    // token to readDecimal.
    bool wholeForm = !digits.empty();
    for (const char c : digits) wholeForm = wholeForm && isPlanDigit(c);
    PlanNumber number{};
    if (wholeForm) {
        if (negative) {
            std::int64_t value = 0;
            // The '-' is parsed together with the digits. "-9223372036854775809" overflows int64,
            // so from_chars reports an error and the token falls through to the double reading.
            const auto [end, error] = std::from_chars(token.data(), last, value);
            if (error == std::errc() && end == last) {
                number.kind = PlanNumber::Kind::Integer;
                number.integer = value;
                return number;
            }
        } else {
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(token.data(), last, value);
            if (error == std::errc() && end == last) {
                // Up to 9223372036854775807 the value stays Integer. Above that, up to
                // 18446744073709551615, it is Unsigned. Larger values overflow from_chars and
                // become Floating.
                if (value <= std::uint64_t{std::numeric_limits<std::int64_t>::max()}) {
                    number.kind = PlanNumber::Kind::Integer;
                    number.integer = static_cast<std::int64_t>(value);
                } else {
                    number.kind = PlanNumber::Kind::Unsigned;
                    number.unsignedInteger = value;
                }
                return number;
            }
        }
    }
    // A token that begins with "." reads as if "0" stood before it. (Appended rather than
    // "0" + token: GCC 12's -Wrestrict misfires on the latter in release builds.)
    const auto value =
        token.front() == '.' ? readDecimal(std::string("0").append(token)) : readDecimal(token);
    // Nothing when readDecimal gives nothing, whether the token is no number or lies beyond a
    // double's range.
    if (!value) return std::nullopt;
    number.kind = PlanNumber::Kind::Floating;
    number.floating = *value;
    return number;
}

PlanNumber readNumberAt(const char* at, const char* limit) {
    const PlainNumber plain = scanPlainNumber(at);
    PlanNumber number{};
    // The fast path: scanPlainNumber reads the token once, and a whole number takes its sign here.
    if (plain.shortWhole()) {
        number.kind = PlanNumber::Kind::Integer;
        const auto whole = static_cast<std::int64_t>(plain.digits);
        number.integer = plain.negative ? -whole : whole;
        return number;
    }
    // A value with decimals is taken from the scan only when exactValue yields it. Otherwise the
    // whole token is read again.
    if (double value = 0.0; plain.decimals > 0 && plain.exactValue(value)) {
        number.kind = PlanNumber::Kind::Floating;
        number.floating = value;
        return number;
    }
    // The reader let only numbers into the document.
    return *readNumberToken({at, static_cast<std::size_t>(numberTokenEnd(at, limit) - at)});
}

// Reads the token in full just to test it, and keeps no number.
bool isNumberToken(std::string_view token) { return readNumberToken(token).has_value(); }

// Alternates between plain runs, which are copied in bulk, and the bytes that stop them. With
// `text` null, it only checks the string and finds its end.
PlanStringEnd readStringToken(const char* quote, const char* limit, std::string* text) {
    const char q = *quote;
    const char* p = quote + 1;
    // A high half is kept until the next item. A low half right after it joins it into one
    // character; anything else turns the high half into U+FFFD.
    std::uint32_t pendingHigh = 0;  // a high surrogate waiting for its low half
    const auto flushHigh = [&] {
        if (pendingHigh != 0 && text) *text += kReplacementCharacter;
        pendingHigh = 0;
    };
    for (;;) {
        const char* run = p;
        p = plainRunEnd(p, limit, q);
        if (p != run) {
            flushHigh();
            if (text) text->append(run, static_cast<std::size_t>(p - run));
        }
        if (isLineEnd(p, limit)) return {PlanStringEnd::Fault::LineEnd, p};
        const char c = *p;
        // Only the quote that opened the string can close it. plainRunEnd passes over the other
        // quote as plain text.
        if (c == q) {
            flushHigh();
            return {PlanStringEnd::Fault::None, p + 1};
        }
        // Invalid UTF-8 is replaced only when text is being collected. A bare check skips every
        // high-bit byte.
        if ((c & 0x80) != 0) {
            flushHigh();
            if (text) {
                p = appendUtf8Run(*text, p, limit);
            } else {
                while (p != limit && (*p & 0x80) != 0) ++p;
            }
            continue;
        }
        // An escape.
        ++p;
        // A backslash at the end of a line or of the text has no escape character, so it is
        // reported as LineEnd.
        if (isLineEnd(p, limit)) return {PlanStringEnd::Fault::LineEnd, p};
        const char e = *p++;
        if (e != 'u') {
            if (!isSimpleEscape(e)) return {PlanStringEnd::Fault::BadEscape, p - 1};
            flushHigh();
            if (text) *text += escaped(e);
            continue;
        }
        std::uint32_t unit = 0;
        // Exactly four hex digits are needed. The fault points at the first byte that is a line
        // end or not a hex digit.
        for (int i = 0; i < 4; ++i, ++p) {
            if (isLineEnd(p, limit)) return {PlanStringEnd::Fault::LineEnd, p};
            const int value = hexValue(*p);
            if (value < 0) return {PlanStringEnd::Fault::BadEscape, p};
            unit = unit * 16 + static_cast<std::uint32_t>(value);
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF && pendingHigh != 0) {
            if (text)
                appendCodePoint(*text, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
            pendingHigh = 0;
        } else {
            // A second high half in a row first flushes the earlier one as U+FFFD, then waits for
            // a low half of its own.
            flushHigh();
            if (unit >= 0xD800 && unit <= 0xDBFF)
                pendingHigh = unit;
            else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                if (text) *text += kReplacementCharacter;  // a low half alone
            } else if (text) {
                appendCodePoint(*text, unit);
            }
        }
    }
}

}  // namespace wayquill
