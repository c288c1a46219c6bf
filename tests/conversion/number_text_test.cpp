// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion/text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/text/digit_pairs.h"
#include "conversion/text/fixed_decimal_reference.h"

namespace wayquill {
namespace {

struct FixedCase {
    double value;
    int decimals;
    std::string_view text;
};

std::string hex(double value) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::hex).ptr;
    return std::string(text, end);
}

// Both formatters must give every text; the inputs are exact (hexadecimal where it matters).
void expectTexts(const std::vector<FixedCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(hex(c.value) + " with " + std::to_string(c.decimals) + " decimals");
        EXPECT_EQ(fixedDecimal(c.value, c.decimals), c.text);
        EXPECT_EQ(fixedDecimalReference(c.value, c.decimals), c.text);
    }
}

TEST(FixedDecimalText, WorkedExamples) {
    expectTexts({
        {12.25, 1, "12.3"},
        {-12.25, 1, "-12.3"},
        {-0.04, 1, "0.0"},
        {0.15, 1, "0.1"},  // 0.1499999999999999944...
        {0.5, 1, "0.5"},
        {37.25, 1, "37.3"},
        {99.99206, 1, "100.0"},
        {74.34194, 1, "74.3"},
        {2.675, 2, "2.67"},  // 2.67499999999999982...
        {48.0005, 9, "48.000500000"},
        {48.00009, 9, "48.000090000"},
        {11.0005, 9, "11.000500000"},
        {1e18, 1, "1E18"},
        {1e18, 2, "1E18"},
        {1e18, 9, "1E18"},
        {48.0, 9, "48.000000000"},
        {-10.0, 1, "-10.0"},
    });
}

