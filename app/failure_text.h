// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "conversion/failures/failure_message.h"

namespace wayquill {

// The layout of the error dialog's text; its three "%s" take the message, two line feeds and one
// line feed, in this order.
inline constexpr std::string_view kFailureTextFormat =
    "%s%sPress OK to ignore and risk data corruption.%sPress Abort to kill the program.";

// The whole text of the error dialog for a failure's message.
std::string failureDialogText(std::string_view message);

}  // namespace wayquill
