// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "conversion/text/plan_tables.h"

class QFontMetrics;

namespace wayquill {

// Padding added to the widest text of a column, in pixels.
inline constexpr int kColumnPadding_px = 8;

// The width that fits a column to its texts: the widest cell, the header row measured in the title
// font and the data rows in the normal font, plus the padding; a column whose texts are all empty
// gets the default width. Each cell is measured once, so the cost grows with the row count only.
int fittedColumnWidth(const PlanTable& table, std::size_t column, const QFontMetrics& titleFont,
                      const QFontMetrics& normalFont, int defaultWidth_px);

}  // namespace wayquill
