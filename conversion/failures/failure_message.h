// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "conversion/failures/failure.h"

namespace wayquill {

// The English text of a failure, the one place where it is made: what the converter's error and
// warning lines and the window's error dialog show, without the closing "." that failureMessage
// adds. For example "Unable to open file \"tour.json\"", "Error at line 3, Pos 7:Unexpected EOF
// encountered.", "tour.json: the waypoint section failed (E:wpt)".
std::string failureText(const Failure& failure);

// The text for not enough memory outside any plan's run, ready without making a string: the last
// resort's when even a message cannot be made.
inline constexpr std::string_view kNotEnoughMemoryText = "Not enough memory";

// A height or distance in a failure's words: one decimal, never "-0.0" ("57.3"), with a decimal
// point in every language, as the files have it.
std::string oneDecimalText(double value_m);

// A failure's message as the user reads it, in the window's error dialog and in the converter's
// error line: "." appended when it is not empty and does not end with one.
std::string failureMessage(std::string_view message);

}  // namespace wayquill
