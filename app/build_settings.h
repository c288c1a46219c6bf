// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace wayquill {

// Chosen when the program is built (CMake cache variables of the same names).
inline constexpr std::string_view kMapHost = WAYQUILL_MAP_HOST;
inline constexpr std::string_view kContactAddress = WAYQUILL_CONTACT;

}  // namespace wayquill
