#pragma once

#include <string>
#include <string_view>

namespace wayquill {

// The six lines of the about box, joined by line feeds, the last without one.
std::string aboutText(std::string_view contactLabel, std::string_view contactAddress);

}  // namespace wayquill
