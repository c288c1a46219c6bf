// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wayquill {

// The folder part of a plan file name: cut at the last "/" or backslash, the separator dropped,
// except that a root folder keeps its separator ("/tour.json" gives "/"). Empty when the name has
// no separator.
std::string planFolder(std::string_view planFileName);

}  // namespace wayquill
