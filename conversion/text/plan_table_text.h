// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "conversion/text/plan_tables.h"

namespace wayquill {

// Whole-table copy texts: cells joined by tabs, rows ended by line feeds; a cell holding a tab,
// line feed or carriage return is put in double quotes with its quotes doubled.
std::string plainText(const PlanTable& table);
// Rows `first` to `end` (not included; row 0 is the header row) of that text, appended to `out`:
// for a printer that hands a large table on in pieces rather than as one text of megabytes.
void appendPlainRows(std::string& out, const PlanTable& table, std::size_t first, std::size_t end);
// The same table as an HTML table, cell texts escaped.
std::string htmlText(const PlanTable& table);

}  // namespace wayquill
