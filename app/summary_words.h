// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "conversion/text/plan_tables.h"

namespace wayquill {

// The flight summary as the window shows it: the parameter names and the words among the values
// ("at least", "(typed)", "none", "legs", "(missing)") in the window's language; the numbers,
// times and tile names stay as the core wrote them, so the figures agree with the files and the
// converter. Without a translation the table is the core's, byte for byte. A parameter name or a
// value the window has no words for is shown as it is.
PlanTable summaryInWindowLanguage(PlanTable summary);

}  // namespace wayquill
