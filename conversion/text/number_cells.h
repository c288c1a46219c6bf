// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>

#include "conversion/text/number_text.h"
#include "conversion/text/plan_tables.h"

namespace wayquill {

// Number texts written straight into table cells: a run writes hundreds of thousands of them, and
// a string of their own would only be copied into the cell.

// The fixed-decimal text of `value` with `Decimals` decimals (fixedDecimal).
template <int Decimals>
void setFixedDecimalCell(PlanTable& table, std::size_t column, std::size_t row, double value) {
    table.writeCell(column, row, kFixedDecimalMaxLength,
                    [&](char* out) { return writeFixedDecimal<Decimals>(out, value); });
}

// The decimal text of a whole number (std::to_string).
inline void setWholeNumberCell(PlanTable& table, std::size_t column, std::size_t row,
                               std::int64_t value) {
    constexpr std::size_t kMostCharacters = 20;  // "-9223372036854775808"
    table.writeCell(column, row, kMostCharacters, [&](char* out) {
        return std::to_chars(out, out + kMostCharacters, value).ptr;
    });
}

}  // namespace wayquill
