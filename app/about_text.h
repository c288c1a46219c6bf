// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wayquill {

// The lines of the about box, joined by line feeds, the last without one: name, version, build
// date, contact and licence, with empty lines between the groups.
std::string aboutText(std::string_view contactLabel, std::string_view contactAddress);

}  // namespace wayquill
