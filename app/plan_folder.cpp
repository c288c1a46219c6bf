// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/plan_folder.h"

namespace wayquill {

std::string planFolder(std::string_view planFileName) {
    const std::size_t separator = planFileName.find_last_of("/\\");
    if (separator == std::string_view::npos) return {};
    // A backslash separates too, so "C:\plans\tour.json" gives "C:\plans" on every platform.
    return std::string(planFileName.substr(0, separator == 0 ? 1 : separator));
}

}  // namespace wayquill
