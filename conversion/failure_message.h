// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wayquill {

// A failure's message as the user reads it, in the window's error dialog and in the converter's
// error line: "." appended when it is not empty and does not end with one.
std::string failureMessage(std::string_view message);

}  // namespace wayquill
