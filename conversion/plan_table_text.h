// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "conversion/plan_tables.h"

namespace wayquill {

// Whole-table copy texts: cells joined by tabs, rows ended by line feeds; a cell holding a tab,
// line feed or carriage return is put in double quotes with its quotes doubled.
std::string plainText(const PlanTable& table);
// The same table as an HTML table, cell texts escaped.
std::string htmlText(const PlanTable& table);

}  // namespace wayquill
