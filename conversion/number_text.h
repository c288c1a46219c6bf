// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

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
// the waypoint table, which write hundreds of thousands of numbers.
template <int Decimals>
char* writeFixedDecimal(char* out, double value);
std::string fixedDecimal(double value, int decimals);

}  // namespace wayquill
