#include "conversion/number_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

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

// "00" to "99": two digits per division.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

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

// Writes q with the point before its last Decimals digits, at least one integer digit.
template <int Decimals>
char* writeScaled(char* p, std::uint64_t q) {
    constexpr std::uint64_t scale = kPow10[Decimals];
    p = std::to_chars(p, p + 20, q / scale).ptr;
    if constexpr (Decimals > 0) {
        *p = '.';
        p += Decimals + 1;
        writeDigitsBefore<Decimals>(p, q % scale);
    }
    return p;
}

// Appends the text and returns true, or returns false (appending nothing) for the reference.
template <int Decimals>
bool tryAppendFast(std::string& out, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t stored = bits & ((std::uint64_t{1} << 52) - 1);
    char text[48];
    char* p = text;

    if (biased == 0) {
        if (stored != 0) return false;    // subnormal
        p = writeScaled<Decimals>(p, 0);  // either zero, no sign
        out.append(text, p);
        return true;
    }
    if (!(value < kGeneralFrom && value > -kGeneralFrom)) return false;  // also inf and nan

    const std::uint64_t m = stored | (std::uint64_t{1} << 52);
    const int e = biased - 1075;
    if (negative) *p++ = '-';
    if (e >= 0) {  // a whole number below 10^18: exact, nothing dropped
        p = std::to_chars(p, p + 20, m << e).ptr;
        if constexpr (Decimals > 0) {
            *p++ = '.';
            for (int i = 0; i < Decimals; ++i) *p++ = '0';
        }
        out.append(text, p);
        return true;
    }
    const int shift = -e;
    if (shift > kMaxShift) return false;
    const U128 scaled = U128{m} * kPow10[Decimals];
    const U128 whole = scaled >> shift;
    if (whole == 0 || whole >= kPow10[kMaxFastDigits]) return false;
    auto q = static_cast<std::uint64_t>(whole);
    const U128 remainder = scaled & ((U128{1} << shift) - 1);
    const auto top = static_cast<std::uint64_t>(shift <= 64 ? remainder << (64 - shift)
                                                            : remainder >> (shift - 64));
    if (top >= kHalf) {
        ++q;
    } else if (top >= kHalf - kNearHalf[3]) {  // within the widest band: look closer
        const auto dropped = static_cast<std::size_t>(21 - decimalDigits(q));
        if (top >= kHalf - kNearHalf[dropped]) return false;
    }
    p = writeScaled<Decimals>(p, q);
    out.append(text, p);
    return true;
}

bool tryAppendFast(std::string& out, double value, int decimals) {
    switch (decimals) {
        case 0:
            return tryAppendFast<0>(out, value);
        case 1:
            return tryAppendFast<1>(out, value);
        case 2:
            return tryAppendFast<2>(out, value);
        case 3:
            return tryAppendFast<3>(out, value);
        case 4:
            return tryAppendFast<4>(out, value);
        case 5:
            return tryAppendFast<5>(out, value);
        case 6:
            return tryAppendFast<6>(out, value);
        case 7:
            return tryAppendFast<7>(out, value);
        case 8:
            return tryAppendFast<8>(out, value);
        default:
            return tryAppendFast<9>(out, value);
    }
}

}  // namespace

void appendFixedDecimal(std::string& out, double value, int decimals) {
    decimals = clampedDecimals(decimals);
    if (!tryAppendFast(out, value, decimals)) appendFixedDecimalReference(out, value, decimals);
}

std::string fixedDecimal(double value, int decimals) {
    std::string out;
    appendFixedDecimal(out, value, decimals);
    return out;
}

}  // namespace wayquill
