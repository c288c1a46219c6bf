// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/reading/plan_reader_number.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace wayquill {
namespace {

// Blanks and control characters around a number text do not count.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
    return text;
}

// For a decimal text that from_chars found out of range: whether it is too small rather than too
// large. Out of range means a decimal exponent far beyond ±300, so its sign decides.
bool isUnderflow(std::string_view text) {
    // The value is 0.d... times ten to the power `magnitude` plus the exponent part.
    long long magnitude = 0;
    bool seenNonZero = false;
    bool inFraction = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        const char c = text[i];
        if (c == '.') {
            inFraction = true;
        } else if (isPlanDigit(c)) {
            if (!inFraction) {
                if (seenNonZero || c != '0') {
                    seenNonZero = true;
                    ++magnitude;
                }
            } else if (!seenNonZero) {
                if (c == '0')
                    --magnitude;
                else
                    seenNonZero = true;
            }
        }
    }
    long long exponent = 0;
    bool negativeExponent = false;
    if (i < text.size()) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        for (; i < text.size() && isPlanDigit(text[i]); ++i) {
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
        }
    }
    return magnitude + (negativeExponent ? -exponent : exponent) <= 0;
}

// Plain decimals (scanPlainNumber), the coordinates and angles of nearly every plan, read without
// the general parser; nothing for any other text.
std::optional<double> readPlainDecimal(std::string_view text) {
    // Copied, so that a NUL ends the scan: a plain decimal read so is at most the most digits, a
    // sign and a point.
    std::array<char, plain_number::kMostDigits + 3> copy{};
    if (text.size() >= copy.size()) return std::nullopt;
    std::memcpy(copy.data(), text.data(), text.size());
    const PlainNumber plain = scanPlainNumber(copy.data());
    double value = 0.0;
    if (plain.end != copy.data() + text.size() || !plain.exactValue(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> readDecimal(std::string_view text) {
    if (const auto plain = readPlainDecimal(text)) return plain;
    double value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first == last || !(isPlanDigit(*first) || *first == '.' || *first == '-'))
        return std::nullopt;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (end != last) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        if (!isUnderflow(text)) return std::nullopt;
        return text.front() == '-' ? -0.0 : 0.0;
    }
    if (error != std::errc()) return std::nullopt;
    return value;
}

std::optional<double> readDecimalText(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A digit or "." must follow: no second sign, no "inf" or "nan".
    if (text.empty() || !(isPlanDigit(text.front()) || text.front() == '.')) return std::nullopt;
    const auto value = readDecimal(text);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

std::optional<std::int64_t> readWholeText(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (!isPlanDigit(c)) return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    constexpr auto kLargest = std::uint64_t{std::numeric_limits<std::int64_t>::max()};
    if (negative) {
        if (magnitude > kLargest + 1) return std::nullopt;
        // 0 - magnitude in unsigned arithmetic, taken as signed, is -magnitude even for -2^63.
        return static_cast<std::int64_t>(0 - magnitude);
    }
    if (magnitude > kLargest) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

}  // namespace wayquill