TEST(FixedDecimalText, ExactHalvesRoundAwayFromZero) {
    expectTexts({
        {0.5, 0, "1"},  // no decimals: no point either
        {1.5, 0, "2"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {0.25, 1, "0.3"},
        {1.0 / 1024, 9, "0.000976563"},  // 0.0009765625
        {0x1p-31, 9, "0.000000000"},     // 4.66e-10: below the half
        {0.05, 1, "0.1"},                // 0.05000000000000000277...
        {-0.05, 1, "-0.1"},
        {0x1.999999999999ap-5 - 0x1p-57, 1, "0.0"},  // the double below 0.05
        {5e-10, 9, "0.000000001"},
        {0x1.3fffffffc9064p+3, 9, "10.000000000"},  // 9.9999999996: carry into a new digit
        {-0x1.3fffffffc9064p+3, 0, "-10"},
        {0.96, 0, "1"},
    });
}

TEST(FixedDecimalText, ZeroAndTinyValuesHaveNoSign) {
    expectTexts({
        {0.0, 1, "0.0"},
        {-0.0, 1, "0.0"},
        {-0.0, 9, "0.000000000"},
        {-0.0, 0, "0"},
        {-0.04, 1, "0.0"},
        {-0.004, 2, "0.00"},
        {-0.0000000004, 9, "0.000000000"},
        {std::numeric_limits<double>::denorm_min(), 9, "0.000000000"},
        {-std::numeric_limits<double>::denorm_min(), 1, "0.0"},
        {std::numeric_limits<double>::min(), 2, "0.00"},
        {-1e-300, 9, "0.000000000"},
    });
}

// The dropped part "4", nines, "8" or "9", one digit rounds up; one unit below it does not. The
// inputs are the neighbouring doubles at that border, with 4, 5, 7 and 8 dropped digits.
TEST(FixedDecimalText, FourNinesRuleAtItsBorder) {
    expectTexts({
        {0x1.00000c0e7df5bp+25, 9, "33554456.113218986"},  // dropped 4980
        {0x1.00000c0e542eep+25, 9, "33554456.111944064"},  // dropped 4979
        {0x1.00000c0e73ce2p+25, 9, "33554456.112909094"},  // dropped 4992
        {0x1.0000303913ce2p+23, 9, "8388632.111479227"},   // dropped 49980
        {0x1.000030392a075p+23, 9, "8388632.111648777"},   // dropped 49979
        {0x1.000030395e3bep+23, 9, "8388632.112047073"},   // dropped 49999
        {0x1.0000303996393p+23, 9, "8388632.112474239"},   // 4999.. cut up to 50000
        {-0x1.0000303913ce2p+23, 9, "-8388632.111479227"},
        {-0x1.000030392a075p+23, 9, "-8388632.111648777"},
        {0x1.00181cbedf6e9p+16, 9, "65560.112287488"},  // dropped 4999980
        {0x1.00181c9bf5a7cp+16, 9, "65560.111754754"},  // dropped 4999979
        {0x1.0181cbfe324a8p+12, 9, "4120.112302968"},   // dropped 49999980
        {0x1.0181c85b4883bp+12, 9, "4120.111415179"},   // dropped 49999979
    });
}

TEST(FixedDecimalText, AroundTheGeneralFormBorder) {
    expectTexts({
        {0x1.bc16d674ec7ffp+59, 1, "999999999999999872.0"},  // the double below 1e18
        {0x1.bc16d674ec7ffp+59, 9, "999999999999999872.000000000"},
        {-0x1.bc16d674ec7ffp+59, 0, "-999999999999999872"},
        {123456789012345678.0, 2, "123456789012345680.00"},
        {0x1.bc16d674ec801p+59, 1, "1E18"},  // 1000000000000000128
        {-1e18, 9, "-1E18"},
        {-2.5e20, 1, "-2.5E20"},
        {1.23456789012345678e20, 9, "1.23456789012346E20"},
        {0x1.b1ae4d6e2ef4cp+69, 1, "9.99999999999999E20"},
        {0x1.b1ae4d6e2ef4dp+69, 1, "1E21"},                   // 999999999999999606784: carry
        {0x1.c73b17bdc7e12p+84, 2, "3.43962690935879E25"},    // dropped 499980
        {0x1.50fa621b74e42p+87, 2, "2.03690738385304E26"},    // dropped 499977
        {-0x1.d27fe51c2cb0ep+75, 1, "-6.88431883323153E22"},  // dropped 499999
        {std::numeric_limits<double>::max(), 1, "1.79769313486232E308"},
        {-std::numeric_limits<double>::max(), 9, "-1.79769313486232E308"},
    });
}

TEST(FixedDecimalText, NonFiniteValues) {
    expectTexts({
        {std::numeric_limits<double>::quiet_NaN(), 1, "Nan"},
        {-std::numeric_limits<double>::quiet_NaN(), 9, "Nan"},
        {std::numeric_limits<double>::infinity(), 2, "+Inf"},
        {-std::numeric_limits<double>::infinity(), 9, "-Inf"},
    });
}

TEST(FixedDecimalText, DecimalsOutsideTheMasksAreClamped) {
    expectTexts({
        {2.675, -3, "3"},
        {2.675, 12, "2.675000000"},
        {1.0, 3, "1.000"},
    });
}

TEST(FixedDecimalText, AppendsToTheCallersText) {
    std::string line = "<ele>";
    appendFixedDecimal(line, 37.25, 1);
    appendFixedDecimal(line, 1e18, 1);  // through the slow path
    EXPECT_EQ(line, "<ele>37.31E18");
}

struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(FixedDecimalText, IgnoresTheGlobalLocale) {
    const std::locale before =
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const std::string fast = fixedDecimal(12345.25, 1);
    const std::string reference = fixedDecimalReference(12345.25, 1);
    std::locale::global(before);
    EXPECT_EQ(fast, "12345.3");
    EXPECT_EQ(reference, "12345.3");
}

// The reference relies on std::to_chars printing the exact expansion with ties to even.
TEST(FixedDecimalText, CutTo21DigitsIsExactWithTiesToEven) {
    struct Tie {
        double value;
        std::string_view digits;
    };
    const Tie ties[] = {
        // (2^52 + 1) / 2^8 = 17592186044416.00390625: 22 digits, a 5 last: to the even 2
        {(0x1p52 + 1) / 0x1p8, "1.75921860444160039062e+13"},
        // (2^52 + 3) / 2^8 = 17592186044416.01171875: to the even 8
        {(0x1p52 + 3) / 0x1p8, "1.75921860444160117188e+13"},
        // 0.1 = 0.1000000000000000055511151231257827...: no tie, exact digits
        {0.1, "1.00000000000000005551e-01"},
    };
    for (const auto& tie : ties) {
        char text[48];
        const auto end =
            std::to_chars(text, text + sizeof text, tie.value, std::chars_format::scientific, 20)
                .ptr;
        EXPECT_EQ(std::string_view(text, static_cast<std::size_t>(end - text)), tie.digits);
    }
}

// The fast formatter against the reference, byte for byte.
class FixedDecimalEquivalence : public ::testing::Test {
  protected:
    // Fewer values where the build is many times slower: unoptimised, or under the sanitizer.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr int kSanitizerScale = 10;
#else
    static constexpr int kSanitizerScale = 1;
#endif
#if defined(__OPTIMIZE__)
    static constexpr int kScale = kSanitizerScale;
#else
    static constexpr int kScale = 3 * kSanitizerScale;
#endif
    static constexpr int count(int n) { return n / kScale; }

    // The general entry, and for the masks of tracks and tables also the entries fixed at 9, 2
    // and 1 decimals.
    void check(double value, int decimals) {
        text_.clear();
        appendFixedDecimal(text_, value, decimals);
        compare(text_, value, decimals, "fast");
        char fixed[kFixedDecimalMaxLength];
        if (decimals == 9)
            compare({fixed, writeFixedDecimal<9>(fixed, value)}, value, 9, "fixed 9");
        if (decimals == 2)
            compare({fixed, writeFixedDecimal<2>(fixed, value)}, value, 2, "fixed 2");
        if (decimals == 1)
            compare({fixed, writeFixedDecimal<1>(fixed, value)}, value, 1, "fixed 1");
    }

    void compare(std::string_view text, double value, int decimals, const char* formatter) {
        if (text != fixedDecimalReference(value, decimals) && ++mismatches_ <= 10) {
            ADD_FAILURE() << hex(value) << " with " << decimals << " decimals: " << formatter << " "
                          << text << ", reference " << fixedDecimalReference(value, decimals);
        }
    }

    std::mt19937_64 random_{20200307};
    std::string text_;
    int mismatches_ = 0;
};

TEST_F(FixedDecimalEquivalence, Coordinates) {
    std::uniform_real_distribution<double> latitude(-90.0, 90.0);
    std::uniform_real_distribution<double> longitude(-180.0, 180.0);
    for (int i = 0; i < count(600'000); ++i) {
        check(latitude(random_), 9);
        check(longitude(random_), 9);
    }
}

TEST_F(FixedDecimalEquivalence, AltitudesAndDistances) {
    std::uniform_real_distribution<double> metres(0.0, 30000.0);
    std::uniform_real_distribution<double> delta(-500.0, 500.0);
    for (int i = 0; i < count(300'000); ++i) {
        check(metres(random_), 1);
        check(metres(random_), 2);
        check(delta(random_), 1);
    }
}

// k + 1/2 units of the last decimal, and a few doubles on either side, over all magnitudes.
TEST_F(FixedDecimalEquivalence, NearRoundingBorders) {
    std::uniform_int_distribution<int> decimals(0, 9);
    std::uniform_int_distribution<int> digits(1, 18);
    std::uniform_int_distribution<int> ulps(-4, 4);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < count(700'000); ++i) {
        const int d = decimals(random_);
        const double k = std::floor(unit(random_) * std::pow(10.0, digits(random_)));
        double value = (k + 0.5) / std::pow(10.0, d);
        const int steps = ulps(random_);
        for (int s = 0; s < std::abs(steps); ++s)
            value = std::nextafter(value, steps < 0 ? 0.0 : HUGE_VAL);
        check(i % 2 == 0 ? value : -value, d);
    }
}

// Values whose scaled fraction lies near the edges of the band around one half within which the
// first look, in double arithmetic, leaves the value to the exact path; and near the scaled
// values 2 (the first look's lower bound) and 2^40.
TEST_F(FixedDecimalEquivalence, AroundTheFirstLooksBand) {
    std::uniform_int_distribution<int> decimals(0, 9);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> nearEdge(-3.0, 3.0);
    for (int i = 0; i < count(400'000); ++i) {
        const int d = decimals(random_);
        const double scale = std::pow(10.0, d);
        const double k = std::floor(unit(random_) * std::pow(2.0, 1 + (i % 40)));
        const double edge = (i % 2 == 0 ? 1.0 : -1.0) * 0x1p-12 * (1.0 + nearEdge(random_) * 1e-3);
        const double value = (k + 0.5 + edge) / scale;
        check(i % 3 == 0 ? -value : value, d);
        check((2.0 + nearEdge(random_) * 1e-6) / scale, d);
        check((0x1p40 + nearEdge(random_) * 1e3) / scale, d);
    }
}

// The first look writes whole parts below 1000 in one store: values around each change of their
// length (10, 100, 1000, where the look ends), and around the look's lower bound, 2 units of the
// last decimal, for every mask.
TEST_F(FixedDecimalEquivalence, AroundTheWholePartsLengths) {
    std::uniform_real_distribution<double> offset(-1e-3, 1e-3);
    for (int decimals = 0; decimals <= 9; ++decimals) {
        const double lowerBound = 2.0 / std::pow(10.0, decimals);
        for (const double border : {lowerBound, 1.0, 10.0, 100.0, 1000.0}) {
            for (int i = 0; i < count(3'000); ++i) {
                const double value = border + offset(random_) * border;
                check(value, decimals);
                check(-value, decimals);
                check(std::nextafter(border, 0.0), decimals);
            }
        }
    }
}

TEST_F(FixedDecimalEquivalence, RandomBitPatterns) {
    std::uniform_int_distribution<int> decimals(0, 9);
    // Every exponent alike, and then the exponents of the values the masks show in full.
    std::uniform_int_distribution<std::uint64_t> exponents(1023 - 40, 1023 + 62);
    for (int i = 0; i < count(400'000); ++i) {
        const std::uint64_t bits = random_();
        check(std::bit_cast<double>(bits), decimals(random_));
        const std::uint64_t narrowed = (bits & 0x800f'ffff'ffff'ffffULL) | exponents(random_) << 52;
        check(std::bit_cast<double>(narrowed), decimals(random_));
    }
}

// The eight-digit writer (its split into halves and its table) for every n < 10^8: the expected
// text counts up in decimal beside n.
TEST(EightDigitWriter, WritesEveryValueBelowTenToTheEight) {
    char expected[8] = {'0', '0', '0', '0', '0', '0', '0', '0'};
    char written[8];
    std::uint32_t wrong = 0;
    std::uint32_t firstWrong = 0;
    for (std::uint32_t n = 0; n < 100'000'000; ++n) {
        writeEightDigits(written, n);
        if (std::memcmp(written, expected, sizeof expected) != 0 && wrong++ == 0) firstWrong = n;
        for (int i = 7; i >= 0 && ++expected[i] > '9'; --i) expected[i] = '0';
    }
    EXPECT_EQ(wrong, 0u) << "first wrong text for " << firstWrong;
    EXPECT_EQ(std::string_view(expected, 8), "00000000");  // counted through all 10^8
}

}  // namespace
}  // namespace wayquill
