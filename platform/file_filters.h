// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <string_view>

namespace wayquill {

// Turns a filter text of alternating names and patterns, "JSON plan file|*.JSON|all files|*.*",
// into Qt's name filters, "JSON plan file (*.JSON)" and "all files (*)". Patterns stay as written,
// except "*.*", which means every file: Qt would read it as "names with a dot" only.
QStringList qtNameFilters(std::string_view filterText);

}  // namespace wayquill
