// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wayquill {

// The text with each control character (bytes 0 to 31 and 127) shown as "\xHH", two upper-case
// hex digits, so that a file name in a message cannot move the terminal's cursor, change its
// colours or start a new line. Every other byte stays as it is.
std::string escapeControlCharacters(std::string_view text);

}  // namespace wayquill
